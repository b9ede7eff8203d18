// "Patient visit" (template "418", the visit card): opening the dialog opens the patient search at once; the
// picked patient's file is shown, and Ok prints the patient's card for the doctor and clinic chosen (the
// clinics of the doctor's duty rows).
#pragma once

#include <cstdint>
#include <string>

#include "core/cust_info_rec.h"
#include "report_screens/patient_general/patient_general_dialog.h"

namespace web {
class Label;
}

namespace report_screens {

class TRep418 : public TPatientGeneralDialog {
 public:
  explicit TRep418(web::Session& s);

  web::ComboBox* Doctor_id = nullptr;
  web::ComboBox* Clinic_id = nullptr;
  web::Label *lblName = nullptr, *lblBalance = nullptr, *lblCompany = nullptr, *lblFileType = nullptr,
             *lblClass = nullptr;

  // Loads the patient's file into the labels; the card is printed for this patient (0: an empty card).
  void LoadPatient(int64_t custId);
  int64_t LoadedPatient() const { return loaded_; }

 protected:
  void RunReport() override;

 private:
  void SearchPatient();
  void RefillClinics();
  core::CustInfoRec info_;
  int64_t loaded_ = 0;
};

// Opens the dialog with the "Open" right of "Rep_418"; silent without it.
void PrintRep418();

}  // namespace report_screens
