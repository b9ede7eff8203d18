// TSecLogin: the login form. A user logs in with a name and password kept in secUsers; with "Connect using a
// Current user" ticked, the typed account and password are checked by the directory (search, then bind)
// and the account logs in as its imported user "account@domain". Three refusals close the form; besides
// that, the server throttles failed attempts per account and per client address (login_throttle.h), so a
// reopened form does not start afresh.
//
// The employee login is not offered: the personnel tables it reads are created by no script of this system.
#pragma once

#include <functional>
#include <string>

#include "administration/user_security.h"
#include "platform/web/form.h"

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
  void DirectoryLogin(const std::string& name, const std::string& password);
  // A counted refusal: the message, one attempt less, the form closes after the last.
  void Refused(const std::string& message);
  void LoadLoggedInUser(const std::string& name);
  // The outcome of the account check: logged in, or a counted refusal (also for the throttle).
  void Conclude(LoginCheck check, const std::string& typed, const std::string& userName);

  int attempts_ = 3;
};

// Shows the session's login form; callback receives its modal result (1 after a login).
void ShowSecLogin(std::function<void(int)> callback);

}  // namespace admin
