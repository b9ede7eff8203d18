/*
 * Runs the common life of an editable list: rows load at the first show, and the events of each
 * dataset given to AddList lead to the rights, in-use, naming and numbering rules before or after
 * the screen's own hooks. The verdict on whether the current row is in use is kept per dataset and
 * read by the toolbar, so it has to be refreshed before the buttons are. AddList comes first in a
 * screen's constructor, because the button names and the layout helpers take the dataset's name
 * and rules from it.
 */
#include "core/kit/list_form.h"

#include <stdexcept>

#include "core/data_access.h"
#include "core/dataset_grid_source.h"
#include "core/field_values.h"
#include "core/form_setup.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/navigator_buttons.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "library/tx60_ado_dataset.h"
#include "platform/web/db_grid.h"
#include "platform/web/panel.h"
#include "platform/web/required_boxes.h"
#include "platform/web/session.h"
#include "platform/web/speed_button.h"

namespace core {

// What AddList keeps for one dataset. The event handlers hold a plain pointer to it, so it lives
// on the heap, where growth of lists_ does not move it.
struct TListForm::ListEntry {
  lib::Tx60ADODataSet* ds = nullptr;
  TListRules rules;
  // The last verdict, not a live one: another session can change it, which is why a delete counts
  // again.
  bool inUse = false;
};

// RecNo is above 0 only on a real row, so an open but empty dataset gives false, as does one in
// insert or edit.
bool HasCurrentRow(const lib::Tx60ADODataSet& ds) {
  return ds.Active() && ds.State() == lib::DataSetState::Browse && ds.RecNo() > 0;
}

TListForm::TListForm(web::Session& session, std::string formName, web::Text caption)
    : core::TDataForm(session, formName), Fx("Fx", formName) {
  setCaption(std::move(caption));
  RegisterMsgHolder(Fx);
  // The standard set-up and the loading wait for the first show: by then the screen has built its
  // controls, and a session nobody is logged in to never reads a row.
  OnShow.connect([this] { FirstShow(); });
}

TListForm::~TListForm() {
  // The grids point at sources owned by sources_, which is destroyed once this body ends.
  // Detaching them first leaves no grid with a dangling source.
  for (web::DbGrid* grid : grids_) grid->setSource(nullptr);
}

// Runs on every show. The login test comes before setUp_ is set, so a form closed for want of a
// user can still be set up by a later show.
void TListForm::FirstShow() {
  if (!Showing()) return;
  const core::TUniMainModule* module = core::UniMainModule();
  if (!module || module->UserInfo.User_id == 0) {
    Close();
    return;
  }
  if (setUp_) return;
  setUp_ = true;
  core::SetupForm(*this);
  OpenListData();
  // Needed even though AfterOpen updates the toolbar: when a load fails, that event may not have
  // run.
  SetToolbarState();
}

// ds is kept by address and its handlers capture this form, so both must stay in place while the
// dataset is in use. A second call for the same ds would add an entry that the lookups by address
// do not reach.
void TListForm::AddList(lib::Tx60ADODataSet& ds, std::string name, TListRules rules) {
  if (rules.ScreenKey.empty())
    throw std::logic_error(this->name() + "." + name + ": a list needs its screen key");
  auto entry = std::make_unique<ListEntry>();
  entry->ds = &ds;
  entry->rules = std::move(rules);
  ListEntry* e = entry.get();
  lists_.push_back(std::move(entry));

  // The name ties the dataset to its buttons: "db" gives btn_Save_db and btn_Del_db, and
  // SetToolbarState goes back from the button's name to the dataset.
  ds.Name = std::move(name);
  ds.OwnerName = this->name();
  ds._ConfirmDel = false;  // the navigator asks before a delete
  if (core::TUniMainModule* module = core::UniMainModule()) ds.SetConnection(&module->Conn);
  RegisterDataSet(ds);

  // The right is checked before the hook, so a screen's own preparation does not run for a user
  // who is refused.
  ds.BeforeInsert = [this, e](lib::Tx60ADODataSet& d) {
    CheckRight(*e, "Add");
    BeforeInsertRow(d);
  };
  ds.BeforeEdit = [this, e](lib::Tx60ADODataSet& d) {
    CheckRight(*e, "Edit");
    BeforeEditRow(d);
  };
  ds.BeforeDelete = [this, e](lib::Tx60ADODataSet& d) {
    CheckRight(*e, "Delete");
    // Counted again now: a row that came into use since it was shown must not be deleted.
    RefreshInUse(*e);
    if (e->inUse) {
      // The fresh count may differ from what the toolbar shows, so Delete is disabled before the
      // message ends the operation.
      SetToolbarState();
      core::ShowMsgAndAbort(
          e->rules.InUseItem > 0
              ? Fx.GetItem(e->rules.InUseItem)
              : core::LangText("لايمكن إلغاءأو تعديل هذا السجل لأنه مستخدم في البيانات الأخرى.",
                               "Can't delete or edit this record because it is already deployed."),
          this);
    }
    BeforeDeleteRow(d);
  };
  ds.OnNewRecord = [this](lib::Tx60ADODataSet& d) { NewRow(d); };
  ds.BeforePost = [this](lib::Tx60ADODataSet& d) { BeforePostRow(d); };

  // The count comes first because SetToolbarState reads only the stored verdict. The handlers
  // below that use this lambda run it before their hook, so a hook finds the verdict up to date.
  auto refresh = [this, e] {
    RefreshInUse(*e);
    SetToolbarState();
  };
  ds.AfterOpen = [refresh](lib::Tx60ADODataSet&) { refresh(); };
  // Starting an insert or edit changes only the buttons; the stored verdict waits for the post or
  // cancel to be taken again.
  ds.AfterInsert = [this](lib::Tx60ADODataSet&) { SetToolbarState(); };
  ds.AfterEdit = [this](lib::Tx60ADODataSet&) { SetToolbarState(); };
  ds.AfterPost = [this, refresh](lib::Tx60ADODataSet& d) {
    refresh();
    AfterPostRow(d);
  };
  ds.AfterCancel = [this, refresh](lib::Tx60ADODataSet& d) {
    refresh();
    AfterCancelRow(d);
  };
  ds.AfterDelete = [this, refresh](lib::Tx60ADODataSet& d) {
    refresh();
    AfterDeleteRow(d);
  };
  // Each move to another row can cost one count query per dependent table, so a long InUse list
  // slows scrolling.
  ds.AfterScroll = [this, refresh](lib::Tx60ADODataSet& d) {
    refresh();
    AfterScrollRow(d);
  };
}

// No entry is made in lists_, so RulesOf throws for such a dataset and CurrentRowInUse answers
// false.
void TListForm::AddLookupList(lib::Tx60ADODataSet& ds, std::string name) {
  ds.Name = std::move(name);
  ds.OwnerName = this->name();
  ds.ReadOnly = true;
  if (core::TUniMainModule* module = core::UniMainModule()) ds.SetConnection(&module->Conn);
  RegisterDataSet(ds);
}

// Matches by address, not by name. A miss is a programming error and throws, unlike in
// CurrentRowInUse, which the toolbar may ask about any registered dataset.
TListForm::ListEntry& TListForm::EntryOf(const lib::Tx60ADODataSet& ds) const {
  for (const auto& entry : lists_) {
    if (entry->ds == &ds) return *entry;
  }
  throw std::logic_error(name() + "." + ds.Name + " was not declared with AddList");
}

const TListRules& TListForm::RulesOf(const lib::Tx60ADODataSet& ds) const {
  return EntryOf(ds).rules;
}

bool TListForm::CurrentRowInUse(const lib::Tx60ADODataSet& ds) const {
  for (const auto& entry : lists_) {
    if (entry->ds == &ds) return entry->inUse;
  }
  return false;
}

void TListForm::CheckRight(const ListEntry& entry, const char* operation) {
  core::RequireRight({entry.rules.ScreenKey, operation});
}

bool TListForm::OpenListRows(lib::Tx60ADODataSet& ds, std::string_view sql, core::SqlParams params) {
  try {
    // Closed before the statement and its values are replaced, so that Open runs the new query
    // rather than keeping the old rows.
    ds.Close();
    ds.CommandText = std::string(sql);
    ds.Parameters.assign(params.begin(), params.end());
    ds.Open();
    return true;
  } catch (const std::exception& e) {
    core::ShowOpenError(this, name(), e, sql);
    return false;
  }
}

// --- toolbar and in-use rule ---

void TListForm::SetToolbarState() {
  // The order matters: this sets the buttons from the dataset states, and the loop then only takes
  // Delete away. The other way round, a Delete disabled for a row in use could be enabled again.
  core::UpdateNavButtons(*this);
  for (web::Control* control : components()) {
    auto* button = dynamic_cast<web::SpeedButton*>(control);
    if (!button) continue;
    core::NavButtonTarget target = core::NavButtonStateTarget(button->name());
    if (target.operation != core::NavOperation::Delete) continue;
    // Null when the button's name leads to no registered dataset; such a button keeps the state it
    // was given above.
    lib::Tx60ADODataSet* ds = FindDataSet(target.dataSetName);
    if (ds && CurrentRowInUse(*ds)) button->setEnabled(false);
  }
}

void TListForm::RefreshInUse(ListEntry& entry) {
  // With no current row the verdict is false and RowInUse, with its queries, is not called.
  entry.inUse = HasCurrentRow(*entry.ds) && RowInUse(*entry.ds);
}

// For key 5 and the dependent column Doctors.National_id, it counts the rows of Doctors where
// National_id = 5. The first table with a match settles it, so placing the likeliest table first
// saves queries. An override replaces this count for both the toolbar and the delete.
bool TListForm::RowInUse(lib::Tx60ADODataSet& ds) {
  const TListRules& rules = RulesOf(ds);
  if (rules.KeyField.empty() || !HasCurrentRow(ds)) return false;
  const db::Variant key = ds.FieldByName(rules.KeyField).Value();
  if (key.IsEmptyOrNull()) return false;
  const db::Variant values[] = {key};
  for (const TDependentColumn& dependent : rules.InUse) {
    if (core::DCount(dependent.Table, dependent.Column + " = ?", values) > 0) return true;
  }
  return false;
}

// --- rows ---

void TListForm::NewRow(lib::Tx60ADODataSet& ds) {
  const TListRules& rules = RulesOf(ds);
  // 0 marks the row as not yet numbered: AssignNewKey replaces it on save, and RefuseTakenKey does
  // not look it up.
  if (!rules.KeyField.empty()) ds.FieldByName(rules.KeyField).SetAsInteger(0);
}

void TListForm::BeforePostRow(lib::Tx60ADODataSet& ds) {
  SaveRule(ds);
}

void TListForm::SaveRule(lib::Tx60ADODataSet& ds) {
  // Names are checked first so that a refused save takes no number and no key lock. FillBlankName
  // relies on the same check: by then at least one declared name has text to copy.
  RequireNames(ds);
  AssignNewKey(ds);
  FillBlankName(ds);
}

void TListForm::RequireNames(lib::Tx60ADODataSet& ds) {
  const TListRules& rules = RulesOf(ds);
  if (rules.NameA.empty() && rules.NameE.empty()) return;
  // A name column that is not declared counts as blank, so a list with a single name column must
  // have that one filled.
  const bool blankA = rules.NameA.empty() || core::FieldAsTrimmedText(ds, rules.NameA).empty();
  const bool blankE = rules.NameE.empty() || core::FieldAsTrimmedText(ds, rules.NameE).empty();
  if (blankA && blankE) core::ShowMsgAndAbort(Fx.GetItem(rules.NamesItem), this);
}

void TListForm::RequireNameBoxes(lib::Tx60ADODataSet& ds, const std::vector<web::Control*>& boxes) {
  web::RequireOneOf(boxes, Fx.GetText(RulesOf(ds).NamesItem), SaveButtonName(ds));
}

std::string TListForm::SaveButtonName(const lib::Tx60ADODataSet& ds) {
  return "btn_Save_" + ds.Name;
}

void TListForm::AssignNewKey(lib::Tx60ADODataSet& ds) {
  const TListRules& rules = RulesOf(ds);
  if (rules.KeyField.empty()) return;
  lib::TField& key = ds.FieldByName(rules.KeyField);
  // A key of 12 is kept as entered, while null, blank, 0 and -1 go on to be numbered. The text is
  // tested before it is read as a number.
  if (!key.IsNull() && !core::FieldAsTrimmedText(&key).empty() && key.AsInteger() > 0) return;
  // Left empty without a KeyScope, so the next number is sought over the whole table.
  core::TSqlCriteria scope;
  if (rules.KeyScope) scope = rules.KeyScope(ds);
  // Called from the save, inside the transaction that writes the row: the key lock holds until it is in.
  core::TakeNextID(key, rules.Table, scope.Text, scope.Params, this);
}

// With Name_a blank and Name_e "Egypt", both end up as "Egypt". Text made only of spaces counts as
// blank and is overwritten; a list with one name column is left alone.
void TListForm::FillBlankName(lib::Tx60ADODataSet& ds) {
  const TListRules& rules = RulesOf(ds);
  if (rules.NameA.empty() || rules.NameE.empty()) return;
  lib::TField& a = ds.FieldByName(rules.NameA);
  lib::TField& e = ds.FieldByName(rules.NameE);
  if (core::FieldAsTrimmedText(&a).empty()) {
    a.SetAsString(e.AsString());
  } else if (core::FieldAsTrimmedText(&e).empty()) {
    e.SetAsString(a.AsString());
  }
}

bool TListForm::KeyChanged(lib::Tx60ADODataSet& ds) const {
  const TListRules& rules = RulesOf(ds);
  if (rules.KeyField.empty()) return false;
  // A new row has no earlier key to compare with, so it is taken as changed.
  if (ds.State() == lib::DataSetState::Insert) return true;
  const lib::TField& key = ds.FieldByName(rules.KeyField);
  return !(key.Value() == key.OldValue());
}

void TListForm::RefuseTakenKey(lib::Tx60ADODataSet& ds, int item) {
  // Without this test, a row edited with its key still 7 would find itself in the table and be
  // refused. Changing 7 to 9 is refused only if the table already has a 9.
  if (!KeyChanged(ds)) return;
  const TListRules& rules = RulesOf(ds);
  const lib::TField& key = ds.FieldByName(rules.KeyField);
  if (key.IsNull() || key.AsInteger() <= 0) return;  // still to be numbered
  const db::Variant values[] = {key.Value()};
  if (core::DCount(rules.Table, rules.KeyField + " = ?", values) > 0)
    core::ShowMsgAndAbort(Fx.GetItem(item), this);
}

// --- layout ---

web::DbGrid* TListForm::AddListGrid(web::Control& parent, std::string gridName, lib::Tx60ADODataSet& ds,
                                    bool editable) {
  // The grid takes a plain pointer to its source, so the source is made first and held on the
  // heap, where later grids added to sources_ do not move it.
  sources_.push_back(std::make_unique<core::DataSetGridSource>(ds));
  auto* grid = parent.add<web::DbGrid>(std::move(gridName), sources_.back().get());
  grid->setAlign(web::Align::Client);
  grid->setReadOnly(!editable);
  grids_.push_back(grid);
  return grid;
}

web::Panel* TListForm::AddToolbar(web::Control& parent, std::string name) {
  return core::AddToolbar(parent, std::move(name), web::Align::Right);
}

void TListForm::AddNavigatorButtons(web::Control& bar, lib::Tx60ADODataSet& ds) {
  struct Kind {
    const char* prefix;
    web::Text caption;
  };
  const Kind kinds[] = {{"btn_Save_", {.en = "Save", .ar = "تخزين"}},
                        {"btn_Cancel_", {.en = "Cancel", .ar = "إهمال"}},
                        {"btn_Add_", {.en = "Add", .ar = "إضافة"}},
                        {"btn_Del_", {.en = "Delete", .ar = "إلغاء"}}};
  // The names are built from ds.Name, so AddList must have run before; with "db" the last one is
  // btn_Del_db.
  for (const Kind& kind : kinds) AddNavigatorButton(bar, kind.prefix + ds.Name, kind.caption);
}

web::SpeedButton* TListForm::AddNavigatorButton(web::Control& bar, std::string name, web::Text caption,
                                                std::string key) {
  return AddNavigatorAction(*this, bar, std::move(name), std::move(caption), std::move(key),
                            [this] { SetToolbarState(); });
}

// Both are flat toolbar buttons (AddAction's default kind).
web::SpeedButton* TListForm::AddRefreshButton(web::Control& bar) {
  return static_cast<web::SpeedButton*>(AddAction(bar, {.Name = "btnRefresh",
                                                        .Caption = {.en = "Refresh", .ar = "تحديث"},
                                                        .OnClick = [this] { OpenListData(); }}));
}

web::SpeedButton* TListForm::AddCloseButton(web::Control& bar) {
  return static_cast<web::SpeedButton*>(AddAction(
      bar, {.Name = "btnClose", .Caption = {.en = "Close", .ar = "خروج"}, .OnClick = [this] { Close(); }}));
}

web::Panel* TListForm::AddListToolbar(web::Control& parent, lib::Tx60ADODataSet& ds) {
  web::Panel* bar = AddToolbar(parent);
  AddNavigatorButtons(*bar, ds);
  AddRefreshButton(*bar)->setVisible(false);
  AddCloseButton(*bar);
  return bar;
}

web::DbGrid* TListForm::BuildSimpleList(lib::Tx60ADODataSet& ds) {
  // Throws unless ds was declared with AddList. The columns below use KeyField, NameA and NameE as
  // they are, so this layout is for lists that declare all three.
  const TListRules& rules = RulesOf(ds);
  AddListToolbar(*this, ds);
  web::DbGrid* grid = AddListGrid(*this, "G", ds);
  // Read-only because the save gives the number; a user does not type it in this layout.
  grid->addColumn(rules.KeyField, {.en = "#", .ar = "#"}, 60).readOnly = true;
  grid->addColumn(rules.NameA, {.en = "Arabic Name", .ar = "الاسم عربى"}, 220);
  grid->addColumn(rules.NameE, {.en = "English Name", .ar = "الاسم انجليزى"}, 220);
  return grid;
}

}  // namespace core
