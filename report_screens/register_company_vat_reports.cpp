/*
 * Ties the names of the company, user, technician and VAT reports to their right keys and
 * functions, so that a later request by name can run them. The name, key and function of an entry
 * must be changed together, since the compiler does not check that they belong to the same report.
 */
#include "report_screens/register_company_vat_reports.h"

#include "core/rights_keys.h"
#include "core/service_openers.h"
#include "report_screens/company_vat/company_vat_reports.h"

namespace report_screens {

// The order of the entries has no bearing on the result, as no name occurs twice.
void RegisterCompanyVatReports() {
  core::RegisterOpener("PrintRep450", core::ServiceCheck::Silent, core::rights::Rep_450, PrintRep450);
  core::RegisterOpener("PrintRep442", core::ServiceCheck::Silent, core::rights::Rep_442, PrintRep442);
  core::RegisterOpener("PrintRep438", core::ServiceCheck::Silent, core::rights::Rep_438, PrintRep438);
  core::RegisterOpener("PrintRep441", core::ServiceCheck::Silent, core::rights::Rep_441, PrintRep441);
  core::RegisterOpener("PrintRep440", core::ServiceCheck::Silent, core::rights::Rep_440, PrintRep440);
  core::RegisterOpener("PrintRep458", core::ServiceCheck::Silent, core::rights::Rep_458, PrintRep458);
  core::RegisterOpener("PrintRep506", core::ServiceCheck::Silent, core::rights::Rep_506, PrintRep506);
  core::RegisterOpener("PrintRep413", core::ServiceCheck::Silent, core::rights::Rep_413, PrintRep413);
  core::RegisterOpener("PrintRep445", core::ServiceCheck::Silent, core::rights::Rep_445, PrintRep445);
  core::RegisterOpener("PrintRep447", core::ServiceCheck::Silent, core::rights::Rep_447, PrintRep447);
  core::RegisterOpener("PrintRep451", core::ServiceCheck::Silent, core::rights::Rep_451, PrintRep451);
  core::RegisterOpener("PrintRep508", core::ServiceCheck::Silent, core::rights::Rep_508, PrintRep508);
  core::RegisterOpener("PrintRep509", core::ServiceCheck::Silent, core::rights::Rep_509, PrintRep509);
  core::RegisterOpener("PrintRepVATTAX", core::ServiceCheck::Silent, core::rights::Rep_VAT_TAX,
                       PrintRepVATTAX);
  // A second name for the VAT report, with the same function and the same right, so one grant
  // opens both names.
  core::RegisterOpener("VAT_Report", core::ServiceCheck::Silent, core::rights::Rep_VAT_TAX, PrintRepVATTAX);
}

}  // namespace report_screens
