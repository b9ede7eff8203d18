// "Teeth file" (template "452", the patient file sheet): one patient's file with nationality and cash class,
// headed with the doctor chosen.
#pragma once

#include <string>

#include "report_screens/patient_general/patient_general_dialog.h"

namespace report_screens {

class TRep452 : public TPatientGeneralDialog {
 public:
  explicit TRep452(web::Session& s);

  web::ComboBox* Doctor_id = nullptr;

 protected:
  void RunReport() override;
};

// Opens the dialog with the "Open" right of "Rep_452"; silent without it.
void PrintRep452();

}  // namespace report_screens
