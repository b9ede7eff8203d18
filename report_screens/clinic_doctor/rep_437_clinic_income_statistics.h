// "Statistical Clinic income report": per clinic and month of the period, the receipts and refunds, the
// adjustments and the bills' totals, discounts and net.
#pragma once

#include "report_screens/clinic_doctor/clinic_doctor_dialog.h"

namespace report_screens {

class TRep437 : public TClinicDoctorDialog {
 public:
  explicit TRep437(web::Session& s);

 protected:
  void RunReport() override;
};

// Opens the dialog with the "Open" right of "Rep_437"; silent without it.
void PrintRep437();

}  // namespace report_screens
