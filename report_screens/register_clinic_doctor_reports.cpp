#include "report_screens/register_clinic_doctor_reports.h"

#include "core/rights_keys.h"
#include "core/service_openers.h"
#include "report_screens/clinic_doctor/rep_414_doctor_daily_income.h"
#include "report_screens/clinic_doctor/rep_415_clinic_daily_income.h"
#include "report_screens/clinic_doctor/rep_416_doctors_revenue_chart.h"
#include "report_screens/clinic_doctor/rep_417_clinics_revenue_chart.h"
#include "report_screens/clinic_doctor/rep_419_420_receivables.h"
#include "report_screens/clinic_doctor/rep_426_doctors_clinics_table.h"
#include "report_screens/clinic_doctor/rep_435_clinic_visits.h"
#include "report_screens/clinic_doctor/rep_436_clinic_totals_income.h"
#include "report_screens/clinic_doctor/rep_437_clinic_income_statistics.h"
#include "report_screens/clinic_doctor/rep_448_doctor_income_statistics.h"
#include "report_screens/clinic_doctor/rep_457_doctor_sessions.h"
#include "report_screens/clinic_doctor/rep_459_doctors_income.h"

namespace report_screens {

void RegisterClinicDoctorReports() {
  // This name departs from the PrintRep pattern of the others. Number 436 also belongs to the cash
  // box's financial transactions, which register_printouts.cpp provides through core::PrintRep436,
  // so callers need this exact text to reach the clinics' report.
  core::RegisterOpener("PrintClinicRep436", core::ServiceCheck::Silent, core::rights::Rep_436,
                       PrintClinicRep436);
  core::RegisterOpener("PrintRep415", core::ServiceCheck::Silent, core::rights::Rep_415, PrintRep415);
  core::RegisterOpener("PrintRep417", core::ServiceCheck::Silent, core::rights::Rep_417, PrintRep417);
  core::RegisterOpener("PrintRep437", core::ServiceCheck::Silent, core::rights::Rep_437, PrintRep437);
  core::RegisterOpener("PrintRep435", core::ServiceCheck::Silent, core::rights::Rep_435, PrintRep435);
  core::RegisterOpener("PrintRep414", core::ServiceCheck::Silent, core::rights::Rep_414, PrintRep414);
  core::RegisterOpener("PrintRep416", core::ServiceCheck::Silent, core::rights::Rep_416, PrintRep416);
  core::RegisterOpener("PrintRep426", core::ServiceCheck::Silent, core::rights::Rep_426, PrintRep426);
  // 419 and 420 share one header but have separate names and right keys, so either can be granted
  // without the other.
  core::RegisterOpener("PrintRep419", core::ServiceCheck::Silent, core::rights::Rep_419, PrintRep419);
  core::RegisterOpener("PrintRep448", core::ServiceCheck::Silent, core::rights::Rep_448, PrintRep448);
  core::RegisterOpener("PrintRep420", core::ServiceCheck::Silent, core::rights::Rep_420, PrintRep420);
  core::RegisterOpener("PrintRep457", core::ServiceCheck::Silent, core::rights::Rep_457, PrintRep457);
  core::RegisterOpener("PrintRep459", core::ServiceCheck::Silent, core::rights::Rep_459, PrintRep459);
}

}  // namespace report_screens
