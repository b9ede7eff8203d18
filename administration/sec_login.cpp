#include "administration/sec_login.h"

#include <string>

#include "administration/LDAP/adsi.h"
#include "administration/LDAP/directory_config.h"
#include "administration/administration_start.h"
#include "administration/log_off_recorder.h"
#include "administration/login_throttle.h"
#include "administration/user_security.h"
#include "core/app_db_type.h"
#include "core/app_settings.h"
#include "core/dialog_buttons.h"
#include "core/form_setup.h"
#include "core/log_file.h"
#include "core/messages.h"
#include "core/shared_routines.h"
#include "core/stored_account.h"
#include "core/uni_main_module.h"
#include "platform/db/ascii_text.h"
#include "platform/directory/directory_client.h"
#include "platform/web/button.h"
#include "platform/web/check_box.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"

namespace admin {

namespace {

int32_t Today() {
  int date = 0, time = 0;
  core::GetNowDateTime(date, time);
  return date;
}

// Item 1 of the form's messages.
std::string IncorrectLogin() {
  return core::LangText("اسم المستخدم  أو كلمة المرور غير صحيحة.", "Incorrect user name or password.");
}

// The session's database, where the failure counts every server process shares are kept; null without one.
db::Connection* ThrottleDatabase() {
  core::TUniMainModule* module = core::UniMainModule();
  return module != nullptr && module->Conn.Connected() ? &module->Conn.Database() : nullptr;
}

}  // namespace

TSecLogin::TSecLogin(web::Session& session) : web::Form(session, "TSecLogin") {
  setCaption({"User login", "دخول المستخدم"});
  setClosable(false);
  auto* title = add<web::Panel>("FormCap", web::Align::Top);
  title->setStyle(web::Panel::Style::Title);
  title->add<web::Label>("lblTitle", web::Text{"User login", "دخول المستخدم"});
  // The window's title bar already says "User login": the form does not say it twice.
  title->setVisible(false);
  auto* g = add<web::FieldGrid>("gLogin", 1);
  g->setAlign(web::Align::Client);
  XUserName = g->addField<web::Edit>({"User name", "اسم المستخدم"}, "XUserName");
  XUserName->setMaxLength(50);
  XPassword = g->addField<web::Edit>({"Password", "كلمة المرور"}, "XPassword", web::EditKind::Password);
  XPassword->setMaxLength(128);
  chbConnectCurrentUser = g->addWide<web::CheckBox>(
      {}, "chbConnectCurrentUser", web::Text{"Connect using a Current user", "الدخول بحساب الدليل"});
  auto buttons = core::AddDialogButtons(*this, {"Ok", "موافق"}, [this] { btnOkClick(); });
  btnOk = buttons.btnOk;
  btnCancel = buttons.btnCancel;
  OnShow.connect([this] { UniFormShow(); });
  core::SetupForm(*this);
}

void TSecLogin::UniFormShow() {
  core::TUniMainModule* module = core::UniMainModule();
  if (module && !module->Conn.Connected()) ConnectSessionDatabase();
  XUserName->setText("");
  XPassword->setText("");
  chbConnectCurrentUser->setChecked(false);
  attempts_ = 3;
}

void TSecLogin::Refused(const std::string& message) {
  core::ShowMsg(this, message);
  if (--attempts_ < 1) Close(web::mrCancel);
}

void TSecLogin::btnOkClick() {
  core::TUniMainModule* module = core::UniMainModule();
  std::string name = std::string(db::detail::Trim(XUserName->Text()));
  std::string password = XPassword->Text();
  XPassword->setText("");  // a typed password never stays on the form
  if (!module || !module->Conn.Connected())
    core::ShowMsgAndAbort(core::LangText("لا يوجد اتصال بقاعدة البيانات.", "No database is connected."),
                          this);
  // Without a usable saved connection the login is refused (with its message) before any account is checked.
  if (!core::ReadAppDBType()) return;
  bool directory = chbConnectCurrentUser->Checked();
  if (!directory && db::detail::Trim(password).empty())
    core::ShowMsgAndAbort(core::LangText("كلمة السر غير صحيحة", "Invalid Password"), this);

  if (!LoginThrottle::Instance().Allowed(ThrottleDatabase(), name, owner().clientAddress())) {
    Refused(core::LangText("محاولات فاشلة كثيرة. حاول مرة أخرى بعد قليل.",
                           "Too many failed attempts. Please try again later."));
    return;
  }
  if (directory) {
    DirectoryLogin(name, password);
    return;
  }
  Conclude(UserSecurity().LogIn(name, password, Today()), name, name);
}

void TSecLogin::Conclude(LoginCheck check, const std::string& typed, const std::string& userName) {
  LoginThrottle& throttle = LoginThrottle::Instance();
  switch (check) {
    case LoginCheck::Accepted:
      throttle.Succeeded(ThrottleDatabase(), typed);
      LoadLoggedInUser(userName);
      return;
    case LoginCheck::Expired:
      Refused(core::LangText("انتهت صلاحية هذا الحساب.", "This account has expired."));
      return;
    case LoginCheck::Refused:
      throttle.Failed(ThrottleDatabase(), typed, owner().clientAddress());
      Refused(IncorrectLogin());
      return;
  }
}

void TSecLogin::DirectoryLogin(const std::string& typed, const std::string& password) {
  directory::DirectorySettings settings = ProgramDirectorySettings();
  if (!settings.configured())
    core::ShowMsgAndAbort(core::LangText("لم يتم إعداد الدليل.", "No directory is configured."), this);
  // "account" or "account@domain": the domain, when typed, must be the directory's own.
  std::string account = typed;
  std::string domain = settings.domain;
  if (auto at = typed.find('@'); at != std::string::npos) {
    account = typed.substr(0, at);
    domain = typed.substr(at + 1);
  }
  TADSI adsi(settings);
  adsi.LoginUserName = account;
  adsi.LoginPassword = password;
  if (!adsi.Authenticate2(domain, account, "")) {
    LoginThrottle::Instance().Failed(ThrottleDatabase(), typed, owner().clientAddress());
    Refused(core::LangText("غير مسموح لك بالدخول لهذا النطاق", "You are not valid to log in this domain "));
    return;
  }
  std::string userName = account + "@" + settings.domain;
  XUserName->setText(userName);
  Conclude(UserSecurity().Login_DirectoryUser(userName, Today()), typed, userName);
}

void TSecLogin::LoadLoggedInUser(const std::string& name) {
  core::TUniMainModule& module = *core::UniMainModule();
  TUserSecurity security = UserSecurity();
  core::TzSecUserInfo info;
  std::vector<core::TzSecUsersFormPreviliges> screens;
  if (!security.GetAccountInfo(name, info, screens) ||
      !core::LogInStoredUser(module.Conn.Database(), info.User_id, module)) {
    Refused(IncorrectLogin());
    return;
  }
  owner().get<TLogOffRecorder>().LoggedIn(module.UserInfo.User_id, module.UserInfo.User_name);
  core::LoadSettings(module.UserInfo.User_id);
  core::WriteLog("Login: Emp ID: " + name);
  // A session id known before the login reaches nothing after it.
  owner().renewId();
  Close(web::mrOk);
}

void ShowSecLogin(std::function<void(int)> callback) {
  web::CurrentSession().get<TSecLogin>().ShowModal(std::move(callback));
}

}  // namespace admin
