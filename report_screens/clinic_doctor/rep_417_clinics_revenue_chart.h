// "Clinics revenu chart": the income of two or more ticked clinics in the period compared as bars, with a
// numbered table and its total. Clinics whose income is not above 0 are left out.
#pragma once

#include "report_screens/clinic_doctor/clinic_doctor_dialog.h"

namespace report_screens {

class TRep417 : public TClinicDoctorDialog {
 public:
  explicit TRep417(web::Session& s);

 protected:
  void RunReport() override;
};

// Opens the dialog with the "Open" right of "Rep_417"; silent without it. Without any clinic the dialog
// says "No records for clinics." and shows no boxes.
void PrintRep417();

}  // namespace report_screens
