// "Receipts report" of cash patients (template "412") and of contracted patients (template "430"): the
// vouchers of cash or company bills over a date range, narrowed by voucher type, patient, file type and file
// numbers, and by the cash class (412) or the contract and its class (430).
#pragma once

#include <array>
#include <string>

#include "report_screens/patient_general/patient_general_dialog.h"

namespace report_screens {

class TRepReceipts : public TPatientGeneralDialog {
 public:
  // contracted: the contracted patients' dialog (voucher types 0 to 2, contract and class combos).
  TRepReceipts(web::Session& s, std::string name, web::Text caption, bool contracted);

  std::array<web::CheckBox*, 5> Type{};  // Type0 .. Type4; 430 offers Type0 .. Type2
  web::ComboBox* File_type = nullptr;
  web::Edit* File_id = nullptr;
  web::ComboBox* Class_id = nullptr;  // 412: the cash class

 protected:
  void RunReport() override;

 private:
  bool contracted_;
};

class TRep412 : public TRepReceipts {
 public:
  explicit TRep412(web::Session& s);
};
class TRep430 : public TRepReceipts {
 public:
  explicit TRep430(web::Session& s);
};

// Open the dialogs with the "Open" right of "Rep_412" / "Rep_430"; silent without it.
void PrintRep412();
void PrintRep430();

}  // namespace report_screens
