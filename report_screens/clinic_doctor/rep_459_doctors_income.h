// "Doctors income": every not cancelled bill between two dates, grouped by doctor (one doctor when one is
// chosen), with what the patient owes and the money received for it (cash, network, company discount).
#pragma once

#include "report_screens/clinic_doctor/clinic_doctor_dialog.h"

namespace report_screens {

class TRep459 : public TClinicDoctorDialog {
 public:
  explicit TRep459(web::Session& s);

 protected:
  void RunReport() override;
};

// Opens the dialog with the "Open" right of "Rep_459"; silent without it.
void PrintRep459();

}  // namespace report_screens
