// "Statistical Doctor income report": per doctor and month between two dates, the receipts and refunds, the
// adjustments and the bills' totals, discounts and net; one doctor when the doctor switch is ticked.
#pragma once

#include "report_screens/clinic_doctor/clinic_doctor_dialog.h"

namespace report_screens {

class TRep448 : public TClinicDoctorDialog {
 public:
  explicit TRep448(web::Session& s);

 protected:
  void RunReport() override;
};

// Opens the dialog with the "Open" right of "Rep_448"; silent without it.
void PrintRep448();

}  // namespace report_screens
