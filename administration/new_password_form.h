// TNewPasswordForm: the step between a right password and the first screen when that password is the
// initial administrator password (the setting [Setup] InitialAdminPassword, or the documented default),
// which anybody who read the program's guide knows. The user chooses a password of their own, typed twice,
// before the login goes on; Cancel leaves nobody logged in.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/web/form.h"

namespace web {
class Button;
class Edit;
class Session;
}  // namespace web

namespace admin {

// The password typed is one a fresh database gives its first administrator.
bool IsInitialAdminPassword(std::string_view password);

class TNewPasswordForm : public web::Form {
 public:
  explicit TNewPasswordForm(web::Session& session);

  // The account whose password the form replaces (set by the login before it shows the form).
  int32_t User_id = 0;
  std::string User_name;

  web::Edit* xNewPass = nullptr;
  web::Edit* xConfirm = nullptr;
  web::Button* btnSave = nullptr;
  web::Button* btnCancel = nullptr;

 private:
  void btnSaveClick();
};

// Shows the form for the account; done receives the modal result (OK once the new password is stored).
void AskForNewPassword(int32_t User_id, const std::string& User_name, std::function<void(int)> done);

}  // namespace admin
