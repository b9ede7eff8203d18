// "Doctor periodic report": the sessions of periodic procedures planned in the period, of one doctor or of
// all, with the patient, the service, the planned and the done date and time and the session's state.
#pragma once

#include <vector>

#include "report_screens/clinic_doctor/clinic_doctor_dialog.h"
#include "report_screens/clinic_doctor/clinic_doctor_print.h"

namespace report_screens {

class TRep457 : public TClinicDoctorDialog {
 public:
  explicit TRep457(web::Session& s);

 protected:
  void RunReport() override;
};

// The patient's names, the state texts and the dates and times as printed.
std::vector<TCalculatedField> Rep457Calculated();

// Opens the dialog with the "Open" right of "Rep_457"; silent without it.
void PrintRep457();

}  // namespace report_screens
