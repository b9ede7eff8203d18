#include "report_screens/register_company_vat_reports.h"

#include "core/service_openers.h"
#include "report_screens/company_vat/company_vat_reports.h"

namespace report_screens {

void RegisterCompanyVatReports() {
  core::RegisterOpener("PrintRep450", PrintRep450);
  core::RegisterOpener("PrintRep442", PrintRep442);
  core::RegisterOpener("PrintRep438", PrintRep438);
  core::RegisterOpener("PrintRep441", PrintRep441);
  core::RegisterOpener("PrintRep440", PrintRep440);
  core::RegisterOpener("PrintRep458", PrintRep458);
  core::RegisterOpener("PrintRep506", PrintRep506);
  core::RegisterOpener("PrintRep413", PrintRep413);
  core::RegisterOpener("PrintRep445", PrintRep445);
  core::RegisterOpener("PrintRep447", PrintRep447);
  core::RegisterOpener("PrintRep451", PrintRep451);
  core::RegisterOpener("PrintRep508", PrintRep508);
  core::RegisterOpener("PrintRep509", PrintRep509);
  core::RegisterOpener("PrintRepVATTAX", PrintRepVATTAX);
  core::RegisterOpener("VAT_Report", PrintRepVATTAX);
}

}  // namespace report_screens
