#include "report_screens/report_screens_start.h"

#include "report_screens/register_clinic_doctor_reports.h"
#include "report_screens/register_company_vat_reports.h"
#include "report_screens/register_patient_general_reports.h"

namespace report_screens {

void RegisterReportScreens() {
  RegisterClinicDoctorReports();
  RegisterCompanyVatReports();
  RegisterPatientGeneralReports();
}

}  // namespace report_screens
