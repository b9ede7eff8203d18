// The terms of the current class per service group and per excepted service: how the panels show a row,
// what each box and radio button does to the row, the checks before a row is saved, the toggle of a
// service's exception and the copy of one group's terms to the whole class.
#include <algorithm>

#include "core/field_controls.h"
#include "core/field_values.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "masterdata/contract_classes/contract_class_records.h"
#include "masterdata/contract_classes/contract_class_terms.h"
#include "masterdata/contract_classes/list_company_classes.h"
#include "masterdata/services/service_records.h"
#include "platform/db/connection.h"
#include "platform/web/check_box.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/label.h"
#include "platform/web/panel.h"
#include "platform/web/radio_group.h"
#include "platform/web/session.h"

namespace masterdata {

namespace {

// Tells whether a term counts as chosen: its amount must be strictly above zero, so 0.01 counts,
// while 0 and -5 do not. The panels derive their ticks from this, as a row stores amounts and no
// separate flag for a term.
bool Above0(const lib::Tx60ADODataSet& ds, const std::string& field) {
  return core::FieldAsCurr(ds.FindField(field)) > db::Currency();
}

// Turns a stored bear type into the index of its radio button, the reverse of indexing
// kBearTypeOfButton. Type 3 stands at position 1 and gives button 1; type 2 gives button 3.
int ButtonOfBearType(int bearType) {
  const auto& types = TListCompanyClasses::kBearTypeOfButton;
  auto it = std::find(types.begin(), types.end(), bearType);
  return it == types.end() ? 0 : static_cast<int>(it - types.begin());  // any other value: Full Bear
}

// Looks a name up by scanning the rows of an open lookup list. It returns an empty text when the
// list is closed or has no such id; if an id occurred twice, the later row would win.
web::Text NameOf(const lib::Tx60ADODataSet& names, const char* key, int64_t id) {
  web::Text text;
  if (!names.Active()) return text;
  names.ForEachRow([&](const lib::DataSetRow& row) {
    if (row.Value(key).AsInt() == id)
      text = web::Text{.en = row.Value("Name_e").AsText(), .ar = row.Value("Name_a").AsText()};
  });
  return text;
}

}  // namespace

void TListCompanyClasses::ChangeTerms(lib::Tx60ADODataSet& ds, const std::function<void()>& change,
                                      const std::function<void()>& refresh) {
  // The user's click has already changed the box or radio button when this runs, so each way of
  // failing has to put the controls back. A false result from StartEditing ends quietly, while an
  // exception is passed on after the refresh.
  try {
    if (!core::StartEditing(ds)) {
      refresh();
      return;
    }
    change();
  } catch (...) {
    refresh();  // a refused edit shows the row as it is stored
    throw;
  }
}

void TListCompanyClasses::SetTermChosen(TTermControl& term, bool chosen) {
  term.Box->setChecked(chosen);
  term.Edit->setEnabled(chosen);
}

// --- the group terms ---

void TListCompanyClasses::ShowGroup() {
  // Both numbers stay 0 without a current group, so the service list is reopened for class 0 and
  // group 0 instead of keeping the rows of the group shown before.
  int32_t classId = 0, groupId = 0;
  if (core::HasCurrentRecord(dbG)) {
    classId = static_cast<int32_t>(core::FieldAsInt(dbG, "Class_id"));
    groupId = static_cast<int32_t>(core::FieldAsInt(dbG, "Group_id"));
  }
  // A service edit still open belongs to the rows about to be replaced, so it is saved first. If
  // the save throws, the list is not reopened.
  if (dbServ.State() == lib::DataSetState::Edit) dbServ.Post();
  // The values fill the query's parameters by position: contract, class, group.
  const db::Variant key[] = {contractId_, classId, groupId};
  OpenListRows(dbServ, kClassServiceTermsSql, key);
  lblGroupName->setCaption(core::HasCurrentRecord(dbG) ? NameOf(db1, "Item_id", groupId) : web::Text());
  RefreshGroupPanel();
}

// Derives the whole panel from the current row of dbG: amounts above zero tick their boxes, and
// the bear type decides which bear edits are open. It also serves as the way back after a refused
// change.
void TListCompanyClasses::RefreshGroupPanel() {
  const bool record = core::HasCurrentRecord(dbG);
  PG->setEnabled(record);
  SetTermChosen(CB3, record && Above0(dbG, "Discount"));
  // Without a row the type falls back to Full Bear, which closes the percent, amount and limit
  // controls below.
  const int bearType = record ? static_cast<int>(core::FieldAsInt(dbG, "Bear_Type")) : btFullBear;
  rgBearType->setItemIndex(ButtonOfBearType(bearType));
  edtBearPercent->setEnabled(bearType == btBearPercent);
  edtBearAmount->setEnabled(bearType == btBearAmount);
  CB1.Box->setEnabled(bearType == btBearPercent);
  // A limit counts only together with Bear (%). A row of another type shows this box unticked even
  // if it holds an amount.
  SetTermChosen(CB1, bearType == btBearPercent && Above0(dbG, "Max_Day_Bear"));
  SetTermChosen(CB2, record && Above0(dbG, "Coverage"));
  groupFields_.Refresh();
}

void TListCompanyClasses::BearTypeChosen() {
  const int button = rgBearType->ItemIndex();
  // An index of -1, no button selected, or one past the array would read outside
  // kBearTypeOfButton.
  if (button < 0 || button >= static_cast<int>(kBearTypeOfButton.size())) return;
  const int bearType = kBearTypeOfButton[static_cast<size_t>(button)];
  ChangeTerms(
      dbG,
      [&] {
        dbG.FieldByName("Bear_Type").SetAsInteger(bearType);
        // Keeps an amount above zero and turns anything else into null: a percent of 20 survives,
        // a percent of 0 becomes empty and has to be typed.
        auto clearUnlessSet = [&](const char* field) {
          if (!Above0(dbG, field)) dbG.FieldByName(field).Clear();
        };
        switch (bearType) {
          // A percentage may carry a limit, so both fields are kept if set, while the fixed amount
          // is dropped because the two kinds of bear exclude each other.
          case btBearPercent:
            clearUnlessSet("Bear_Percent");
            clearUnlessSet("Max_Day_Bear");
            dbG.FieldByName("Bear_Amount").Clear();
            edtBearPercent->setEnabled(true);
            edtBearAmount->setEnabled(false);
            CB1.Box->setEnabled(true);
            // Choosing the type does not tick the limit; its edit follows the box as it stands.
            CB1.Edit->setEnabled(CB1.Box->Checked());
            break;
          // These three types share a branch because none has a percent or limit. A row with 20
          // percent and a limit of 50 that changes to Bear Amount loses both and gets the amount
          // edit opened.
          case btBearAmount:
          default:  // Full Bear, No Bear
            for (const char* field : {"Bear_Percent", "Max_Day_Bear"}) dbG.FieldByName(field).Clear();
            if (bearType == btBearAmount) {
              clearUnlessSet("Bear_Amount");
            } else {
              dbG.FieldByName("Bear_Amount").Clear();
            }
            edtBearPercent->setEnabled(false);
            edtBearAmount->setEnabled(bearType == btBearAmount);
            // The tick must go as well as the amount: ValidateGroupTerms reads this box, and a
            // tick left behind would hand the limit on as chosen for a type that has none.
            SetTermChosen(CB1, false);
            CB1.Box->setEnabled(false);
            break;
        }
      },
      [this] { RefreshGroupPanel(); });
}

// Ticking and unticking both clear the field; the tick then opens the edit for a new amount.
// Unticking a discount of 15 and ticking it again therefore does not bring the 15 back.
void TListCompanyClasses::GroupBoxClicked(TTermControl& term) {
  const bool checked = term.Box->Checked();
  ChangeTerms(
      dbG,
      [&] {
        dbG.FieldByName(term.Field).Clear();
        term.Edit->setEnabled(checked);
      },
      [this] { RefreshGroupPanel(); });
}

void TListCompanyClasses::ValidateGroupTerms() {
  // The type is read from the radio group. The clamp keeps the index within the array, so -1
  // becomes button 0, Full Bear.
  const int bearType = kBearTypeOfButton[static_cast<size_t>(std::clamp(rgBearType->ItemIndex(), 0, 3))];
  ApplyTerm(CB3.Box->Checked(), dbG.FieldByName("Discount"), TTermRange::Percent,
            Fx.GetItem(kBadMasterDiscount), this);
  // The percent here and the amount below are required by the bear type, where the other terms
  // depend on their check boxes.
  ApplyTerm(bearType == btBearPercent, dbG.FieldByName("Bear_Percent"), TTermRange::Percent,
            Fx.GetItem(kBadBearPercent), this);
  ApplyTerm(CB1.Box->Checked(), dbG.FieldByName("Max_Day_Bear"), TTermRange::Positive,
            Fx.GetItem(kBadBearLimits), this);
  ApplyTerm(bearType == btBearAmount, dbG.FieldByName("Bear_Amount"), TTermRange::Positive,
            Fx.GetItem(kBadBearAmount), this);
  ApplyTerm(CB2.Box->Checked(), dbG.FieldByName("Coverage"), TTermRange::Positive, Fx.GetItem(kBadCoverage),
            this);
}

// --- the service terms ---

void TListCompanyClasses::ShowService() {
  const bool record = core::HasCurrentRecord(dbServ);
  lblServiceName->setCaption(record ? NameOf(Q, "Proc_id", core::FieldAsInt(dbServ, "Proc_id"))
                                    : web::Text());
  RefreshServicePanel();
}

void TListCompanyClasses::RefreshServicePanel() {
  const bool record = core::HasCurrentRecord(dbServ);
  // The exception flag alone decides whether the panel shows; the boxes are set from the row in
  // either case, so they are right once it appears.
  PS->setVisible(record && core::FieldAsBool(dbServ, "Is_Excepted"));
  for (TTermControl* term : {&CS1, &CS2, &CS3, &CS4}) {
    SetTermChosen(*term, record && Above0(dbServ, term->Field));
  }
  serviceFields_.Refresh();
}

void TListCompanyClasses::ServiceBoxClicked(TTermControl& term) {
  const bool checked = term.Box->Checked();
  ChangeTerms(
      dbServ,
      [&] {
        dbServ.FieldByName(term.Field).Clear();
        term.Edit->setEnabled(checked);
      },
      [this] { RefreshServicePanel(); });
}

void TListCompanyClasses::ValidateServiceTerms() {
  // Each term brings its own field, range and message from BuildTermControl. The order is that of
  // the required boxes in BuildServicePanel, discount first.
  for (TTermControl* term : {&CS4, &CS1, &CS2, &CS3})
    ApplyTerm(term->Box->Checked(), dbServ.FieldByName(term->Field), term->Range, Fx.GetItem(term->Item),
              this);
}

// Flips the exception of the current service and saves it at once, without waiting for the save
// button. Terms typed in the same row and not yet saved go along with that save. The amounts are
// not cleared when the exception is taken away.
void TListCompanyClasses::ToggleExcepted() {
  if (!core::HasCurrentRecord(dbServ)) return;
  ChangeTerms(
      dbServ,
      [&] {
        lib::TField& excepted = dbServ.FieldByName("Is_Excepted");
        excepted.SetAsBoolean(!excepted.AsBoolean());
        // Posting inside the change lets ChangeTerms handle a refused save too, refreshing the
        // panel and passing the error on.
        dbServ.Post();
      },
      [this] { RefreshServicePanel(); });
  // After a successful toggle this shows or hides the terms panel, which ChangeTerms refreshes
  // only on refusal.
  RefreshServicePanel();
}

// --- copy to all groups ---

void TListCompanyClasses::CopyToAllGroupsClicked() {
  core::RequireRight({core::rights::List_Company_Classes, "Edit"}, this);
  if (!core::HasCurrentRecord(dbG)) return;
  // The copy takes the terms as saved: a pending change is checked and saved first.
  if (dbG.State() != lib::DataSetState::Browse) dbG.Post();
  // The terms are copied into a plain struct because the current row may be another one by the
  // time the question is answered.
  TGroupTerms terms;
  terms.Discount = core::FieldAsCurr(dbG, "Discount");
  terms.Bear_Percent = core::FieldAsCurr(dbG, "Bear_Percent");
  terms.Bear_Amount = core::FieldAsCurr(dbG, "Bear_Amount");
  terms.Max_Day_Bear = core::FieldAsCurr(dbG, "Max_Day_Bear");
  terms.Coverage = core::FieldAsCurr(dbG, "Coverage");
  terms.Bear_Type = static_cast<int32_t>(core::FieldAsInt(dbG, "Bear_Type"));
  const auto classId = static_cast<int32_t>(core::FieldAsInt(dbG, "Class_id"));
  const int32_t contractId = contractId_;
  // The answer comes in a later request: keep what it acts on, and find the form again then.
  web::Session& session = owner();
  const std::string formId = id();
  session.Confirm(
      web::Text{.en = Fx.GetStrE(kAskOverrideGroupTerms), .ar = Fx.GetStrA(kAskOverrideGroupTerms)},
      [&session, formId, contractId, classId, terms] {
        // The form may have been closed meanwhile, which leaves a null pointer here. The copy
        // needs only the captured values and still runs; the refresh further down is what requires
        // the form.
        auto* form = dynamic_cast<TListCompanyClasses*>(session.formById(formId));
        try {
          CopyGroupTermsToAllGroups(core::UniMainModule()->Conn.Database(), contractId, classId, terms);
        } catch (const std::exception& e) {
          core::ShowFailure(form, e, "Copy group terms");
          return;
        }
        if (!form) return;
        form->OpenListRows(form->db1, kServiceGroupsAsStoredSql);
        // Requeried only when no group edit is open, so that changes begun since the question was
        // asked are not thrown away.
        if (form->dbG.State() == lib::DataSetState::Browse) form->dbG.Requery();
        form->ShowGroup();
      });
}

}  // namespace masterdata
