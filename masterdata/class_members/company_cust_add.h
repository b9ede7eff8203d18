// TCompanyCustAdd ("Add Company Contracted Patients "): finds active patient files that are not yet in an
// insurance contract and enrols them in one of its classes with their medical card numbers. A modal dialog
// opened by the class members dialog (AddContractedPatients, class_members_open.h); no screen key of its
// own, but an enrolment changes the class and needs the "Edit" right of the contract classes screen.
#pragma once

#include <cstdint>

#include "core/kit/list_form.h"
#include "library/tx60_ado_dataset.h"

namespace web {
class Button;
class DbGrid;
class Edit;
class Label;
class Session;
}  // namespace web

namespace masterdata {

class TCompanyCustAdd : public core::TListForm {
 public:
  explicit TCompanyCustAdd(web::Session& session);

  // The class patients are enrolled in, and whether the dialog closes after the first enrolment; set
  // before the dialog is shown (the result is reset then too).
  void SetClass(int32_t ContractId, int32_t ClassId, bool CloseAfterAdd);

  // The list narrowed by the search boxes ("Find"), or every candidate when they are empty.
  void Find();
  // Enrols the current patient with the typed card number ("Add", or a double click on a row).
  void AddClick();

  // The last patient enrolled by this dialog; 0 until one is.
  int64_t Result = 0;

  lib::Tx60ADODataSet db;  // the candidates
  web::Edit *edtName = nullptr, *edtFamily = nullptr, *edtPhone = nullptr, *edtFile_id = nullptr;
  web::Edit* xCard_id = nullptr;
  web::DbGrid* G = nullptr;
  web::Label *xReg_date = nullptr, *xBirth_date = nullptr, *xNational = nullptr;
  web::Button *btnFind = nullptr, *btnClear = nullptr, *btnClose = nullptr, *btnAdd = nullptr;

 protected:
  void OpenListData() override;

 private:
  void ClearClick();
  void ShowDetails();

  int32_t contractId_ = 0;
  int32_t classId_ = 0;
  bool closeAfterAdd_ = false;
};

}  // namespace masterdata
