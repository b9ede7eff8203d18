// TListCompany: the contracted companies and their insurance contracts. The company list and panel (db) and
// the panel of the current company's contracts (db1) follow the master-data list pattern; a contract's
// classes, prices, stop, copy and extension start from here.
//
// Rules beyond the pattern: a company's contracts carry its names; a contract's stop day follows its end day
// until it is stopped early; the periods of one company's contracts never share a day, checked in the save
// under the contracts' key lock, so two sessions cannot save overlapping periods at once. Deleting a company
// or a contract removes everything below it in one transaction, and is refused while invoices refer to it.
// A number may be typed for a new company or contract only (see ShowNumberBoxes); "Stop contract" is an edit
// of the contract and needs the "Edit" right.
#pragma once

#include <memory>

#include "core/dataset_grid_source.h"
#include "core/field_controls.h"
#include "core/kit/list_form.h"
#include "library/tx60_ado_dataset.h"

namespace web {
class Button;
class CheckBox;
class Edit;
class FieldGrid;
class Label;
class LookupCombo;
class Memo;
class Panel;
class SpeedButton;
}  // namespace web

namespace masterdata {

class TListCompany : public core::TListForm {
 public:
  explicit TListCompany(web::Session& session);
  ~TListCompany() override;

  lib::Tx60ADODataSet db;   // Company
  lib::Tx60ADODataSet db1;  // company_Contracts of the current company
  lib::Tx60ADODataSet Q4;   // the insurance companies of the drop-down

  // The current contract's id, 0 when no contract is shown.
  int CurrentContractId() const;

  // Company panel.
  web::DbGrid* G1 = nullptr;
  web::Edit *xCompany_id = nullptr, *xName_a = nullptr, *xName_e = nullptr;
  web::CheckBox* xIs_active = nullptr;
  // Contract panel.
  web::Edit *xContract_id = nullptr, *xPolicy_id = nullptr, *xDate_Contract = nullptr, *xDate_Start = nullptr,
            *xDate_End = nullptr, *xDate_Stop = nullptr, *xResponsible_Name_a = nullptr,
            *xResponsible_Name_e = nullptr;
  web::Memo* xNotes = nullptr;
  web::Label* lblActive = nullptr;
  web::LookupCombo* xIC_id = nullptr;
  web::CheckBox* xHasSpecialCost = nullptr;
  web::Button *btnSpecialCost = nullptr, *btnClasses = nullptr, *btnStop = nullptr, *btnExtend = nullptr,
              *btnCopy = nullptr;

 protected:
  void OpenListData() override;
  void BeforeInsertRow(lib::Tx60ADODataSet& ds) override;
  void NewRow(lib::Tx60ADODataSet& ds) override;
  void BeforePostRow(lib::Tx60ADODataSet& ds) override;
  void AfterPostRow(lib::Tx60ADODataSet& ds) override;
  void AfterCancelRow(lib::Tx60ADODataSet& ds) override;
  void AfterScrollRow(lib::Tx60ADODataSet& ds) override;
  bool RowInUse(lib::Tx60ADODataSet& ds) override;

 private:
  void BuildCompanyPanel();
  void BuildContractPanel();
  web::Edit* AddDateField(web::FieldGrid& fields, web::Text caption, const std::string& field,
                          bool withButton);
  void OpenContracts();
  void ShowContractState();
  void ValidateCompany();
  void ValidateContract();
  void PostPendingEdits(bool company);
  // The number boxes take typing only while a new company or contract is entered.
  void ShowNumberBoxes();

  void DateButtonClick(const std::string& field);
  void DeleteCompanyClick();
  void DeleteContractClick();
  void ClassesClick();
  void StopContractClick();
  void SpecialCostClick();
  void CopyContractClick();
  void ExtendContractClick();

  core::FieldControls companyFields_{db};
  // The contract's dates among them, shown in the session's calendar; set by the calendar buttons only.
  core::FieldControls contractFields_{db1};
  core::DataSetGridSource q4Source_{Q4};
  // A company insert started since the last contract save or cancel: the next saved contract gets the
  // list prices of every service as its special prices.
  bool pendingPrices_ = false;
};

// The screen's opener (non-modal; an open instance is brought to the front).
void OpenListCompany();

}  // namespace masterdata
