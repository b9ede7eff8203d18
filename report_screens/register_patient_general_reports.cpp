/*
 * Registers the patient and general reports as named openers, each with the right key to check and
 * the function that runs the report. The functions are passed on and not called, so start-up shows
 * no dialog.
 */
#include "report_screens/register_patient_general_reports.h"

#include "core/rights_keys.h"
#include "core/service_openers.h"
#include "report_screens/patient_general/rep_409_429_bills.h"
#include "report_screens/patient_general/rep_410_company_patients.h"
#include "report_screens/patient_general/rep_412_430_receipts.h"
#include "report_screens/patient_general/rep_418_visit_card.h"
#include "report_screens/patient_general/rep_423b_reservations.h"
#include "report_screens/patient_general/rep_443_user_income.h"
#include "report_screens/patient_general/rep_452_patient_file.h"
#include "report_screens/patient_general/rep_456_periodic_sessions.h"

namespace report_screens {

void RegisterPatientGeneralReports() {
  core::RegisterOpener("PrintRep443", core::ServiceCheck::Silent, core::rights::Rep_443, PrintRep443);
  core::RegisterOpener("PrintRep412", core::ServiceCheck::Silent, core::rights::Rep_412, PrintRep412);
  core::RegisterOpener("PrintRep430", core::ServiceCheck::Silent, core::rights::Rep_430, PrintRep430);
  core::RegisterOpener("PrintRep409", core::ServiceCheck::Silent, core::rights::Rep_409, PrintRep409);
  core::RegisterOpener("PrintRep429", core::ServiceCheck::Silent, core::rights::Rep_429, PrintRep429);
  core::RegisterOpener("PrintRep410", core::ServiceCheck::Silent, core::rights::Rep_410, PrintRep410);
  // The "b" belongs to the name, the key and the function alike: plain PrintRep423 is the list
  // that report_screens_start.cpp provides to the reservations screen.
  core::RegisterOpener("PrintRep423b", core::ServiceCheck::Silent, core::rights::Rep_423b, PrintRep423b);
  // Not PrintRep418b, which prints the card of a patient already known to the invoice screens. The
  // two have separate right keys, so granting one does not grant the other.
  core::RegisterOpener("PrintRep418", core::ServiceCheck::Silent, core::rights::Rep_418, PrintRep418);
  core::RegisterOpener("PrintRep452", core::ServiceCheck::Silent, core::rights::Rep_452, PrintRep452);
  core::RegisterOpener("PrintRep456", core::ServiceCheck::Silent, core::rights::Rep_456, PrintRep456);
}

}  // namespace report_screens
