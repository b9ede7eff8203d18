/*
 * Edits one user of a group and writes the result back in a single transaction. OpenUserDetails
 * checks the screen right, has LoadUser fill the form, then shows it. LoadUser copies the account
 * into the boxes and the rights into dbScrPerm, and keeps userId_, parentId_, account_ and
 * storedKeys_ as the base for the save. btnSaveClick validates the boxes, lays them over account_,
 * collects the grid through GridRights and closes the form once the commit has succeeded. A
 * userId_ of 0 means a user not yet stored, and both the checks and the id allocation depend on
 * it.
 */
#include "administration/user_details.h"

#include <algorithm>
#include <set>

#include "administration/admin_rights.h"
#include "administration/administration_records.h"
#include "administration/login_throttle.h"
#include "administration/save_cancel_buttons.h"
#include "administration/user_security.h"
#include "core/form_setup.h"
#include "core/log_file.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_registry.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "platform/db/ascii_text.h"
#include "platform/web/button.h"
#include "platform/web/check_box.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/lookup_combo.h"
#include "platform/web/panel.h"
#include "platform/web/record_name.h"
#include "platform/web/required_boxes.h"
#include "platform/web/session.h"
#include "platform/web/silent_abort.h"

namespace admin {

namespace {

// Right n (0 to 3) sits in grid field kFirstRight + n, so Delete, right 3, is field 6.
constexpr int kFirstRight = 3;  // grid field of CanOperate
// The order is fixed: rowOf fills the fields and GridRights reads them by position, so a field
// moved here must be moved in both.
const char* const kGridFields[] = {"Sec_name", "FormNameE", "FormNameA", "CanOperate",
                                   "CanAdd",   "CanEdit",   "CanDelete"};
// Position i stands for feature bit 1 << i, so xGGAdd is 1 and xGViewUserLog is 32. Reordering the
// names would attach the boxes to other rights.
const char* const kUserRightNames[6] = {"xGGAdd",       "xGGDelete",  "xGAddUser",
                                        "xGDeleteUser", "xGEditPerm", "xGViewUserLog"};

// Rights are held in the grid as text. ValidateCell accepts just these two values, and GridRights
// counts "1" as granted.
const char* Bit(bool b) {
  return b ? "1" : "0";
}

}  // namespace

TUserDetails::TUserDetails(web::Session& session)
    : web::Form(session, "TUserDetails"), dbScrPerm({std::begin(kGridFields), std::end(kGridFields)}) {
  setCaption({.en = "User  details", .ar = "بيانات مستخدم"});
  auto* top = add<web::FieldGrid>("gUser", 2);
  top->setAlign(web::Align::Top);
  lbgroupName = top->addWide<web::Label>({.en = "Group :", .ar = "المجموعة :"}, "lbgroupName");
  xUser_name = top->addField<web::Edit>({.en = "User name:", .ar = "اسم المستخدم:"}, "xUser_name");
  xUser_name->setMaxLength(50);
  web::RequireBox(*xUser_name, {.en = "Invalid user name", .ar = "اسم المستخدم غير صحيح"});
  xPhone = top->addField<web::Edit>({.en = "Phone :", .ar = "الهاتف :"}, "xPhone");
  xPhone->setMaxLength(15);
  xUser_pass = top->addField<web::Edit>({.en = "Password :", .ar = "كلمة المرور :"}, "xUser_pass",
                                        web::EditKind::Password);
  xUser_pass->setPlaceholder({.en = "(unchanged)", .ar = "(بدون تغيير)"});
  xpass = top->addField<web::Edit>({.en = "Confirm :", .ar = "تأكيد :"}, "xpass", web::EditKind::Password);
  xEmail = top->addField<web::Edit>({.en = "Email :", .ar = "البريد :"}, "xEmail");
  xEmail->setMaxLength(128);
  cmDoctor = top->addField<web::LookupCombo>({.en = "Doctor :", .ar = "الطبيب :"}, "cmDoctor");
  cmDoctor->setListSource(&Q7, "Doctor_id", "Name_e", "Name_a");
  cmDoctor->setAllowEmpty(true);
  xUserExpires =
      top->addField<web::CheckBox>({.en = "Account Expire :", .ar = "انتهاء الحساب :"}, "xUserExpires");
  xExpire_date = top->addField<web::Edit>({.en = "Expire Date:", .ar = "تاريخ الانتهاء:"}, "xExpire_date",
                                          web::EditKind::Date);
  // An expiry date can be typed only while the account is set to expire; LoadUser sets the same
  // state for a freshly loaded user.
  xUserExpires->OnChange.connect([this](web::CheckBox* c) { xExpire_date->setEnabled(c->Checked()); });
  chIS_Analyzes =
      top->add<web::CheckBox>("chIS_Analyzes", web::Text{.en = "Analysis  User", .ar = "مستخدم التحاليل"});
  chIS_Radiology = top->add<web::CheckBox>("chIS_Radiology", web::Text{.en = "Radiology", .ar = "الأشعة"});

  // Shown only while the user's logins are held back.
  pnlLoginLock = add<web::Panel>("pnlLoginLock", web::Align::Top);
  pnlLoginLock->setStyle(web::Panel::Style::Toolbar);
  lblLoginLock = pnlLoginLock->add<web::Label>("lblLoginLock");
  lblLoginLock->setStyle(web::Label::Style::Strong);
  btnLiftLock = pnlLoginLock->add<web::Button>("btnLiftLock",
                                               web::Text{.en = "Lift login lock", .ar = "رفع قفل الدخول"});
  btnLiftLock->OnClick.connect([this](web::Button*) { btnLiftLockClick(); });
  pnlLoginLock->setVisible(false);

  auto* adminPanel = add<web::FieldGrid>("pnlAdmin", 3);
  adminPanel->setAlign(web::Align::Top);
  for (int i = 0; i < 6; ++i)
    rights[i] = adminPanel->add<web::CheckBox>(kUserRightNames[i], AdminRightCaption(i));

  auto* allPanel = add<web::Panel>("pnlAll", web::Align::Top);
  allPanel->setStyle(web::Panel::Style::Toolbar);
  const char* allNames[] = {"xOperateAll", "xAddAll", "xEditAll", "xDeleteAll"};
  const web::Text allCaptions[] = {{.en = "Operate All", .ar = "تشغيل الكل"},
                                   {.en = "Add All", .ar = "إضافة الكل"},
                                   {.en = "Edit All", .ar = "تعديل الكل"},
                                   {.en = "Delete All", .ar = "حذف الكل"}};
  for (int i = 0; i < 4; ++i) {
    allBoxes[i] = allPanel->add<web::CheckBox>(allNames[i], allCaptions[i]);
    // i is captured by value because the handler runs long after the loop has ended.
    allBoxes[i]->OnChange.connect([this, i](web::CheckBox*) { AllClick(i); });
  }

  G = add<web::DbGrid>("G", &dbScrPerm);
  G->setAlign(web::Align::Client);
  G->setReadOnly(false);
  G->addNameColumn("FormNameE", "FormNameA", {.en = "Screen Name", .ar = "اسم الشاشة"}, 260).readOnly = true;
  const char* titlesE[] = {"Operate", "Add", "Edit", "Delete"};
  const char* titlesA[] = {"تشغيل", "إضافة", "تعديل", "حذف"};
  for (int i = 0; i < 4; ++i) {
    auto& c = G->addColumn(kGridFields[kFirstRight + i], {.en = titlesE[i], .ar = titlesA[i]}, 70);
    c.alignment = web::GridColumn::Alignment::Center;
    // The cell keeps "1" or "0" while the user reads Yes or No.
    c.lookup = {{"1", {.en = "Yes", .ar = "نعم"}}, {"0", {.en = "No", .ar = "لا"}}};
  }
  // The key in Sec_name decides which screen a row's rights are saved under, so it and the two
  // names must not be edited.
  dbScrPerm.setReadOnlyFields({"Sec_name", "FormNameE", "FormNameA"});
  // A returned text refuses the edit and an empty one accepts it.
  dbScrPerm.validator = [this](int row, int field, const std::string& text) {
    return ValidateCell(row, field, text);
  };

  auto buttons = AddSaveCancelButtons(*this, [this] { btnSaveClick(); });
  btnSave = buttons.btnSave;
  btnCancel = buttons.btnCancel;
  // Ctrl+Enter saves, as in the group's details.
  btnSave->setDefault(true);
  // The form object survives closing and is used again, so LoadUser has to reset whatever the
  // previous user left behind, typed passwords included.
  setFreeOnClose(false);
  core::SetupForm(*this);
}

TUserDetails::~TUserDetails() {
  // dbScrPerm and Q7 are members and are destroyed before the web::Form base, so the grid and the
  // combo must let go of them first.
  G->setSource(nullptr);
  cmDoctor->setListSource(nullptr, "", "");
}

// Sets the whole form for one user, in an order that matters: the account first, then the boxes
// that show it, then the grid rows, and the login lock last because it needs userId_ and account_.
void TUserDetails::LoadUser(int32_t userId, int32_t parentId, int32_t defaultFeatures) {
  TUserSecurity security = UserSecurity();
  userId_ = userId;
  parentId_ = parentId;
  account_ = {};
  storedKeys_.clear();
  xUser_pass->setText("");
  xpass->setText("");
  std::vector<core::TzSecUsersFormPreviliges> stored;
  AccountDetails details;
  // Both reads must succeed for the user to count as existing; otherwise the form is set up as for
  // a new user.
  bool existing = userId != 0 && security.GetUserInfo(userId, account_, stored) &&
                  security.GetAccountDetails(userId, details);
  if (!existing) {
    userId_ = 0;
    // GetUserInfo may already have filled account_ before the second read failed, so it is emptied
    // again.
    account_ = {};
    account_.Parent_ID = parentId;
    // The mask keeps the six administration bits: 63 is 1 + 2 + 4 + 8 + 16 + 32, and higher bits
    // are dropped.
    core::UnpackUserRights(defaultFeatures & 63, account_);
  } else {
    // The stored parent wins over the parentId argument, so saving does not move the user to
    // another group.
    parentId_ = details.Parent_id;
  }
  xUser_name->setText(account_.User_name);
  xPhone->setText(details.Phone);
  xEmail->setText(details.Email);
  xUserExpires->setChecked(details.Expires);
  xExpire_date->setDateValue(details.Expire_date);
  xExpire_date->setEnabled(details.Expires);
  // The active doctors, and the user's own doctor even when no longer active, so an unchanged save keeps it.
  std::vector<web::MemoryGridSource::Row> doctors;
  // A failure here is reported and loading goes on, so the other details can still be seen.
  try {
    for (const DoctorChoice& d : DoctorsForUser(core::UniMainModule()->Conn.Database(), account_.Doctor_id))
      doctors.push_back({d.Doctor_id, d.Name_e, d.Name_a});
  } catch (const std::exception& e) {
    core::ShowFailure(this, e, name());
  }
  Q7.setRows(std::move(doctors));
  // Doctor_id 0 means no doctor and becomes an empty key; btnSaveClick turns the empty key back
  // into 0.
  cmDoctor->setKeyValue(account_.Doctor_id ? std::to_string(account_.Doctor_id) : "");
  chIS_Analyzes->setChecked(account_.IS_Analyzes);
  chIS_Radiology->setChecked(account_.IS_Radiology);
  int32_t features = 0;
  core::PackUserRights(account_, features);
  // With features 5 (1 + 4), boxes 0 and 2 are ticked: xGGAdd and xGAddUser.
  for (int i = 0; i < 6; ++i) rights[i]->setChecked(features & (1 << i));
  for (auto* b : allBoxes) b->setChecked(false);

  core::TzSecUserInfo group;
  std::vector<core::TzSecUsersFormPreviliges> none;
  // A group is itself a user record, so its caption is the parent's User_name, or blank when the
  // parent cannot be read.
  lbgroupName->setCaption(
      web::BilingualNameText(security.GetUserInfo(parentId_, group, none) ? group.User_name : ""));

  // One row per registered key, then any stored key the registry no longer has (kept, not lost).
  std::vector<web::MemoryGridSource::Row> rows;
  std::set<std::string> seen;
  // Builds a row in kGridFields order. With no stored right, all four cells take the value of
  // `all`.
  auto rowOf = [&](const std::string& key, const core::TzSecUsersFormPreviliges* r, bool all) {
    web::MemoryGridSource::Row row{key, core::ScreenCaption(key, false), core::ScreenCaption(key, true)};
    // A screen without a caption shows its key, so the row can still be recognised.
    if (row[1].empty()) row[1] = key;
    if (row[2].empty()) row[2] = key;
    for (bool v : {r ? r->CanOperate : all, r ? r->CanAdd : all, r ? r->CanEdit : all, r ? r->CanDel : all})
      row.push_back(Bit(v));
    return row;
  };
  for (const auto& s : stored) storedKeys_.push_back(s.ScreenKey);
  for (const auto& reg : core::ScreenRegistry()) {
    // A key registered twice gets one row; a second would give GridRights two answers for the same
    // screen.
    if (!seen.insert(reg.Key).second) continue;
    auto it =
        std::find_if(stored.begin(), stored.end(), [&](const auto& s) { return s.ScreenKey == reg.Key; });
    // Example for an existing user with screens A and B registered and rights stored for B and C:
    // A shows four zeros, B its stored rights, and C is added by the next loop. For a new user A
    // and B would start with four ones.
    rows.push_back(rowOf(reg.Key, it == stored.end() ? nullptr : &*it, !existing));
  }
  for (const auto& s : stored)
    if (seen.insert(s.ScreenKey).second) rows.push_back(rowOf(s.ScreenKey, &s, false));
  dbScrPerm.setRows(std::move(rows));
  ShowLoginLock();
}

// Decides whether the lock bar is shown and what it says. Called after loading and again after a
// lift.
void TUserDetails::ShowLoginLock() {
  LoginThrottle::AccountState state;
  core::TUniMainModule* module = core::UniMainModule();
  // A new user has no login history, so the state keeps its initial values.
  if (userId_ != 0 && module != nullptr && module->Conn.Connected()) {
    try {
      state = LoginThrottle::Instance().State(module->Conn.Database(), account_.User_name);
    } catch (const std::exception& e) {
      // Logged and not shown to the user, because the account can be edited without knowing its
      // lock state.
      core::WriteLog(std::string("User details, login lock: ") + e.what());
    }
  }
  // Shown while a login must wait, and after the free attempts are used up (the next failure waits longer).
  const bool held = state.wait.count() > 0 || state.attempts >= LoginThrottle::Instance().limits().perAccount;
  pnlLoginLock->setVisible(held);
  if (!held) return;
  const std::string attempts = std::to_string(state.attempts);
  // Rounds up so that a running wait does not read as 0 minutes: 1 second gives 1, 60 give 1 and
  // 61 give 2.
  const std::string minutes = std::to_string((state.wait.count() + 59) / 60);
  lblLoginLock->setCaption(
      state.wait.count() > 0
          ? web::Text{.en = "Logins are held back after " + attempts + " attempts, for " + minutes +
                            " more minute(s).",
                      .ar = "الدخول موقوف بعد " + attempts + " محاولات، لمدة " + minutes + " دقيقة أخرى."}
          : web::Text{
                .en = "Logins held back after " + attempts + " attempts: each further failure waits longer.",
                .ar = "محاولات دخول كثيرة (" + attempts + "): كل محاولة فاشلة أخرى تنتظر مدة أطول."});
}

// Lifts the lock for the name as loaded, not the one now typed in xUser_name, which may be an
// unsaved rename.
void TUserDetails::btnLiftLockClick() {
  RequireAdminRight(CurrentAdminRights().CanEditPerm, this);
  core::TUniMainModule& module = *core::UniMainModule();
  try {
    LoginThrottle::Instance().Lift(module.Conn.Database(), account_.User_name);
  } catch (const std::exception& e) {
    core::ShowFailure(this, e, "Lift login lock");
    // Leaves the handler, so a failed lift is not logged as done.
    web::Abort();
  }
  core::WriteLog("Login lock lifted: user name \"" + account_.User_name + "\" by " +
                 module.UserInfo.User_name);
  // Reads the state again, so the bar reflects what the lift left.
  ShowLoginLock();
}

// The right is checked before the value, so a user without CanEditPerm is refused even for a valid
// "1" or "0".
std::string TUserDetails::ValidateCell(int, int field, const std::string& text) {
  if (!CurrentAdminRights().CanEditPerm)
    return core::LangText("ليس لديك الصلاحية لتنفيذ هذا الامر", "You have no premission to do this task");
  if (field >= kFirstRight && text != "1" && text != "0") return "1 / 0";
  return {};
}

// Writes one right into every row, including rows of screens no longer registered. For "Edit All",
// right is 2 and field 5 is set. Nothing is stored until the save.
void TUserDetails::AllClick(int right) {
  RequireAdminRight(CurrentAdminRights().CanEditPerm, this);
  const char* v = Bit(allBoxes[right]->Checked());
  for (int r = 0; r < dbScrPerm.rowCount(); ++r) dbScrPerm.setCell(r, kFirstRight + right, v);
}

// The rights to store: the stored keys first, in their order, then every other screen given any right.
std::vector<core::TzSecUsersFormPreviliges> TUserDetails::GridRights() const {
  // Reads a row back by the positions rowOf gave it.
  auto entry = [&](int r) {
    const auto& row = dbScrPerm.row(r);
    core::TzSecUsersFormPreviliges s;
    s.ScreenKey = row[0];
    s.ScreenNameE = row[1];
    s.ScreenNameA = row[2];
    s.CanOperate = row[3] == "1";
    s.CanAdd = row[4] == "1";
    s.CanEdit = row[5] == "1";
    s.CanDel = row[6] == "1";
    return s;
  };
  std::vector<core::TzSecUsersFormPreviliges> out;
  for (const std::string& key : storedKeys_)
    for (int r = 0; r < dbScrPerm.rowCount(); ++r)
      if (dbScrPerm.row(r)[0] == key) {
        // Stored keys are kept even when all four rights are now off, so an unchanged user is
        // written back with the same entries.
        out.push_back(entry(r));
        break;
      }
  for (int r = 0; r < dbScrPerm.rowCount(); ++r) {
    if (std::find(storedKeys_.begin(), storedKeys_.end(), dbScrPerm.row(r)[0]) != storedKeys_.end()) continue;
    auto s = entry(r);
    // A screen that had no stored right is added only once something is granted. With B and C
    // stored, ticking Operate on A gives B, C, A; leaving A blank gives B, C.
    if (s.CanOperate || s.CanAdd || s.CanEdit || s.CanDel) out.push_back(s);
  }
  return out;
}

void TUserDetails::btnSaveClick() {
  core::TzSecUsersPreviliges mine = CurrentAdminRights();
  // Changing a user needs CanEditPerm; creating one needs CanAddUser as well.
  RequireAdminRight(mine.CanEditPerm && (userId_ != 0 || mine.CanAddUser), this);
  std::string name = std::string(db::detail::Trim(xUser_name->Text()));
  std::string pass = xUser_pass->Text(), confirm = xpass->Text();
  // Both boxes are emptied before the checks, so a refused save does not leave the password in the
  // form and it must be typed again.
  xUser_pass->setText("");
  xpass->setText("");
  if (name.empty()) core::ShowMsgAndAbort(core::LangText("اسم المستخدم غير صحيح", "Invalid user name"), this);
  // A new user needs a password, unless the name is a directory account ("account@domain").
  if (pass.empty() && userId_ == 0 && name.find('@') == std::string::npos)
    core::ShowMsgAndAbort(core::LangText("كلمة المرور فارغة", "Password is empty"), this);
  if (pass != confirm)
    core::ShowMsgAndAbort(core::LangText("كلمة المرور غير متطابقة", "Password not the same"), this);
  TUserSecurity security = UserSecurity();
  if (!security.IsUserNameValid(userId_, name))
    core::ShowMsgAndAbort(core::LangText("اسم المستخدم موجود مسبقاً", "User name already exist"), this);

  core::TUniMainModule& module = *core::UniMainModule();
  // Starting from the loaded account carries over the fields this form does not show.
  core::TzSecUserInfo info = account_;
  info.User_name = name;
  info.Parent_ID = parentId_;
  info.Doctor_id = cmDoctor->KeyValue().empty() ? 0 : std::stoi(cmDoctor->KeyValue());
  info.IS_Analyzes = chIS_Analyzes->Checked();
  info.IS_Radiology = chIS_Radiology->Checked();
  int32_t features = 0;
  // The reverse of the loop in LoadUser: boxes 0 and 2 give 1 | 4 = 5.
  for (int i = 0; i < 6; ++i)
    if (rights[i]->Checked()) features |= 1 << i;
  core::UnpackUserRights(features, info);
  AccountDetails details;
  details.Parent_id = parentId_;
  // Left unset when nothing was typed, which keeps the stored password.
  if (!pass.empty()) details.NewPassword = pass;
  details.Phone = std::string(db::detail::Trim(xPhone->Text()));
  details.Email = std::string(db::detail::Trim(xEmail->Text()));
  details.Expires = xUserExpires->Checked();
  details.Expire_date = details.Expires ? xExpire_date->dateValue() : 0;
  if (userId_ != 0) {
    AccountDetails stored;
    if (security.GetAccountDetails(userId_, stored)) {
      // The form has no box for Expired, so the stored value is read again and passed on.
      details.Expired = stored.Expired;
      // An expiry left as it was keeps its stored date even while switched off.
      if (!details.Expires && !stored.Expires) details.Expire_date = stored.Expire_date;
    }
  }
  std::vector<core::TzSecUsersFormPreviliges> screens = GridRights();
  try {
    db::Transaction tx(module.Conn.Database());
    int32_t id = userId_;
    // The new id is taken inside the transaction that stores the user.
    if (id == 0) id = static_cast<int32_t>(module.Conn.GetNextID("secUsers", "User_id", "").AsInt());
    info.User_id = id;
    // A reported failure becomes an exception, so it skips the commit and reaches the same handler
    // as a database error.
    if (!security.UpdateAccountInfo(id, info, &screens, &details)) throw db::Error(security.ErrorMessage());
    tx.Commit();
    // Set after the commit, so a new user whose save failed still has id 0 and the next try
    // creates it again.
    userId_ = id;
  } catch (const std::exception& e) {
    core::ShowFailure(this, e, "Save user");
    // Skips Close, so the form stays open with the other entries for another try.
    web::Abort();
  }
  Close(web::mrOk);
}

void OpenUserDetails(int32_t userId, int32_t parentId, int32_t defaultFeatures,
                     core::DialogCallback<TUserDetails> callback) {
  if (!core::CheckPermission(core::rights::User_Details, "Open")) return;
  TUserDetails& form = web::CurrentSession().get<TUserDetails>();
  // Must come before the dialog is shown, since the session's form may still hold another user.
  form.LoadUser(userId, parentId, defaultFeatures);
  core::ShowDialog(form, std::move(callback));
}

}  // namespace admin
