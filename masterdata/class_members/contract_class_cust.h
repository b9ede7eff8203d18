// TContractClassCusTUniForm ("Class patients"): the patients of one class of one insurance contract. From
// here new patients are opened straight into the class (TCompanyCustNewForm), existing patient files are
// enrolled (TCompanyCustAdd), and memberships are ended. A modal dialog opened by the contract classes
// dialog's "Enter" button (ShowContractClassPatients, class_members_open.h); it has no screen key.
//
// Ending a membership keeps the patient file; a patient with invoices under the contract keeps the
// membership too. Enrolling and ending memberships change the class, so they ask for the "Edit" right of
// the contract classes screen.
#pragma once

#include <cstdint>
#include <functional>

#include "core/kit/list_form.h"
#include "library/tx60_ado_dataset.h"

namespace web {
class DbGrid;
class Label;
class Session;
class Button;
class SpeedButton;
}  // namespace web

namespace masterdata {

class TContractClassCusTUniForm : public core::TListForm {
 public:
  explicit TContractClassCusTUniForm(web::Session& session);

  // The class whose members are listed; set before the dialog is shown.
  void SetClass(int32_t ContractId, int32_t ClassId);
  int32_t ContractId() const { return contractId_; }
  int32_t ClassId() const { return classId_; }

  // Reloads the members and places the list on CustId (on the first member when it is not listed).
  void ShowMember(int64_t CustId);

  // The patient the dialog was last placed on by "New" or "Add"; 0 after "Close".
  int64_t Result = 0;

  lib::Tx60ADODataSet db;  // the active members of the class
  web::DbGrid* G = nullptr;
  web::Label *xReg_date = nullptr, *xBirth_date = nullptr, *xNational = nullptr, *xCard_id = nullptr;
  web::Button *btnNew = nullptr, *btnAdd = nullptr, *btnDelete = nullptr, *btnRefresh = nullptr,
              *btnClose = nullptr;

 protected:
  void OpenListData() override;

 private:
  void NewClick();
  void AddClick();
  void DeleteClick();
  void CloseClick();
  void ShowDetails();

  int32_t contractId_ = 0;
  int32_t classId_ = 0;
};

}  // namespace masterdata
