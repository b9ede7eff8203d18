// TSecLogin: the login form. A user logs in with a name and password kept in secUsers; with "Connect using a
// Current user" ticked, the typed account and password are checked by the directory (search, then bind)
// and the account logs in as its imported user "account@domain". Three refusals close the form; besides
// that, every attempt goes through AttemptLogin (login_attempt.h): counted per account and per client
// address before it is checked, so a reopened form does not start afresh, and bounded in the number of
// password checks running at once. Every attempt that does not log in is a line of the log file. A login
// with the initial administrator password goes on only once its user has chosen another.
//
// The employee login is not offered: the personnel tables it reads are created by no script of this system.
#pragma once

#include <functional>
#include <string>

#include "administration/user_security.h"
#include "platform/web/form.h"

namespace directory {
struct DirectorySettings;
}

namespace web {
class Button;
class CheckBox;
class Edit;
class Label;
class Session;
}  // namespace web

namespace admin {

class TSecLogin : public web::Form {
 public:
  explicit TSecLogin(web::Session& session);

  web::Edit* XUserName = nullptr;
  web::Edit* XPassword = nullptr;
  web::CheckBox* chbConnectCurrentUser = nullptr;
  web::Button* btnOk = nullptr;
  web::Button* btnCancel = nullptr;

  int AttemptsLeft() const { return attempts_; }

 private:
  void UniFormShow();
  void btnOkClick();
  // The directory's check of a typed account and password, then its imported user (userName on return).
  // refused: the directory itself refused.
  LoginCheck DirectoryCheck(const directory::DirectorySettings& settings, const std::string& typed,
                            const std::string& password, std::string& userName, bool& refused);
  // A counted refusal: the message, one attempt less, the form closes after the last.
  void Refused(const std::string& message);
  void LoadLoggedInUser(const std::string& name);
  // After the initial administrator password: a new one is set before the login goes on.
  void ReplaceInitialPassword(const std::string& name);

  int attempts_ = 3;
};

// Shows the session's login form; callback receives its modal result (1 after a login). The result alone,
// not the form: the login is a service of the core, whose callers do not know this form.
void ShowSecLogin(std::function<void(int)> callback);

}  // namespace admin
