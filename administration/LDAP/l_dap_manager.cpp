/*
 * Runs the dialog that takes accounts from the directory to an import list and from there into a
 * group of the system. Connecting fills the account tree directly, or fills the group grid, where
 * a double click puts a group's members into the tree. Selecting a node loads the account's
 * details, the two add boxes put entries on the import list, and ImportInto hands that list to
 * ImportDirectoryUsers. Directory calls go through client_, while domain_ supplies the part after
 * "@" in the entries. The group box and groupIds_ are filled together and share their indexes.
 */
#include "administration/LDAP/l_dap_manager.h"

#include <algorithm>

#include "administration/LDAP/directory_config.h"
#include "administration/LDAP/import_directory_users.h"
#include "administration/admin_rights.h"
#include "administration/administration_records.h"
#include "administration/group_details.h"
#include "core/form_setup.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "platform/db/ascii_text.h"
#include "platform/db/connection.h"
#include "platform/directory/directory_client.h"
#include "platform/web/button.h"
#include "platform/web/check_box.h"
#include "platform/web/combo_box.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/panel.h"
#include "platform/web/radio_group.h"
#include "platform/web/session.h"
#include "platform/web/silent_abort.h"
#include "platform/web/tree_view.h"

namespace admin {

std::string GroupTypeText(int type) {
  if (type == 2) return "Global Group";
  if (type == 4) return "Local Group";
  return "Unknown";
}

// Builds the controls and connects their events first, then creates client_ from the program's
// settings and fills the group box last. The handlers use client_ without a null check, so it has
// to exist before an event can reach them.
TfrmLDapManager::TfrmLDapManager(web::Session& session) : web::Form(session, "TfrmLDapManager") {
  setCaption({.en = "Choose Domain", .ar = "اختيار النطاق"});
  auto* conn = add<web::FieldGrid>("tbConnection", 2);
  conn->setAlign(web::Align::Top);
  edtDomain = conn->addField<web::Edit>({.en = "Domain", .ar = "النطاق"}, "edtDomain");
  rgShow = conn->addField<web::RadioGroup>(
      {.en = "Show", .ar = "عرض"}, "rgShow", web::Text{},
      std::vector<web::Text>{{.en = "Show All Users ", .ar = "عرض كل المستخدمين"},
                             {.en = "Show user according to group", .ar = "عرض المستخدمين حسب المجموعة"}});
  rgShow->setItemIndex(0);
  chbUseOpenObject = conn->addWide<web::CheckBox>(
      {}, "chbUseOpenObject", web::Text{.en = "Connect using a different user", .ar = "الاتصال بمستخدم آخر"});
  edtNewUser = conn->addField<web::Edit>({.en = "User Name", .ar = "اسم المستخدم"}, "edtNewUser");
  edtPassword = conn->addField<web::Edit>({.en = "Password", .ar = "كلمة المرور"}, "edtPassword",
                                          web::EditKind::Password);
  btnOk = conn->add<web::Button>("btnOk", web::Text{.en = "Connect", .ar = "اتصال"});
  btnOk->OnClick.connect([this](web::Button*) { btnOkClick(); });
  lblmsg = conn->add<web::Label>("lblmsg");

  // The grid shows Name and Type only. The source's third field, Dn, gets no column but stays in
  // the row for ShowGroupMembers.
  lbGroups = add<web::DbGrid>("lbGroups", &groups);
  lbGroups->setAlign(web::Align::Left);
  lbGroups->setReadOnly(true);
  lbGroups->addColumn("Name", {.en = "Group", .ar = "المجموعة"}, 160);
  lbGroups->addColumn("Type", {.en = "Type", .ar = "النوع"}, 110);
  lbGroups->OnDblClick.connect([this](web::DbGrid*) { ShowGroupMembers(); });
  // Hidden until btnOkClick lists groups, because the first choice of rgShow lists accounts
  // without them.
  lbGroups->setVisible(false);
  trUser = add<web::TreeView>("trUser");
  trUser->setAlign(web::Align::Left);
  trUser->OnChange.connect([this](web::TreeView*) { trUserChange(); });

  auto* details = add<web::FieldGrid>("pnlDetails", 1);
  details->setAlign(web::Align::Client);
  edtUserName = details->addField<web::Edit>({.en = "User Name", .ar = "اسم المستخدم"}, "edtUserName");
  edtFullName = details->addField<web::Edit>({.en = "Full Name", .ar = "الاسم الكامل"}, "edtFullName");
  edtDescription = details->addField<web::Edit>({.en = "Description", .ar = "الوصف"}, "edtDescription");
  for (auto* e : {edtUserName, edtFullName, edtDescription}) e->setReadOnly(true);
  chbAcctDisabled = details->add<web::CheckBox>("chbAcctDisabled",
                                                web::Text{.en = "Account disabled", .ar = "الحساب معطل"});
  chbAcctLockedOut = details->add<web::CheckBox>("chbAcctLockedOut",
                                                 web::Text{.en = "Account locked out", .ar = "الحساب مقفل"});
  chbAcctDisabled->setReadOnly(true);
  chbAcctLockedOut->setReadOnly(true);
  lbUsersGroups = details->addField<web::Label>({.en = "Groups", .ar = "المجموعات"}, "lbUsersGroups");
  chAddOne = details->add<web::CheckBox>("chAddOne", web::Text{.en = "Add User ", .ar = "إضافة المستخدم"});
  chAddOne->OnChange.connect([this](web::CheckBox*) { chAddOneClick(); });
  chAddAll =
      details->add<web::CheckBox>("chAddAll", web::Text{.en = "Add All Users", .ar = "إضافة كل المستخدمين"});
  chAddAll->OnChange.connect([this](web::CheckBox*) { chAddAllClick(); });
  chList =
      details->addWide<web::DbGrid>({.en = "Import list", .ar = "قائمة الاستيراد"}, "chList", &importList);
  chList->setReadOnly(true);
  chList->addColumn("Entry", {.en = "User", .ar = "المستخدم"}, 240);
  cmbGroups = details->addField<web::ComboBox>({.en = "Group", .ar = "المجموعة"}, "cmbGroups");

  // The bar keeps the plain look it has always had at the foot of the dialog.
  web::Panel* buttons = core::AddToolbar(*this, "pnlButtons", web::Align::Bottom, core::ButtonKind::Push);
  buttons->setStyle(web::Panel::Style::Plain);
  btn_Delete =
      core::AddAction(*buttons, "btn_Delete", {.en = "Delete", .ar = "حذف"}, [this] { btn_DeleteClick(); });
  btn_Add_Group = core::AddAction(
      *buttons, "btn_Add_Group", {.en = "Add to new  Group", .ar = "إضافة لمجموعة جديدة"}, [this] {
        // Both rights are asked for before the group form opens, since this path creates a group
        // and then adds users to it. ImportInto checks CanAddUser once more.
        RequireAdminRight(CurrentAdminRights().CanAddUser && CurrentAdminRights().CanAddGroup, this);
        OpenGroupDetailsWithCallback(
            [this](TGroupDetails& form, int result) {
              // Leaving the group form with another result imports nothing, and the import list
              // stays as it was.
              if (result == web::mrOk) ImportInto(form.GroupId());
            },
            0);
      });
  btn_Add_ExistingGr = core::AddAction(
      *buttons, "btn_Add_ExistingGr", {.en = "Add to Existing Group", .ar = "إضافة لمجموعة موجودة"}, [this] {
        int i = cmbGroups->ItemIndex();
        // Covers both no selection (a negative index) and an index beyond groupIds_, so the access
        // below stays in range.
        if (i < 0 || i >= static_cast<int>(groupIds_.size()))
          core::ShowMsgAndAbort(core::LangText("اسم المجموعة", "Group Name"), this);
        ImportInto(groupIds_[i]);
      });
  btn_Close =
      core::AddAction(*buttons, "btn_Close", {.en = "Close", .ar = "إغلاق"}, [this] { Close(web::mrOk); });

  directory::DirectorySettings settings = ProgramDirectorySettings();
  // Has to be copied before settings is moved into the client two lines further down.
  domain_ = settings.domain;
  edtDomain->setText(domain_);
  client_ = std::make_unique<directory::DirectoryClient>(std::move(settings));
  core::SetupForm(*this);
  LoadSystemGroups();
}

// The sources groups and importList are members of this class and are destroyed before the
// web::Form base. The grids are therefore detached here, so that they do not keep pointers to
// sources that are gone.
TfrmLDapManager::~TfrmLDapManager() {
  lbGroups->setSource(nullptr);
  chList->setSource(nullptr);
}

// Rebuilds groupIds_ and the box's items in the same order, so the item at index i belongs to
// groupIds_[i]. Without a connected database both end up empty. It runs at construction and again
// after an import, when a new group may have been added.
void TfrmLDapManager::LoadSystemGroups() {
  groupIds_.clear();
  std::vector<web::Text> names;
  core::TUniMainModule* m = core::UniMainModule();
  if (m && m->Conn.Connected()) {
    for (const AccountRow& group : ListGroups(m->Conn.Database())) {
      groupIds_.push_back(group.User_id);
      names.push_back(web::Text::Same(group.User_name));
    }
  }
  cmbGroups->setItems(std::move(names));
}

std::string TfrmLDapManager::EntryOf(const std::string& account) const {
  return account + "@" + domain_;
}

std::vector<std::string> TfrmLDapManager::Entries() const {
  std::vector<std::string> out;
  for (int r = 0; r < importList.rowCount(); ++r) out.push_back(importList.row(r)[0]);
  return out;
}

// Already listed, or already a user of the system (letter case ignored).
bool TfrmLDapManager::Known(const std::string& entry) const {
  // The import list is searched first, and the database is asked only when the list has no match.
  // With "Sam@corp" listed, "sam@corp" counts as known.
  for (const std::string& e : Entries())
    if (db::detail::Lower(e) == db::detail::Lower(entry)) return true;
  core::TUniMainModule* m = core::UniMainModule();
  // With no main module there is nothing to ask, and an entry not on the list counts as unknown.
  return m && AccountNameTaken(m->Conn, entry);
}

// Checks the input, then the domain, then the other account if one is asked for, and only then
// replaces what is listed. Each earlier exit leaves the tree and the groups as they were.
void TfrmLDapManager::btnOkClick() {
  lblmsg->setCaption({.en = "Try Connect", .ar = "محاولة الاتصال"});
  std::string domain = std::string(db::detail::Trim(edtDomain->Text()));
  if (domain.empty()) core::ShowMsgAndAbort("Select a domain", this);
  bool other = chbUseOpenObject->Checked();
  std::string user = std::string(db::detail::Trim(edtNewUser->Text()));
  std::string password = edtPassword->Text();
  // The field is emptied as soon as its text is copied, ahead of the checks, so none of the exits
  // below leaves the password in the form.
  edtPassword->setText("");
  if (other && user.empty()) core::ShowMsgAndAbort("User name required", this);
  // Only the configured domain can be used, in any letter case; another name is answered in the
  // label without asking the directory.
  if (db::detail::Lower(domain) != db::detail::Lower(domain_) || !client_->settings().configured()) {
    lblmsg->setCaption({.en = "Unknown domain: " + domain, .ar = "نطاق غير معروف: " + domain});
    return;
  }
  try {
    if (other) {
      // The user name and password are used for this check alone; the listing calls below take
      // neither of them.
      directory::AuthResult r = client_->Authenticate(user, password);
      if (r != directory::AuthResult::Accepted) {
        // An unavailable directory shows the client's own error, while the other refusals share
        // one text that does not tell whether the name or the password was wrong.
        lblmsg->setCaption(web::Text::Same(r == directory::AuthResult::Unavailable
                                               ? client_->lastError()
                                               : std::string("Invalid user name or password")));
        return;
      }
    }
    trUser->clear();
    if (rgShow->ItemIndex() == 0) {
      lbGroups->setVisible(false);
      for (const auto& a : client_->ListAccounts()) trUser->addNode(a.name, web::Text::Same(a.name));
    } else {
      // In this mode the tree stays empty until a group is double-clicked.
      lbGroups->setVisible(true);
      std::vector<web::MemoryGridSource::Row> rows;
      // The values follow the field order of groups: Name, Type, Dn.
      for (const auto& g : client_->ListGroups()) rows.push_back({g.name, GroupTypeText(g.type), g.dn});
      groups.setRows(std::move(rows));
    }
    // Removes "Try Connect" once the listing has succeeded.
    lblmsg->setCaption({});
  } catch (const std::exception& e) {
    // The directory's own words go to the log under the reference the label shows.
    lblmsg->setCaption(core::FailureMessage(
        e, "LDAP manager", web::Text{.en = "The directory could not be read.", .ar = "تعذرت قراءة الدليل."}));
  }
}

// Shows the members of the current group row in the tree. The tree is cleared before the directory
// is asked, so members of the group shown before never remain under a new choice.
void TfrmLDapManager::ShowGroupMembers() {
  int r = groups.currentRow();
  if (r < 0) return;
  trUser->clear();
  try {
    // Index 2 is the Dn field, which identifies the group to the directory; the displayed name is
    // not used for it.
    for (const auto& a : client_->GroupMembers(groups.row(r)[2]))
      trUser->addNode(a.name, web::Text::Same(a.name));
  } catch (const std::exception&) {
    // A group whose members cannot be read shows none.
  }
}

void TfrmLDapManager::trUserChange() {
  // Unticks the box so that ticking it again adds the newly selected account. Should this raise
  // OnChange, chAddOneClick returns at once on an unticked box.
  chAddOne->setChecked(false);
  std::string name = trUser->Selected();
  auto account = client_->FindAccount(name);
  // Ends the event when the account is not found, which the lines below rely on when they
  // dereference account. The message is the client's last error or, when that is empty, the name
  // itself.
  if (!account) core::ShowMsgAndAbort(client_->lastError().empty() ? name : client_->lastError(), this);
  edtUserName->setText(account->name);
  edtFullName->setText(account->fullName);
  edtDescription->setText(account->description);
  chbAcctDisabled->setChecked(account->disabled);
  chbAcctLockedOut->setChecked(account->lockedOut);
  std::string groupsText;
  // The separator goes before each name but the first: "Sales" and "Staff" give "Sales, Staff".
  for (const auto& g : account->groups) groupsText += (groupsText.empty() ? "" : ", ") + g;
  lbUsersGroups->setCaption(web::Text::Same(groupsText));
}

void TfrmLDapManager::chAddOneClick() {
  std::string name = std::string(db::detail::Trim(edtUserName->Text()));
  if (name.empty() || !chAddOne->Checked()) return;
  std::string entry = EntryOf(name);
  // An entry already on the list is passed over without a message. This has to come before Known,
  // which searches the list too and would lead to the "already exist" message.
  for (const std::string& e : Entries())
    if (db::detail::Lower(e) == db::detail::Lower(entry)) return;
  if (Known(entry))
    core::ShowMsgAndAbort(core::LangText("اسم المستخدم موجود بالفعل", "User Name Already exist"), this);
  importList.addRow({entry});
}

void TfrmLDapManager::chAddAllClick() {
  if (!chAddAll->Checked()) return;
  // Takes the accounts now in the tree, so after a double click on a group these are its members
  // only. Known entries are left out silently, and since Known reads the list afresh each time, it
  // also catches an entry added earlier in this loop.
  for (const auto& node : trUser->nodes()) {
    std::string entry = EntryOf(node.id);
    if (!Known(entry)) importList.addRow({entry});
  }
}

void TfrmLDapManager::btn_DeleteClick() {
  int r = importList.currentRow();
  if (r < 0) return;
  std::vector<web::MemoryGridSource::Row> rows;
  // The list is rebuilt without the current row, and the remaining entries keep their order.
  for (int i = 0; i < importList.rowCount(); ++i)
    if (i != r) rows.push_back(importList.row(i));
  importList.setRows(std::move(rows));
}

// The common end of both import buttons. The right is checked here as well, because the
// existing-group button makes no check of its own.
void TfrmLDapManager::ImportInto(int32_t groupId) {
  RequireAdminRight(CurrentAdminRights().CanAddUser, this);
  ImportResult r = ImportDirectoryUsers(core::UniMainModule()->Conn, Entries(), groupId);
  if (!r.error.empty()) {
    // The import reports a failure as text, so it is wrapped in an exception again for
    // ShowFailure. The abort then keeps the success message below from appearing.
    core::ShowFailure(this, db::Error(r.error), "LDAP import");
    web::Abort();
  }
  // Brings a group just created into the box. The import list is not emptied, so importing it
  // again counts the names now stored as skipped.
  LoadSystemGroups();
  std::string n = std::to_string(r.imported), m = std::to_string(r.skipped);
  owner().ShowMessage(
      web::Text{.en = n + " imported, " + m + " skipped", .ar = "تم استيراد " + n + "، وتخطي " + m});
}

void OpenLDapManager(core::DialogCallback<TfrmLDapManager> callback) {
  core::TUniMainModule* m = core::UniMainModule();
  // The checks go from left to right: a module must exist before its user is read, and a user must
  // be logged in before the permission is asked. On a refusal nothing opens and the callback is
  // not called.
  if (!m || m->UserInfo.User_id == 0 || !core::CheckPermission(core::rights::L_Dap_Manager, "Open")) return;
  core::ShowDialog(std::move(callback));
}

}  // namespace admin
