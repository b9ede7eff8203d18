/*
 * Checks a typed account and, once it is accepted, turns the web session into that user's session.
 * A press of Ok goes through btnOkClick, which validates the input, hands the password check to
 * AttemptLogin as a callback and acts on the outcome it returns. An accepted login ends in
 * LoadLoggedInUser, directly or after ReplaceInitialPassword has had a new password stored.
 * Refusals go through Refused, which uses up the form's attempts_; the form's showing event sets
 * that count again.
 */
#include "administration/sec_login.h"

#include <chrono>
#include <string>

#include "administration/LDAP/adsi.h"
#include "administration/LDAP/directory_config.h"
#include "administration/administration_start.h"
#include "administration/log_off_recorder.h"
#include "administration/login_attempt.h"
#include "administration/new_password_form.h"
#include "administration/user_security.h"
#include "core/app_db_type.h"
#include "core/app_settings.h"
#include "core/date_texts.h"
#include "core/dialog_buttons.h"
#include "core/form_setup.h"
#include "core/kit/dialog_launcher.h"
#include "core/log_file.h"
#include "core/messages.h"
#include "core/shared_routines.h"
#include "core/stored_account.h"
#include "core/uni_main_module.h"
#include "platform/db/ascii_text.h"
#include "platform/directory/directory_client.h"
#include "platform/directory/directory_settings.h"
#include "platform/web/button.h"
#include "platform/web/check_box.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"

