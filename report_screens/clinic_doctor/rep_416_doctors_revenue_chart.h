// "Doctors revenu chart": the income of two or more ticked active doctors between two dates compared as
// bars, with a numbered table and its total. Doctors whose income is not above 0 are left out.
#pragma once

#include "report_screens/clinic_doctor/clinic_doctor_dialog.h"

namespace report_screens {

class TRep416 : public TClinicDoctorDialog {
 public:
  explicit TRep416(web::Session& s);

 protected:
  void RunReport() override;
};

// Opens the dialog with the "Open" right of "Rep_416"; silent without it. Without any doctor the dialog
// says "No records for doctors." and shows no boxes.
void PrintRep416();

}  // namespace report_screens
