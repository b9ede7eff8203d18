// TCustSelecTUniForm ("Select Patient"): the modal picker of active patient files that invoices, vouchers,
// reservations, the laboratory, radiology and dental screens, the patient history and report screens open
// through SelectPatient (patient_pickers.h). The list is narrowed by name and family, phone, file number and
// discount class; "New" opens the new-patient screen and returns the patient saved there.
#pragma once

#include <cstdint>

#include "care/pickers/picker_layout.h"
#include "core/kit/list_form.h"
#include "library/tx60_ado_dataset.h"

namespace web {
class Button;
class ComboBox;
class DbGrid;
class Session;
}  // namespace web

namespace care {

class TCustSelecTUniForm : public core::TListForm {
 public:
  explicit TCustSelecTUniForm(web::Session& session);

  // The picked patient: set by "Select", a double click on a row or a patient saved through "New"; 0 until
  // then, and after "Close".
  int64_t Cust_id = 0;

  // "Find": the active patients matching the search boxes (the class box too, when it shows a class).
  void Find();
  // "Clear": empties the search boxes, the class included, and finds again (every active patient).
  void ClearClick();
  // "New": empties the search boxes and opens the new-patient screen.
  void NewClick();
  // "Select": the current row's patient (0 for an empty list), closing with Ok.
  void SelectClick();

  lib::Tx60ADODataSet db1;     // the patients listed
  TPatientSearchBoxes Search;  // xName, xFamily, xPhone, xFile_id
  web::ComboBox* xClass_id = nullptr;
  web::DbGrid* G = nullptr;
  TPatientDetails Details;  // xReg_date, xBirth_date, xNational and the class xClass
  web::Button *btnFind = nullptr, *btnClear = nullptr, *btnNew = nullptr, *btnSelect = nullptr,
              *btnClose = nullptr;

 protected:
  void OpenListData() override;

 private:
  void ShowDetails();
};

}  // namespace care
