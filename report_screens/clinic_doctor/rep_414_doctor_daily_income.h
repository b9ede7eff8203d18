// "Doctor's daily income": every not cancelled receipt or refund voucher of one doctor between two dates,
// for all patients or only company or only normal patients.
#pragma once

#include "report_screens/clinic_doctor/clinic_doctor_dialog.h"

namespace report_screens {

class TRep414 : public TClinicDoctorDialog {
 public:
  explicit TRep414(web::Session& s);

 protected:
  void RunReport() override;
};

// Opens the dialog with the "Open" right of "Rep_414"; silent without it.
void PrintRep414();

}  // namespace report_screens
