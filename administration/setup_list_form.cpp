/*
 * Lets a permitted user maintain the program's lists and the items in them through two linked
 * datasets: DB holds the lists, DB2 the items of the list DB stands on. Moving in DB reloads DB2
 * with the new list's key. The buttons act on DB2 alone, and the checks sit in the dataset events,
 * so typing in the grid and clicking a button pass through the same rules. Starting to change one
 * dataset first posts a pending change in the other. Refusals leave through calls that do not
 * return, which stops the operation that raised the event.
 */
#include "administration/setup_list_form.h"

#include <span>
#include <string>

#include "administration/administration_records.h"
#include "administration/setup_list_seeds.h"
#include "core/data_access.h"
#include "core/dataset_grid_source.h"
#include "core/field_by_type.h"
#include "core/field_values.h"
#include "core/form_setup.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "platform/web/button.h"
#include "platform/web/db_grid.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"

namespace admin {

namespace {
// The items of the screen's message holder, by what they say.
enum SetupListItem { kListNameRequired = 3 };
}  // namespace
namespace {

// The list whose items no one deletes here, whatever their rights: its job titles are referred to elsewhere.
constexpr int kJobTitlesList = 1;

// Does not return, so a handler that calls it ends there and the steps after its check are not
// reached.
[[noreturn]] void RefuseTask(web::Form* form) {
  core::ShowMsgAndAbort(core::NoPermissionText(), form);
}

// A new record counts as being edited too, so callers post or protect it just like a changed one.
bool Editing(const lib::Tx60ADODataSet& d) {
  return d.State() == lib::DataSetState::Edit || d.State() == lib::DataSetState::Insert;
}

// The two-name rule of a list or an item: one name is enough, it stands for the other as well.
void ApplyNameRule(lib::Tx60ADODataSet& d, const lib::Tx60MsgHolder& fx, web::Form* form) {
  lib::TField& arabic = d.FieldByName("Name_a");
  lib::TField& english = d.FieldByName("Name_e");
  // Trimmed copies decide what is empty, so a name of spaces counts as missing. With Name_a blank
  // and Name_e "Driver", both end up as "Driver"; with both blank the save is refused. Past that
  // check at most one of the two copies below can run.
  const std::string a = core::FieldAsTrimmedText(&arabic);
  const std::string e = core::FieldAsTrimmedText(&english);
  if (a.empty() && e.empty()) core::ShowMsgAndAbort(fx.GetItem(kListNameRequired), form);
  if (a.empty()) arabic.SetAsString(english.AsString());
  if (e.empty()) english.SetAsString(arabic.AsString());
}

}  // namespace

TSetupList::TSetupList(web::Session& session) : core::TDataForm(session, "SetupList") {
  setCaption({.en = "Setup programs lists", .ar = "اعداد قوائم البرنامج "});
  Fx.Add(2, "سيتم حذف هذا السجل", "This record will be deleted");
  Fx.Add(kListNameRequired, "مطلوب اسم القائمة", " Lis name  required");
  Fx.Add(4, "لا يمكن حذف هذا السجل لأنه مستخدم", "This record can't be deleted because it's aleady used");
  Fx.Add(5, "هذا الحقل موجود بالفعل", "This Field alredy exist.");
  Fx.Add(6, "مطلوب اسم الفئة", "Band Name required");
  RegisterMsgHolder(Fx);

  for (auto* d : {&DB, &DB2}) {
    d->SetConnection(&core::UniMainModule()->Conn);
    d->OwnerName = "SetupList";
  }
  DB.Name = "DB";
  DB2.Name = "DB2";
  RegisterDataSet(DB);
  RegisterDataSet(DB2);

  web::Panel* header = core::AddToolbar(*this, "pnlHeader", web::Align::Top, core::ButtonKind::Push);
  btnClose = core::AddAction(*header, "btnClose", {.en = "Close", .ar = "خروج"}, [this] { Close(); });

  web::Panel* bottom = core::AddToolbar(*this, "pnlButtons", web::Align::Bottom, core::ButtonKind::Push);
  // The handler reads btnAdd through this at click time, after the assignment, so Button_BDClick
  // gets the finished button to compare with.
  btnAdd =
      core::AddAction(*bottom, "btnAdd", {.en = "Add", .ar = "إضافة"}, [this] { Button_BDClick(btnAdd); });
  btnDel =
      core::AddAction(*bottom, "btnDel", {.en = "Delete", .ar = "حذف"}, [this] { Button_BDClick(btnDel); });
  btnSave =
      core::AddAction(*bottom, "btnSave", {.en = "Save", .ar = "حفظ"}, [this] { Button_BDClick(btnSave); });
  btnCancel = core::AddAction(*bottom, "btnCancel", {.en = "Cancel", .ar = "إلغاء"},
                              [this] { Button_BDClick(btnCancel); });

  lists_ = std::make_unique<core::DataSetGridSource>(DB);
  G = add<web::DbGrid>("G", lists_.get());
  G->setAlign(web::Align::Left);
  G->setReadOnly(true);
  G->addColumn("List_Id", {.en = "#", .ar = "#"}, 40).visible = false;
  G->addColumn("Name_a", {.en = "Arabic name", .ar = "الاسم عربى"}, 160);
  G->addColumn("Name_e", {.en = "English Name", .ar = "الاسم انجليزى"}, 160);

  items_ = std::make_unique<core::DataSetGridSource>(DB2);
  G2 = add<web::DbGrid>("G2", items_.get());
  G2->setAlign(web::Align::Client);
  G2->setReadOnly(false);
  // Users cannot type the number: DB2NewRecord proposes it and DB2BeforePost settles it.
  G2->addColumn("Item_Id", {.en = "#", .ar = "#"}, 50).readOnly = true;
  G2->addColumn("Name_a", {.en = "Arabic Name", .ar = "الاسم عربى"}, 200);
  G2->addColumn("Name_e", {.en = "English Name", .ar = "الاسم انجليزى"}, 200);

  // The handlers are attached before InitSetupList opens DB, so events raised by that opening
  // already reach them.
  DB.BeforeInsert = [this](lib::Tx60ADODataSet&) { changeDB1Controls(); };
  DB.BeforeEdit = [this](lib::Tx60ADODataSet&) { changeDB1Controls(); };
  DB.BeforePost = [this](lib::Tx60ADODataSet&) { dbBeforePost(); };
  // Moving to another list reloads the items: an item being edited is saved first, and when it cannot be
  // saved (its message says why) the move is refused, so nothing typed is thrown away.
  DB.BeforeScroll = [this](lib::Tx60ADODataSet&) {
    if (DB2.Active() && Editing(DB2)) DB2.Post();
  };
  DB.AfterScroll = [this](lib::Tx60ADODataSet&) { dbAfterScroll(); };

  DB2.BeforeInsert = [this](lib::Tx60ADODataSet&) { changeDB2Controls(); };
  DB2.BeforeEdit = [this](lib::Tx60ADODataSet&) { changeDB2Controls(); };
  DB2.OnNewRecord = [this](lib::Tx60ADODataSet&) { DB2NewRecord(); };
  DB2.BeforePost = [this](lib::Tx60ADODataSet&) { DB2BeforePost(); };
  DB2.BeforeDelete = [this](lib::Tx60ADODataSet&) { DB2BeforeDelete(); };
  // The buttons depend on DB2's state, which can change from the grid as well as from a button, so
  // each of these events recomputes them.
  for (auto* e : {&DB2.AfterInsert, &DB2.AfterEdit, &DB2.AfterPost, &DB2.AfterCancel, &DB2.AfterDelete,
                  &DB2.AfterScroll, &DB2.AfterOpen, &DB2.AfterClose})
    *e = [this](lib::Tx60ADODataSet&) { UpdateListButtons(); };

  core::SetupForm(*this);
  core::TUniMainModule* module = core::UniMainModule();
  // With no module or a User_id of 0, nothing is seeded or opened. DB2 then stays closed and the
  // UpdateListButtons call below disables all four item buttons.
  if (module && module->UserInfo.User_id != 0) {
    InitSetupList();
  } else {
    // Nobody is logged in: the form closes as soon as it is shown.
    OnShow.connect([this] { Close(); });
  }
  UpdateListButtons();
}

TSetupList::~TSetupList() {
  // The grids were given raw pointers to lists_ and items_, which are released after this body, so
  // they must let go of them first.
  G->setSource(nullptr);
  G2->setSource(nullptr);
}

void TSetupList::InitSetupList() {
  lib::Tx11AdoConnection& conn = core::UniMainModule()->Conn;
  try {
    // Seeding comes before DB is opened, so the first load already includes what it added.
    TSetupListSeedResult seeded = SeedSetupLists(conn);
    if (!seeded.ok) core::ShowFailure(this, db::Error(seeded.error), "Seed");
    for (auto* d : {&DB, &DB2}) {
      // The name fields are added while the datasets are still closed, and only when absent, so a
      // field is not defined twice.
      if (!d->FindField("Name_a")) {
        core::AddFieldByType(*d, "", "Name_a", "TWideStringField", "", 50);
        core::AddFieldByType(*d, "", "Name_e", "TWideStringField", "", 50);
      }
    }
    DB.CommandText = kSetupListsSql;
    DB.Open();
    UpdateListButtons();
  } catch (const std::exception& e) {
    core::ShowFailure(this, e, name());
  }
}

// Returns 0 when there is no current list, whether DB is closed, empty or not on a record.
int TSetupList::SelectedListId() const {
  if (!DB.Active() || DB.IsEmpty() || DB.RecNo() == 0) return 0;
  return static_cast<int>(core::FieldAsInt(DB, "List_Id"));
}

// Add and Delete are enabled only while DB2 is open and not being edited, Save and Cancel only
// while it is. The two pairs are thus never enabled together, and a closed DB2 disables both.
void TSetupList::UpdateListButtons() {
  const bool open = DB2.Active();
  const bool editing = open && Editing(DB2);
  btnAdd->setEnabled(open && !editing);
  btnDel->setEnabled(open && !editing);
  btnSave->setEnabled(editing);
  btnCancel->setEnabled(editing);
}

// Posting runs dbBeforePost, so a list without any name is refused here and the item change that
// called this does not start.
void TSetupList::PostListNames() {
  if (DB.Active() && Editing(DB)) DB.Post();
}

// Both rights are required whether a list is being added or edited. The pending item is posted
// only after that check, and goes through DB2BeforePost on its way.
void TSetupList::changeDB1Controls() {
  if (!core::CheckPermission(core::rights::Setup_list_Form, "Edit") ||
      !core::CheckPermission(core::rights::Setup_list_Form, "Add"))
    RefuseTask(this);
  if (DB2.Active() && Editing(DB2)) DB2.Post();
}

void TSetupList::dbBeforePost() {
  ApplyNameRule(DB, Fx, this);
}

void TSetupList::dbAfterScroll() {
  if (!DB.Active() || DB.IsEmpty() || DB.RecNo() == 0) return;
  G->setVisible(false);
  // The items are closed before the command and its parameter change, then read again for the new
  // list. A pending item has already been posted by DB's BeforeScroll.
  DB2.Close();
  DB2.CommandText = kSetupListItemsSql;
  DB2.Parameters = {db::Variant(SelectedListId())};
  DB2.Open();
  G->setVisible(true);
  UpdateListButtons();
}

void TSetupList::changeDB2Controls() {
  // Editing an item needs both rights: the list's items are added and changed in one grid.
  if (!core::CheckPermission(core::rights::Setup_list_Form, "Edit") ||
      !core::CheckPermission(core::rights::Setup_list_Form, "Add"))
    RefuseTask(this);
  PostListNames();
}

void TSetupList::DB2NewRecord() {
  const int list = SelectedListId();
  // Numbers are counted within a list, so the new item carries its List_Id and the same value
  // limits the GetNextID search.
  DB2.FieldByName("List_Id").SetAsInteger(list);
  DB2.FieldByName("Name_a").SetAsString("");
  DB2.FieldByName("Name_e").SetAsString("");
  // Shown while the item is typed; the number is taken again under the key lock when it is saved.
  DB2.FieldByName("Item_Id").SetAsVariant(core::GetNextID("Lists", "Item_Id", "List_Id=?", db::Row{list}));
}

void TSetupList::DB2BeforePost() {
  // Names are checked before a number is taken, so a refused save does not ask for one.
  ApplyNameRule(DB2, Fx, this);
  // An edited item keeps its Item_Id; only a new one is numbered here, and the result may differ
  // from the number shown while typing.
  if (DB2.State() == lib::DataSetState::Insert) {
    // Two sessions adding to the same list at once must not get the same number.
    const db::Variant list = DB2.FieldByName("List_Id").Value();
    DB2.FieldByName("Item_Id").SetAsVariant(core::GetNextID("Lists", "Item_Id", "List_Id=?", db::Row{list}));
  }
}

void TSetupList::DB2BeforeDelete() {
  // This runs at the deletion itself, so the right is tested again after the user's answer, and
  // items of list 1 are refused even to users who hold it.
  if (SelectedListId() == kJobTitlesList || !core::CheckPermission(core::rights::Setup_list_Form, "Delete"))
    RefuseTask(this);
}

void TSetupList::Button_BDClick(web::Button* sender) {
  if (!DB2.Active()) return;
  if (sender == btnSave) {
    // A refusal in DB2BeforePost leaves this method at once, so the item stays in editing with
    // what was typed.
    DB2.Post();
  } else if (sender == btnCancel) {
    DB2.Cancel();
  } else if (sender == btnAdd) {
    DB2.Append();
  } else if (sender == btnDel) {
    DeleteItem();
  }
  UpdateListButtons();
}

void TSetupList::DeleteItem() {
  if (!core::CheckPermission(core::rights::Setup_list_Form, "Delete")) RefuseTask(this);
  if (DB2.IsEmpty() || DB2.RecNo() == 0) return;
  // The item is captured now: the answer comes later, and the grid may have moved by then.
  const db::Variant list = DB2.FieldByName("List_Id").Value();
  const db::Variant item = DB2.FieldByName("Item_Id").Value();
  // Confirm takes the rest as a callback, so DB2 may have been closed or reloaded when it runs.
  // Item 3 can exist in several lists, so the search uses List_Id and Item_Id together; if the
  // pair is not found, nothing is deleted.
  owner().Confirm({.en = "Delete this record", .ar = "حذف هذا السجل "}, [this, list, item] {
    if (!DB2.Active()) return;
    const db::Variant key[] = {list, item};
    if (!DB2.Locate("List_Id;Item_Id", std::span<const db::Variant>(key))) {
      core::ShowMsg(this, core::LangText("لم يعد هذا السجل موجودا", "This record no longer exists."));
      return;
    }
    DB2.Delete();
    UpdateListButtons();
  });
}

// The Open right is tested before the form is requested, so a refused call does not reach the
// constructor and its seeding.
void OpenSetupList() {
  if (!core::CheckPermission(core::rights::Setup_list_Form, "Open")) return;
  web::CurrentSession().get<TSetupList>().ShowModal();
}

}  // namespace admin
