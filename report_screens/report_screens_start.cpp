#include "report_screens/report_screens_start.h"

#include "report_screens/register_clinic_doctor_reports.h"
#include "report_screens/register_company_vat_reports.h"
#include "report_screens/register_patient_general_reports.h"
#include "report_screens/register_printouts.h"

namespace report_screens {

void RegisterReportScreens() {
  RegisterClinicDoctorReports();
  RegisterCompanyVatReports();
  RegisterPatientGeneralReports();
  RegisterPrintouts();
}

}  // namespace report_screens
