// "Clinic's daily income in detail": every not cancelled receipt or refund voucher of one clinic in the
// period, with its bill, patient, debit and credit.
#pragma once

#include "report_screens/clinic_doctor/clinic_doctor_dialog.h"

namespace report_screens {

class TRep415 : public TClinicDoctorDialog {
 public:
  explicit TRep415(web::Session& s);

 protected:
  void RunReport() override;
};

// Opens the dialog with the "Open" right of "Rep_415"; silent without it.
void PrintRep415();

}  // namespace report_screens
