// TListCompanyClasses ("  Company classes", screen key "List_Company_Classes"): the classes of one insurance
// contract with their class-wide limits, their terms per service group and, for services singled out as
// excepted, their terms per service. A modal dialog opened from the contracts screen for one contract
// (OpenContractClasses); the invoices read what is kept here when they price an insured patient's line.
//
// Beyond the list-form rules: a class is numbered within its contract; a new class is given one terms row
// per service group and per service in the same transaction as the class itself; no class can be added
// to a contract that has ended; deleting a class takes its terms and its patients' memberships along.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "core/field_controls.h"
#include "core/kit/list_form.h"
#include "library/tx60_ado_dataset.h"
#include "masterdata/contract_classes/class_term_rules.h"

namespace web {
class CheckBox;
class DbGrid;
class Edit;
class Label;
class Panel;
class RadioGroup;
class Session;
class Button;
class SpeedButton;
}  // namespace web

namespace masterdata {

struct TGroupTerms;

// A check box that chooses a limit or term and the edit of its amount.
struct TTermControl {
  web::CheckBox* Box = nullptr;
  web::Edit* Edit = nullptr;
  std::string Field;
  TTermRange Range = TTermRange::Positive;
  int Item = 0;  // Fx item of an invalid value
};

// The items of the screen's message holder (Fx), by what they say.
enum CompanyClassesItem {
  kClassIdExists = 3,
  kBadMasterDiscount = 8,
  kBadBearPercent = 9,
  kBadBearLimits = 10,
  kBadCoverage = 11,
  kBadBearAmount = 12,
  kClassInUse = 13,
  kContractEndedNoNewClass = 14,
  kAskOverrideGroupTerms = 15
};

class TListCompanyClasses : public core::TListForm {
 public:
  explicit TListCompanyClasses(web::Session& session);
  ~TListCompanyClasses() override;

  // The contract and whether it has ended; fixed for the life of the instance, set before it is shown.
  void SetContract(int32_t ContractId, bool ContractEnded);
  int32_t ContractId() const { return contractId_; }
  bool ContractEnded() const { return contractEnded_; }

  // The bear types in the order of the radio buttons RB1 "Full Bear", RB4 "No Bear", RB2 "Bear (%)",
  // RB3 "Bear Amount".
  static constexpr std::array<int, 4> kBearTypeOfButton = {0, 3, 1, 2};
  // Fx item beyond the documented ones: the question before a class is deleted.
  static constexpr int kDeleteClassItem = 17;

  lib::Tx60ADODataSet db;      // the classes of the contract
  lib::Tx60ADODataSet db1;     // service groups (names for the group grid)
  lib::Tx60ADODataSet dbG;     // the group terms of the current class
  lib::Tx60ADODataSet dbServ;  // the service terms of the current group
  lib::Tx60ADODataSet Q;       // service names
  lib::Tx60MsgHolder MSG1;     // the SQL templates of the group and service terms

  web::Label* CompanyName = nullptr;
  web::Edit *xClass_id = nullptr, *xName_a = nullptr, *xName_e = nullptr;
  web::CheckBox *xMust_pay = nullptr, *xIsMaxDayBear = nullptr;
  std::array<TTermControl, 4> C;  // C1 visit, C2 yearly, C3 chronic, C4 bear value for visit
  web::DbGrid *G1 = nullptr, *G2 = nullptr;
  web::Panel *PG = nullptr, *PS = nullptr;
  web::Label *lblGroupName = nullptr, *lblServiceName = nullptr;
  TTermControl CB1, CB2, CB3;  // bear limits, coverage, discount of the group
  web::RadioGroup* rgBearType = nullptr;
  web::Edit *edtBearPercent = nullptr, *edtBearAmount = nullptr;
  TTermControl CS1, CS2, CS3, CS4;  // bear %, bear amount, coverage, discount of the excepted service
  web::Button *btn_Del_db = nullptr, *btnCust = nullptr;

 protected:
  void OpenListData() override;
  void BeforeInsertRow(lib::Tx60ADODataSet& ds) override;
  void NewRow(lib::Tx60ADODataSet& ds) override;
  void BeforePostRow(lib::Tx60ADODataSet& ds) override;
  void AfterPostRow(lib::Tx60ADODataSet& ds) override;
  void AfterCancelRow(lib::Tx60ADODataSet& ds) override;
  void AfterScrollRow(lib::Tx60ADODataSet& ds) override;
  // A class that invoices carry is in use: its delete button stays disabled.
  bool RowInUse(lib::Tx60ADODataSet& ds) override;

 private:
  // Layout (list_company_classes_layout.cpp).
  void BuildClassPanel(web::Control& parent);
  void BuildGroupPanel(web::Control& parent);
  void BuildServicePanel(web::Control& parent);
  void RequireTermBox(TTermControl& term, lib::Tx60ADODataSet& ds);
  void BuildTermControl(web::Control& grid, TTermControl& term, const std::string& name, web::Text caption,
                        core::FieldControls& fields, std::string field, TTermRange range, int item);
  void AddMessages();

  // The class (list_company_classes.cpp).
  void ShowClass();
  void RefreshClassPanel();
  void ClassBoxClicked(TTermControl& term);
  void ValidateClass();
  void DeleteClassClicked();
  void ShowClassPatients();
  void FillGroupNames();
  void FillServiceNames();

  // The group and service terms (list_company_classes_terms.cpp).
  void ShowGroup();
  void RefreshGroupPanel();
  void ShowService();
  void RefreshServicePanel();
  void BearTypeChosen();
  void GroupBoxClicked(TTermControl& term);
  void ServiceBoxClicked(TTermControl& term);
  void ValidateGroupTerms();
  void ValidateServiceTerms();
  void ToggleExcepted();
  void CopyToAllGroupsClicked();
  // Puts ds into edit and runs change; when that is refused, refresh shows the stored state again.
  void ChangeTerms(lib::Tx60ADODataSet& ds, const std::function<void()>& change,
                   const std::function<void()>& refresh);
  void SetTermChosen(TTermControl& term, bool chosen);

  int32_t contractId_ = 0;
  bool contractEnded_ = false;
  bool newClass_ = false;
  // The edits and boxes of each panel, bound to their dataset's current record.
  core::FieldControls classFields_{db};
  core::FieldControls groupFields_{dbG};
  core::FieldControls serviceFields_{dbServ};
};

// Opens the session's dialog for the contract (contract_classes_open.h).
void ShowListCompanyClasses(int32_t ContractId, bool ContractEnded);

}  // namespace masterdata
