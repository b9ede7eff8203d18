#include "report_screens/register_report_catalogue.h"

#include "core/rights_keys.h"
#include "core/service_openers.h"
#include "masterdata/laboratory/rep_425.h"
#include "report_screens/catalogue/rep_genric_form.h"
#include "report_screens/catalogue/unbuilt_report_openers.h"
#include "report_screens/register_clinic_doctor_reports.h"
#include "report_screens/register_company_vat_reports.h"
#include "report_screens/register_patient_general_reports.h"
#include "report_screens/register_printouts.h"

namespace report_screens {

void RegisterReportCatalogue() {
  // The stand-ins first: every report registered after them takes its own place.
  catalogue::RegisterUnbuiltReportOpeners();
  RegisterPrintouts();
  RegisterPatientGeneralReports();
  RegisterClinicDoctorReports();
  RegisterCompanyVatReports();
  core::RegisterOpener("PrintRep425", core::ServiceCheck::OpenRight, core::rights::Rep_425,
                       [] { masterdata::PrintRep425(); });
  // The main form passes no key.
  core::Provide(core::ShowReportCatalogue, [] { catalogue::ShowReportCatalogue(""); });
}

}  // namespace report_screens
