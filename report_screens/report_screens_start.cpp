#include "report_screens/report_screens_start.h"

#include "report_screens/register_clinic_doctor_reports.h"

namespace report_screens {

void RegisterReportScreens() {
  RegisterClinicDoctorReports();
}

}  // namespace report_screens
