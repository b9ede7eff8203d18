// "Number of patient visist in clinics": every not cancelled bill of the period as a visit, with its
// patient, clinic and doctor; one clinic when the clinic switch is ticked.
#pragma once

#include "report_screens/clinic_doctor/clinic_doctor_dialog.h"

namespace report_screens {

class TRep435 : public TClinicDoctorDialog {
 public:
  explicit TRep435(web::Session& s);

 protected:
  void RunReport() override;
};

// Opens the dialog with the "Open" right of "Rep_435"; silent without it.
void PrintRep435();

}  // namespace report_screens
