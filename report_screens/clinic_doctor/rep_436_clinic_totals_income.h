// "Clinics total income": every not cancelled bill of the period, grouped by clinic, with what the patient
// owes and the money received for it (cash, network, company discount). Filters: the clinic behind its
// switch (a clinic once picked still counts after the box is unticked) and the patient kind.
#pragma once

#include "report_screens/clinic_doctor/clinic_doctor_dialog.h"

namespace report_screens {

class TRep436 : public TClinicDoctorDialog {
 public:
  explicit TRep436(web::Session& s);

 protected:
  void RunReport() override;
};

// Opens the dialog with the "Open" right of "Rep_436"; silent without it.
void PrintClinicRep436();

}  // namespace report_screens
