/*
 * Shows the accounts as a tree and starts the actions on them. RefreshUsersTree reads the rows
 * into accounts_ and builds nodes whose id is the User_id as text; Selected goes back from the
 * tree's selection to the row by that same text. The handlers test the user's rights, fetch the
 * selected row where they need one, and open a dialog or delete. A refresh replaces accounts_, so
 * a pointer or reference to a row must not be used after one.
 */
#include "administration/groups_users_sec.h"

#include <string>

#include "administration/LDAP/l_dap_manager.h"
#include "administration/admin_rights.h"
#include "administration/administration_records.h"
#include "administration/group_details.h"
#include "administration/user_details.h"
#include "administration/user_log.h"
#include "administration/user_security.h"
#include "core/form_setup.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "platform/db/connection.h"
#include "platform/web/button.h"
#include "platform/web/panel.h"
#include "platform/web/record_name.h"
#include "platform/web/session.h"
#include "platform/web/tree_view.h"

namespace admin {

namespace {

// The abort leaves the calling handler, so a caller can use this as a guard with no return after
// it.
[[noreturn]] void NoPermission(web::Form* form) {
  core::ShowMsgAndAbort(
      core::LangText("ليس لديك الصلاحية لعمل هذه الوظيفة", "You don't have permission to do this task"),
      form);
}

}  // namespace

TGroupsUsersSec::TGroupsUsersSec(web::Session& session) : web::Form(session, "TGroupsUsersSec") {
  setCaption({.en = "Groups & Users", .ar = "المجموعات والمستخدمين"});
  web::Panel* bar = core::AddToolbar(*this, "pnlTools", web::Align::Top, core::ButtonKind::Push);
  btnAddGroup =
      core::AddAction(*bar, "btnAddGroup", {.en = "Add group", .ar = "إضافة مجموعة"}, [this] { AddGroup(); });
  btnAddUser =
      core::AddAction(*bar, "btnAddUser", {.en = "Add User", .ar = "إضافة مستخدم"}, [this] { AddUser(); });
  btnEdit = core::AddAction(*bar, "btnEdit", {.en = "Edit", .ar = "تعديل"}, [this] { Edit(); });
  btnDelete = core::AddAction(*bar, "btnDelete", {.en = "Delete", .ar = "حذف"}, [this] { Delete(); });
  btnLog = core::AddAction(*bar, "btnLog", {.en = "History", .ar = "السجل"}, [this] { History(); });
  btnRefresh =
      core::AddAction(*bar, "btnRefresh", {.en = "Refresh", .ar = "تحديث"}, [this] { RefreshUsersTree(); });
  // The tree is read again whatever the import dialog's result, while the add and edit dialogs
  // refresh it only after mrOk.
  btnLdapImport = core::AddAction(
      *bar, "btnLdapImport", {.en = "Import  LDAP Users List", .ar = "استيراد مستخدمي الدليل"},
      [this] { OpenLDapManager([this](TfrmLDapManager&, int) { RefreshUsersTree(); }); });
  btn_close =
      core::AddAction(*bar, "btn_close", {.en = "Close", .ar = "إغلاق"}, [this] { Close(web::mrCancel); });
  Tree = add<web::TreeView>("Tree");
  Tree->setAlign(web::Align::Client);
  Tree->OnChange.connect([this](web::TreeView*) { TreeChange(); });
  core::SetupForm(*this);
  // Comes last because it needs the tree and the buttons: it ends in TreeChange, which sets their
  // visibility.
  RefreshUsersTree();
}

// Old rows and nodes go first, so without a connection, or after a failed read, the tree is empty
// instead of out of date.
void TGroupsUsersSec::RefreshUsersTree() {
  accounts_.clear();
  Tree->clear();
  core::TUniMainModule* module = core::UniMainModule();
  if (!module || !module->Conn.Connected()) return;
  try {
    accounts_ = ListAccounts(module->Conn.Database());
  } catch (const std::exception& e) {
    core::ShowFailure(this, e, name());
    return;
  }
  // Groups as roots, users under their group; a user whose group is gone is shown as a root. A group's name
  // may carry both languages ("Administrators المديرين"): each session sees its own part, as it sees the
  // other names; a user's login name is shown as it is.
  for (const Account& a : accounts_) {
    if (a.Parent_id != 0) continue;
    const std::string id = std::to_string(a.User_id);
    const web::Text name = web::BilingualNameText(a.User_name);
    // The node id is the bare number and only the caption has the name: group 3 with the English
    // part "Administrators" has the id "3" and reads "3:Administrators".
    Tree->addNode(id, web::Text{.en = id + ":" + name.en, .ar = id + ":" + name.ar});
  }
  // Users need a second pass, because the parent is looked up among the nodes already added. In a
  // single pass a user listed before its group would end up as a root.
  for (const Account& a : accounts_) {
    if (a.Parent_id == 0) continue;
    std::string parent = Tree->node(std::to_string(a.Parent_id)) ? std::to_string(a.Parent_id) : "";
    Tree->addNode(std::to_string(a.User_id), web::Text::Same(std::to_string(a.User_id) + ":" + a.User_name),
                  parent);
  }
  // Both passes together add one node per account, so front() is valid whenever accounts_ is not
  // empty. The earlier selection is not restored.
  if (!accounts_.empty()) Tree->setSelected(Tree->nodes().front().id);
  // Called directly, so the buttons are also set when the list is empty and nothing gets selected.
  TreeChange();
}

// Gives nullptr when no row matches the selection. The result points into accounts_ and is valid
// until the next refresh.
const TGroupsUsersSec::Account* TGroupsUsersSec::Selected() const {
  for (const Account& a : accounts_)
    if (std::to_string(a.User_id) == Tree->Selected()) return &a;
  return nullptr;
}

// Returns only with a row: without a selection the message aborts the handler that asked.
const TGroupsUsersSec::Account& TGroupsUsersSec::RequireSelected() {
  const Account* a = Selected();
  if (!a)
    core::ShowMsgAndAbort(
        core::LangText("الرجاء اختيار مستخدم أو مجموعة أولاً.", "Please select user or group first."), this);
  return *a;
}

// Buttons follow the selection only for the look of it: every handler checks again.
void TGroupsUsersSec::TreeChange() {
  const Account* a = Selected();
  // No selection counts as "not a user", so the two add buttons are shown then, as they are for a
  // group.
  bool user = a && a->Parent_id != 0;
  btnAddGroup->setVisible(!user);
  btnAddUser->setVisible(!user);
  btnLog->setVisible(user && CurrentAdminRights().CanViewUserLog);
}

void TGroupsUsersSec::AddGroup() {
  if (!CurrentAdminRights().CanAddGroup) NoPermission(this);
  OpenGroupDetailsWithCallback(
      [this](TGroupDetails&, int result) {
        // A cancelled dialog leaves the tree, and with it the current selection, untouched.
        if (result == web::mrOk) RefreshUsersTree();
      },
      0);
}

void TGroupsUsersSec::AddUser() {
  if (!CurrentAdminRights().CanAddUser) NoPermission(this);
  const Account& a = RequireSelected();
  if (a.Parent_id != 0) return;  // users are added to a group
  // Id 0 stands for a new user; the selected group supplies the parent id and the Features value
  // passed along.
  OpenUserDetails(0, a.User_id, a.Features, [this](TUserDetails&, int result) {
    if (result == web::mrOk) RefreshUsersTree();
  });
}

void TGroupsUsersSec::Delete() {
  const Account& a = RequireSelected();
  bool group = a.Parent_id == 0;
  core::TzSecUsersPreviliges mine = CurrentAdminRights();
  // The right depends on the kind of account, so the row has to be fetched before the right can be
  // tested.
  if (!(group ? mine.CanDelGroup : mine.CanDelUser)) NoPermission(this);
  TUserSecurity security = UserSecurity();
  // A group is refused while it still has members; a user is refused below when related data
  // exists. The flag tells CanDeleteUser which of the two is meant.
  if (group && !security.CanDeleteUser(a.User_id, true))
    core::ShowMsgAndAbort(
        core::LangText("هذه المجموعة تحتوي على مجموعات أو مستخدمين", "This Group contain groups or users"),
        this);
  if (!group && !security.CanDeleteUser(a.User_id, false))
    core::ShowInfoAndAbort(core::LangText("لا يمكن حذف هذا السجل لوجود بيانات مرتبطة به",
                                          "You can't delete this record it has related data"),
                           this);
  // The id is copied because the confirmation may run after this handler has returned, when a
  // refresh could have replaced the row that a refers to.
  int32_t id = a.User_id;
  owner().Confirm(web::Text{.en = "This record will be deleted : \r\n" + a.User_name + "\r\n",
                            .ar = "سيتم حذف هذا السجل : \r\n" + a.User_name + "\r\n"},
                  [this, id] {
                    TUserSecurity s = UserSecurity();
                    if (!s.DeleteAccount(id)) core::ShowFailure(this, db::Error(s.ErrorMessage()), name());
                    // Runs after a failed delete too, so the tree shows what is stored.
                    RefreshUsersTree();
                  });
}

void TGroupsUsersSec::Edit() {
  RequireAdminRight(CurrentAdminRights().CanEditPerm, this);
  const Account& a = RequireSelected();
  // The auto& parameter lets one callback serve both dialogs, which pass different form types.
  auto refresh = [this](auto& /*details*/, int result) {
    if (result == web::mrOk) RefreshUsersTree();
  };
  // User 12 of group 3 opens the user form with 12 and 3; group 3 itself opens the group form with
  // 3. A negative parent id opens nothing.
  if (a.Parent_id > 0)
    OpenUserDetails(a.User_id, a.Parent_id, 0, refresh);
  else if (a.Parent_id == 0)
    OpenGroupDetailsWithCallback(refresh, a.User_id);
}

void TGroupsUsersSec::History() {
  // Hiding the button is no check, so the right is tested here again.
  if (!CurrentAdminRights().CanViewUserLog) NoPermission(this);
  const Account& a = RequireSelected();
  OpenUserLog(a.User_id);
}

void OpenGroupsUsersSec() {
  core::TUniMainModule* module = core::UniMainModule();
  // A session whose UserInfo still has User_id 0 is turned away before the screen right is asked
  // for.
  if (!module || module->UserInfo.User_id == 0 || !core::CheckPermission(core::rights::Group_Sec, "Open"))
    return;
  auto& form = web::CurrentSession().get<TGroupsUsersSec>();
  // The form object lives on between openings, so it is read again to bring in changes made since
  // it was last shown.
  form.RefreshUsersTree();
  form.Show();
}

}  // namespace admin
