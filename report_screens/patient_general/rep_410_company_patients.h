// "Company patients" (template "410"): the contract rows of the patients of one contract (and class), or of
// every contracted patient when no contract is picked.
#pragma once

#include <string>

#include "report_screens/patient_general/patient_general_dialog.h"

namespace report_screens {

class TRep410 : public TPatientGeneralDialog {
 public:
  explicit TRep410(web::Session& s);

 protected:
  void RunReport() override;
};

// Opens the dialog with the "Open" right of "Rep_410"; silent without it.
void PrintRep410();

}  // namespace report_screens
