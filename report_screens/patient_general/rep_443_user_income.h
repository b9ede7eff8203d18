// "User Income": the not cancelled bills one user made over a date range, either the company bills with a
// company discount (template "443", data set "db2") or the cash bills (template "443_1", data set "db3").
#pragma once

#include <string>

#include "report_screens/patient_general/patient_general_dialog.h"

namespace web {
class RadioGroup;
}

namespace report_screens {

class TRep443 : public TPatientGeneralDialog {
 public:
  explicit TRep443(web::Session& s);

  web::ComboBox* UserDropDownlist = nullptr;
  web::RadioGroup* PatientKind = nullptr;  // 0 company bills (CompanyRadio), 1 cash bills (NormalRadio)

 protected:
  void RunReport() override;
};

// Opens the dialog with the "Open" right of "Rep_443"; silent without it.
void PrintRep443();

}  // namespace report_screens
