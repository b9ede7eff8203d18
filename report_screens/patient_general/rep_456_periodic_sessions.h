// "Patient Periodic report": the sessions of periodic bills in detail (template "456", data set "db") or the
// periodic bill lines in summary (template "456_1", data set "db2"), of one patient or bill and a period,
// the completed ones only on request.
#pragma once

#include <string>
#include <vector>

#include "report_screens/clinic_doctor/clinic_doctor_print.h"
#include "report_screens/patient_general/patient_general_dialog.h"

namespace web {
class RadioGroup;
}

namespace report_screens {

class TRep456 : public TPatientGeneralDialog {
 public:
  explicit TRep456(web::Session& s);

  web::Edit* Bill_id = nullptr;
  web::RadioGroup* ReportKind = nullptr;  // 0 "General summary" (rbGeneral), 1 "Details Report" (rbDetail)
  web::CheckBox* cbperiod = nullptr;
  web::CheckBox* cbCompleted = nullptr;

 protected:
  void RunReport() override;
};

// The calculated fields of the details and of the summary; today decides whether an open session expired.
std::vector<TCalculatedField> Rep456DetailCalculated(int today);
std::vector<TCalculatedField> Rep456SummaryCalculated();

// Opens the dialog with the "Open" right of "Rep_456"; silent without it.
void PrintRep456();

}  // namespace report_screens
