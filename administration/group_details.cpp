/*
 * Edits one group's name and its six rights in a form that the session keeps and reuses. The
 * opener checks the screen right, loads the group and shows the dialog; saving checks rights
 * again, validates the name and then writes. The rights travel as one bit mask between the record
 * and the check boxes. groupId_ carries the group from loading to saving, so LoadGroup has to run
 * before each showing.
 */
#include "administration/group_details.h"

#include <string>

#include "administration/admin_rights.h"
#include "administration/save_cancel_buttons.h"
#include "administration/user_security.h"
#include "core/form_setup.h"
#include "core/kit/dialog_launcher.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "platform/db/ascii_text.h"
#include "platform/db/connection.h"
#include "platform/web/button.h"
#include "platform/web/check_box.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/panel.h"
#include "platform/web/required_boxes.h"
#include "platform/web/session.h"
#include "platform/web/silent_abort.h"

namespace admin {

namespace {

// The position here is the bit number in the features mask and the index given to
// AdminRightCaption, so the order must match both.
const char* const kRightNames[6] = {"GGAdd",       "GGDelete",  "GAddUser",
                                    "GDeleteUser", "GEditPerm", "GViewUserLog"};

}  // namespace

TGroupDetails::TGroupDetails(web::Session& session) : web::Form(session, "TGroupDetails") {
  setCaption({.en = "Group  details", .ar = "بيانات مجموعة"});
  auto* g = add<web::FieldGrid>("gGroup", 2);
  g->setAlign(web::Align::Client);
  xUser_name = g->addWide<web::Edit>({.en = "Group name:", .ar = "اسم المجموعة:"}, "xUser_name");
  xUser_name->setMaxLength(50);
  web::RequireBox(*xUser_name, {.en = "Invalid group name", .ar = "اسم المجموعة غير صحيح"});
  for (int i = 0; i < 6; ++i) rights[i] = g->add<web::CheckBox>(kRightNames[i], AdminRightCaption(i));
  auto buttons = AddSaveCancelButtons(*this, [this] { btnSaveClick(); });
  btnSave = buttons.btnSave;
  btnCancel = buttons.btnCancel;
  btnSave->setDefault(true);
  // The session hands out this same object at the next opening, and the callback may read
  // GroupId() after closing, so closing must not destroy it.
  setFreeOnClose(false);
  core::SetupForm(*this);
}

void TGroupDetails::LoadGroup(int32_t groupId) {
  groupId_ = groupId;
  core::TzSecUserInfo info;
  std::vector<core::TzSecUsersFormPreviliges> screens;
  int32_t features = 63;  // a new group starts with every right
  // An id that cannot be read is treated like 0: the form opens blank, and a save then takes a new
  // id and needs CanAddGroup.
  if (groupId != 0 && UserSecurity().GetUserInfo(groupId, info, screens)) {
    core::PackUserRights(info, features);
    xUser_name->setText(info.User_name);
  } else {
    groupId_ = 0;
    xUser_name->setText("");
  }
  // A mask of 5 (binary 101) checks the first and third boxes, GGAdd and GAddUser.
  for (int i = 0; i < 6; ++i) rights[i]->setChecked(features & (1 << i));
}

void TGroupDetails::btnSaveClick() {
  core::TzSecUsersPreviliges mine = CurrentAdminRights();
  // The opener tests only the screen's "Open" right, so the save tests the administration rights
  // itself: CanEditPerm in each case, and CanAddGroup too for a new group.
  RequireAdminRight(mine.CanEditPerm && (groupId_ != 0 || mine.CanAddGroup), this);
  std::string name = std::string(db::detail::Trim(xUser_name->Text()));
  if (name.empty())
    core::ShowMsgAndAbort(core::LangText("اسم المجموعة غير صحيح", "Invalid group name"), this);
  TUserSecurity security = UserSecurity();
  if (!security.IsUserNameValid(groupId_, name))
    core::ShowMsgAndAbort(core::LangText("اسم المجموعة موجود مسبقاً", "Group name already Exist"), this);

  core::TUniMainModule& module = *core::UniMainModule();
  core::TzSecUserInfo info;
  int32_t id = groupId_;
  std::vector<core::TzSecUsersFormPreviliges> unused;
  // Starting from the stored record lets the fields without a box here go back with their stored
  // values.
  if (id != 0) security.GetUserInfo(id, info, unused);
  info.User_name = name;
  // Parent 0 is what marks an account as a group; a user carries its group's id there.
  info.Parent_ID = 0;
  int32_t features = 0;
  for (int i = 0; i < 6; ++i)
    if (rights[i]->Checked()) features |= 1 << i;
  core::UnpackUserRights(features, info);
  try {
    // A false result from either call becomes an exception, so Commit is not reached unless both
    // writes succeeded.
    db::Transaction tx(module.Conn.Database());
    if (id == 0) id = static_cast<int32_t>(module.Conn.GetNextID("secUsers", "User_id", "").AsInt());
    info.User_id = id;
    if (!security.UpdateAccountInfo(id, info, nullptr) || !security.OverrideChildrenPremissions(id, features))
      throw db::Error(security.ErrorMessage());
    tx.Commit();
  } catch (const std::exception& e) {
    core::ShowFailure(this, e, "Save group");
    // The abort ends the handler, so groupId_ stays as it was and the form stays open with what
    // was typed.
    web::Abort();
  }
  // Set before Close, so that the callback finds a new group's id in GroupId().
  groupId_ = id;
  Close(web::mrOk);
}

// Without the right the call returns at once and callback is not run.
void OpenGroupDetailsWithCallback(std::function<void(TGroupDetails&, int)> callback, int32_t groupId) {
  if (!core::CheckPermission(core::rights::Group_Details, "Open")) return;
  TGroupDetails& form = web::CurrentSession().get<TGroupDetails>();
  form.LoadGroup(groupId);
  core::ShowDialog(form, std::move(callback));
}

}  // namespace admin
