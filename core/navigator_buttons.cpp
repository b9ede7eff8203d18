/*
 * Turns a speed button's name into an operation and a dataset name, then either performs the
 * operation or shows whether it is possible now. Both paths bring the name to one spelling and
 * search an ordered prefix table; what is left after removing the prefix names the dataset, which
 * the form looks up. Deletion is the one operation finished later: the record's values are kept
 * with the question, and the answer has to find the form, the dataset and the same record again.
 */
#include "core/navigator_buttons.h"

#include <utility>
#include <vector>

#include "core/data_form.h"
#include "core/messages.h"
#include "core/shared_routines.h"
#include "core/text_match.h"
#include "library/tx60_ado_dataset.h"
#include "platform/web/session.h"
#include "platform/web/speed_button.h"

namespace core {
namespace {

struct Prefix {
  std::string_view text;
  NavOperation operation;
};

// Order counts only for a name holding two prefixes, where the first listed wins. The click tests
// Edit before Add and the state table tests Add before Edit; UpdateNavButtons enables those two
// alike.
constexpr Prefix kClickOrder[] = {
    {"btn_Edit_", NavOperation::Edit},     {"btn_Add_", NavOperation::Add},
    {"btn_Cancel_", NavOperation::Cancel}, {"btn_Save_", NavOperation::Save},
    {"btn_Del_", NavOperation::Delete},    {"btnFirst_", NavOperation::First},
    {"btnPrior_", NavOperation::Prior},    {"btnNext_", NavOperation::Next},
    {"btnLast_", NavOperation::Last},
};
constexpr Prefix kStateOrder[] = {
    {"btn_Add_", NavOperation::Add},       {"btn_Edit_", NavOperation::Edit},
    {"btn_Cancel_", NavOperation::Cancel}, {"btn_Save_", NavOperation::Save},
    {"btn_Del_", NavOperation::Delete},    {"btnFirst_", NavOperation::First},
    {"btnPrior_", NavOperation::Prior},    {"btnNext_", NavOperation::Next},
    {"btnLast_", NavOperation::Last},
};

// Finds the prefix and cuts it out: "btn_Save_db1" gives Save and "db1". With no prefix found the
// operation stays None, which the callers take as "not a navigator button".
template <size_t N>
NavButtonTarget Match(const std::string& normalized, const Prefix (&order)[N]) {
  for (const auto& prefix : order) {
    if (ContainsText(normalized, prefix.text)) {
      return {prefix.operation, ReplaceText(normalized, prefix.text, "")};
    }
  }
  return {};
}

// The stored values of the current record, to find it again when a question is answered.
std::vector<db::Variant> CurrentValues(const lib::Tx60ADODataSet& dataset) {
  std::vector<db::Variant> values;
  int recNo = dataset.RecNo();
  // Without a current record the list stays empty, and FindRecordAgain refuses an empty list.
  if (recNo <= 0) return values;
  auto row = dataset.Row(recNo);
  for (int i = 0; i < dataset.FieldCount(); ++i) values.push_back(row[i]);
  return values;
}

// Compares as many fields as there are kept values, so the caller must first check that the row
// has that many.
bool RowHolds(const lib::DataSetRow& row, const std::vector<db::Variant>& values) {
  for (size_t i = 0; i < values.size(); ++i) {
    if (!(row[static_cast<int>(i)] == values[i])) return false;
  }
  return true;
}

// Moves to the record that held these values (trying its old position first); false when it is gone.
bool FindRecordAgain(lib::Tx60ADODataSet& dataset, int recNo, const std::vector<db::Variant>& values) {
  // An empty list would match the first row it met, because RowHolds would have nothing to
  // compare. A changed field count means the dataset now has another shape and the kept values no
  // longer line up with it.
  if (!dataset.Active() || values.empty() || dataset.FieldCount() != static_cast<int>(values.size()))
    return false;
  int found = 0;
  // Trying the old position first also picks the right one of several identical rows, as long as
  // it has not moved.
  if (recNo >= 1 && recNo <= dataset.RecordCount() && RowHolds(dataset.Row(recNo), values)) {
    found = recNo;
  } else {
    dataset.ForEachRow([&](const lib::DataSetRow& row) {
      // The scan visits the rows to the end, so the test on found keeps the first match.
      if (found == 0 && RowHolds(row, values)) found = row.RecNo();
    });
  }
  if (found == 0) return false;
  if (dataset.RecNo() != found) dataset.SetRecNo(found);
  // The position is read back after the move, so true means the dataset really stands on the
  // record the caller is about to delete.
  return dataset.RecNo() == found;
}

void AskAndDelete(TDataForm& form, const std::string& dataSetName, lib::Tx60ADODataSet& dataset) {
  if (dataset.RecNo() <= 0) return;
  // The question does not hold the request: keep what the answer needs, not pointers that may dangle.
  web::Session& session = form.owner();
  std::string formId = form.id();
  int recNo = dataset.RecNo();
  auto values = CurrentValues(dataset);
  session.Confirm(
      web::Text{.en = "This record will be deleted ", .ar = "سيتم حذف هذا السجل "},
      [&session, formId, dataSetName, recNo, values = std::move(values)] {
        // The form may have been closed while the question was open. The lookup by id then gives
        // no form, and the answer is dropped without a message.
        auto* answeredForm = dynamic_cast<TDataForm*>(session.formById(formId));
        lib::Tx60ADODataSet* target = answeredForm ? answeredForm->FindDataSet(dataSetName) : nullptr;
        if (!target) return;
        // The state is tested before the search, so a dataset that is being edited or inserted
        // into is not moved off its record.
        if (target->State() != lib::DataSetState::Browse || !FindRecordAgain(*target, recNo, values)) {
          ShowMsg(answeredForm, LangText("تم تعديل هذا السجل أو حذفه ، لم يتم الحذف.",
                                         "This record has been changed or removed meanwhile; "
                                         "nothing was deleted."));
          return;
        }
        target->Delete();
      },
      {});
}

}  // namespace

std::string NormalizeNavButtonName(std::string_view buttonName) {
  std::string name(buttonName);
  // "btnSave_db1" becomes "btn_Save_db1". A canonical name passes unchanged, since "btn_Save_"
  // does not contain "btnSave_".
  for (auto [from, to] : {std::pair<std::string_view, std::string_view>{"btnAdd_", "btn_Add_"},
                          {"btnSave_", "btn_Save_"},
                          {"btnEdit_", "btn_Edit_"},
                          {"btnDel_", "btn_Del_"},
                          {"btnCancel_", "btn_Cancel_"}}) {
    name = ReplaceText(name, from, to);
  }
  return name;
}

NavButtonTarget NavButtonClickTarget(std::string_view buttonName) {
  return Match(NormalizeNavButtonName(buttonName), kClickOrder);
}

NavButtonTarget NavButtonStateTarget(std::string_view buttonName) {
  std::string normalized = NormalizeNavButtonName(buttonName);
  // Only the state path asks for "_db": a button "btn_Save_Items" still works when clicked, but
  // its enabled state is left to the screen.
  if (!ContainsText(normalized, "_db")) return {};
  return Match(normalized, kStateOrder);
}

void Button_BDClick(TDataForm& Form, web::Control* Sender) {
  auto* button = dynamic_cast<web::SpeedButton*>(Sender);
  if (!button) return;
  NavButtonTarget target = NavButtonClickTarget(button->name());
  if (target.operation == NavOperation::None) return;
  lib::Tx60ADODataSet* dataset = Form.FindDataSet(target.dataSetName);
  if (!dataset) return;
  switch (target.operation) {
    case NavOperation::Add:
      dataset->Insert();
      break;
    case NavOperation::Edit:
      dataset->Edit();
      break;
    case NavOperation::Save:
      dataset->Post();
      break;
    case NavOperation::Cancel:
      dataset->Cancel();
      break;
    case NavOperation::Delete:
      // Returns once the question is put; the deletion itself happens in the answer's routine.
      AskAndDelete(Form, target.dataSetName, *dataset);
      break;
    case NavOperation::First:
      dataset->First();
      break;
    case NavOperation::Prior:
      dataset->Prior();
      break;
    case NavOperation::Next:
      dataset->Next();
      break;
    case NavOperation::Last:
      dataset->Last();
      break;
    case NavOperation::None:
      break;
  }
}

void UpdateNavButtons(TDataForm& Form) {
  for (web::Control* control : Form.components()) {
    auto* button = dynamic_cast<web::SpeedButton*>(control);
    if (!button) continue;
    NavButtonTarget target = NavButtonStateTarget(button->name());
    if (target.operation == NavOperation::None) continue;
    // Stays false when the form has no dataset of that name, which disables the button.
    bool enabled = false;
    try {
      if (lib::Tx60ADODataSet* dataset = Form.FindDataSet(target.dataSetName)) {
        auto state = dataset->State();
        bool browse = state == lib::DataSetState::Browse;
        switch (target.operation) {
          case NavOperation::Add:
          case NavOperation::Edit:
            enabled = browse;
            break;
          case NavOperation::Save:
          case NavOperation::Cancel:
            enabled = state == lib::DataSetState::Edit || state == lib::DataSetState::Insert;
            break;
          default:
            // Delete and the four movements come here; they need a record to act on.
            enabled = browse && dataset->RecordCount() > 0;
            break;
        }
      }
    } catch (...) {
      // A dataset that throws while its state is read disables its own button, and the loop goes
      // on with the others.
      enabled = false;
    }
    button->setEnabled(enabled);
  }
}

}  // namespace core