namespace admin {

namespace {

// Item 1 of the form's messages.
std::string IncorrectLogin() {
  return core::LangText("اسم المستخدم  أو كلمة المرور غير صحيحة.", "Incorrect user name or password.");
}

// How long a held-back login must still wait, in the session's language.
std::string HeldText(std::chrono::seconds wait) {
  // Rounds up, so the text does not promise too short a wait: 61 seconds give (61 + 59) / 60 = 2
  // minutes, and exactly 60 give 1. Under a minute the text counts seconds instead, and a wait of
  // 0 is shown as 1.
  const int64_t minutes = (wait.count() + 59) / 60;
  if (wait.count() < 60) {
    const std::string n = std::to_string(wait.count() < 1 ? 1 : wait.count());
    return core::LangText("محاولات فاشلة كثيرة. حاول مرة أخرى بعد " + n + " ثانية.",
                          "Too many failed attempts. Please try again in " + n + " seconds.");
  }
  const std::string n = std::to_string(minutes);
  return core::LangText("محاولات فاشلة كثيرة. حاول مرة أخرى بعد " + n + " دقيقة.",
                        "Too many failed attempts. Please try again in " + n + " minutes.");
}

// The session's database, where the attempt counts every server process shares are kept; null without one.
db::Connection* ThrottleDatabase() {
  // The connection is tested before Database() is called on it, so both a session without a module
  // and one not yet connected give null.
  core::TUniMainModule* module = core::UniMainModule();
  return module != nullptr && module->Conn.Connected() ? &module->Conn.Database() : nullptr;
}

}  // namespace

TSecLogin::TSecLogin(web::Session& session) : web::Form(session, "TSecLogin") {
  setCaption({.en = "User login", .ar = "دخول المستخدم"});
  // The form has no close button of its own, so it is left through Cancel, a login or the last
  // refusal.
  setClosable(false);
  auto* title = add<web::Panel>("FormCap", web::Align::Top);
  title->setStyle(web::Panel::Style::Title);
  title->add<web::Label>("lblTitle", web::Text{.en = "User login", .ar = "دخول المستخدم"});
  // The window's title bar already says "User login": the form does not say it twice.
  title->setVisible(false);
  auto* g = add<web::FieldGrid>("gLogin", 1);
  g->setAlign(web::Align::Client);
  XUserName = g->addField<web::Edit>({.en = "User name", .ar = "اسم المستخدم"}, "XUserName");
  XUserName->setMaxLength(50);
  XPassword =
      g->addField<web::Edit>({.en = "Password", .ar = "كلمة المرور"}, "XPassword", web::EditKind::Password);
  XPassword->setMaxLength(128);
  chbConnectCurrentUser =
      g->addWide<web::CheckBox>({}, "chbConnectCurrentUser",
                                web::Text{.en = "Connect using a Current user", .ar = "الدخول بحساب الدليل"});
  auto buttons = core::AddDialogButtons(*this, {.en = "Ok", .ar = "موافق"}, [this] { btnOkClick(); });
  btnOk = buttons.btnOk;
  btnCancel = buttons.btnCancel;
  // Tied to the showing event rather than done here, so a form shown a second time also starts
  // with empty fields and a full count.
  OnShow.connect([this] { UniFormShow(); });
  core::SetupForm(*this);
}

void TSecLogin::UniFormShow() {
  core::TUniMainModule* module = core::UniMainModule();
  // Connects a session that has no database yet. A failure is not handled here: btnOkClick tests
  // the connection again before it checks anything.
  if (module && !module->Conn.Connected()) ConnectSessionDatabase();
  XUserName->setText("");
  XPassword->setText("");
  chbConnectCurrentUser->setChecked(false);
  attempts_ = 3;
}

void TSecLogin::Refused(const std::string& message) {
  core::ShowMsg(this, message);
  // Counts down before the test: from 3, the first two refusals leave 2 and 1 and the form stays
  // open, and the third reaches 0 and closes it with mrCancel.
  if (--attempts_ < 1) Close(web::mrCancel);
}

void TSecLogin::btnOkClick() {
  core::TUniMainModule* module = core::UniMainModule();
  // The name is trimmed but the password is kept as typed; trimming is applied to it below only to
  // test for a blank one.
  std::string name = std::string(db::detail::Trim(XUserName->Text()));
  std::string password = XPassword->Text();
  XPassword->setText("");  // a typed password never stays on the form
  if (!module || !module->Conn.Connected())
    core::ShowMsgAndAbort(core::LangText("لا يوجد اتصال بقاعدة البيانات.", "No database is connected."),
                          this);
  // Without a usable saved connection the login is refused (with its message) before any account is checked.
  if (!core::ReadAppDBType()) return;
  // The tick decides three things below: whether a blank password is stopped here, which check
  // runs, and whether the initial password rule applies. The early exits up to the call of
  // AttemptLogin do not reduce attempts_.
  bool directory = chbConnectCurrentUser->Checked();
  if (!directory && db::detail::Trim(password).empty())
    core::ShowMsgAndAbort(core::LangText("كلمة السر غير صحيحة", "Invalid Password"), this);
  directory::DirectorySettings settings;
  if (directory) {
    settings = ProgramDirectorySettings();
    if (!settings.configured())
      core::ShowMsgAndAbort(core::LangText("لم يتم إعداد الدليل.", "No directory is configured."), this);
  }

  // Starts as the typed name and is replaced by DirectoryCheck with the full directory name, so
  // the steps after acceptance use the name of the stored account and not what was typed.
  std::string userName = name;
  bool directoryRefused = false;
  const std::string& address = owner().clientAddress();
  // The check is passed as a callback so that AttemptLogin decides whether it runs. userName and
  // directoryRefused are filled through the captured references and must be read only after the
  // call has returned.
  LoginAttempt attempt = AttemptLogin(ThrottleDatabase(), name, address, [&] {
    if (!directory) return UserSecurity().LogIn(name, password, core::TodayInt());
    return DirectoryCheck(settings, name, password, userName, directoryRefused);
  });
  if (attempt.outcome != AttemptOutcome::Accepted) core::WriteLog(AttemptLogLine(attempt, name, address));
  switch (attempt.outcome) {
    case AttemptOutcome::Accepted:
      // The initial administrator password is published with the program: its holder chooses another
      // before any screen opens.
      if (!directory && IsInitialAdminPassword(password)) {
        // Passes through the password form first; LoadLoggedInUser then runs from that form's
        // result, after this method may have returned.
        ReplaceInitialPassword(userName);
      } else {
        LoadLoggedInUser(userName);
      }
      return;
    case AttemptOutcome::Expired:
      Refused(core::LangText("انتهت صلاحية هذا الحساب.", "This account has expired."));
      return;
    case AttemptOutcome::Refused:
      // directoryRefused separates the two ways a directory login can fail: the directory turned
      // it down, or it agreed but the program's own user check did not, which gives the general
      // text.
      Refused(directoryRefused ? core::LangText("غير مسموح لك بالدخول لهذا النطاق",
                                                "You are not valid to log in this domain ")
                               : IncorrectLogin());
      return;
    case AttemptOutcome::Held:
      // A held attempt costs one of the form's three as well, unlike the busy and unwritable
      // outcomes, which show a message without counting.
      Refused(HeldText(attempt.wait));
      return;
    case AttemptOutcome::Busy:
      // Nothing was counted or checked: the user may simply try again.
      core::ShowMsg(this, core::LangText("الخادم مشغول بالتحقق من دخول آخرين. حاول مرة أخرى بعد لحظات.",
                                         "The server is busy checking other logins. Please try again in a "
                                         "moment."));
      return;
    case AttemptOutcome::Unwritable:
      core::ShowMsg(this, core::LangText("لا يمكن الكتابة في قاعدة البيانات الآن، فلا يمكن التحقق من الدخول. "
                                         "أبلغ مدير النظام.",
                                         "The database cannot be written at the moment, so no login can be "
                                         "checked. Please tell the system administrator."));
      return;
  }
}

void TSecLogin::ReplaceInitialPassword(const std::string& name) {
  core::TzSecUserInfo info;
  std::vector<core::TzSecUsersFormPreviliges> screens;
  // Looks up the user's id and name, which the password form needs. An account that cannot be read
  // is refused with the same text as a wrong password, so the message does not tell the two apart.
  if (!UserSecurity().GetAccountInfo(name, info, screens)) {
    Refused(IncorrectLogin());
    return;
  }
  // Nobody is logged in until the new password is stored; Cancel leaves the login form as it was.
  AskForNewPassword(info.User_id, info.User_name, [this, name](int result) {
    // The lambda holds its own copy of name, because the caller's string may be gone when the user
    // finishes the password form.
    if (result == web::mrOk) LoadLoggedInUser(name);
  });
}

LoginCheck TSecLogin::DirectoryCheck(const directory::DirectorySettings& settings, const std::string& typed,
                                     const std::string& password, std::string& userName, bool& refused) {
  // "account" or "account@domain": the domain, when typed, must be the directory's own.
  std::string account = typed;
  std::string domain = settings.domain;
  // Splits at the first @, so "ali@corp" gives account "ali" and domain "corp", while a plain
  // "ali" keeps the domain from the settings.
  if (auto at = typed.find('@'); at != std::string::npos) {
    account = typed.substr(0, at);
    domain = typed.substr(at + 1);
  }
  TADSI adsi(settings);
  adsi.LoginUserName = account;
  adsi.LoginPassword = password;
  if (!adsi.Authenticate2(domain, account, "")) {
    // Set only here, so a later refusal of the imported user is not reported as the directory's.
    refused = true;
    return LoginCheck::Refused;
  }
  // Built from the configured domain and not the typed one, so the stored user is looked up under
  // one spelling however the domain was typed.
  userName = account + "@" + settings.domain;
  XUserName->setText(userName);
  return UserSecurity().Login_DirectoryUser(userName, core::TodayInt());
}

void TSecLogin::LoadLoggedInUser(const std::string& name) {
  core::TUniMainModule& module = *core::UniMainModule();
  TUserSecurity security = UserSecurity();
  core::TzSecUserInfo info;
  std::vector<core::TzSecUsersFormPreviliges> screens;
  // The order matters: GetAccountInfo supplies the User_id that LogInStoredUser needs, and the
  // right-hand side is skipped when the account cannot be read. The lines below take the user from
  // module.UserInfo, so they must follow both calls.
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
  // Closing comes last, so the user, the settings and the new session id are in place when the
  // callback of ShowSecLogin receives mrOk.
  Close(web::mrOk);
}

void ShowSecLogin(std::function<void(int)> callback) {
  core::ShowDialog<TSecLogin>([callback = std::move(callback)](TSecLogin&, int result) {
    // An empty callback is allowed; calling an empty std::function would throw.
    if (callback) callback(result);
  });
}

}  // namespace admin
