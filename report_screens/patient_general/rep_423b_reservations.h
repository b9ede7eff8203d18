// "Reservations report" (template "423b"): the reservations between two dates and times, of one doctor and
// one patient, each entry optional but at least one required.
#pragma once

#include <cstdint>
#include <string>

#include "report_screens/patient_general/patient_general_dialog.h"

namespace report_screens {

class TRep423b : public TPatientGeneralDialog {
 public:
  explicit TRep423b(web::Session& s);

  web::Edit* TimeFrom = nullptr;
  web::Edit* TimeTo = nullptr;
  web::ComboBox* Doctor_id = nullptr;

 protected:
  void RunReport() override;
};

// Opens the dialog with the "Open" right of "Rep_423b"; silent without it.
void PrintRep423b();

}  // namespace report_screens
