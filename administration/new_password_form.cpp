/*
 * Makes a user replace the initial administrator password before the login goes on.
 * AskForNewPassword puts the account into the session's form, empties both boxes and shows it as a
 * dialog; the Save handler then checks the entry and changes the password through TUserSecurity.
 * Only a successful change closes the form with mrOk from here, so the caller can take that result
 * as proof that the new password is stored.
 */
#include "administration/new_password_form.h"

#include <utility>

#include "administration/initial_admin_password.h"
#include "administration/save_cancel_buttons.h"
#include "administration/user_security.h"
#include "core/form_setup.h"
#include "core/kit/dialog_launcher.h"
#include "core/messages.h"
#include "core/shared_routines.h"
#include "platform/db/ascii_text.h"
#include "platform/web/button.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/session.h"

namespace admin {

// The documented default is refused even when the setting names another password, since both are
// known outside. The comparison is exact, including case and spaces.
bool IsInitialAdminPassword(std::string_view password) {
  return password == kDefaultInitialAdminPassword || password == InitialAdminPassword();
}

TNewPasswordForm::TNewPasswordForm(web::Session& session) : web::Form(session, "TNewPasswordForm") {
  setCaption({.en = "New password", .ar = "كلمة مرور جديدة"});
  // Without a close box, the user leaves through Save or Cancel.
  setClosable(false);
  setWidth(460);
  auto* g = add<web::FieldGrid>("gNewPassword", 1);
  g->setAlign(web::Align::Client);
  auto* note = g->addWide<web::Label>(
      {}, "lblNote",
      web::Text{
          .en = "The initial administrator password is published with the program. Choose a password of your "
                "own before you go on.",
          .ar = "كلمة مرور المدير الأولية منشورة مع البرنامج. اختر كلمة مرور خاصة بك قبل المتابعة."});
  note->setStyle(web::Label::Style::Note);
  note->setWordWrap(true);
  xNewPass = g->addField<web::Edit>({.en = "New password :", .ar = "كلمة المرور الجديدة :"}, "xNewPass",
                                    web::EditKind::Password);
  xNewPass->setMaxLength(128);
  xConfirm =
      g->addField<web::Edit>({.en = "Confirm :", .ar = "تأكيد :"}, "xConfirm", web::EditKind::Password);
  xConfirm->setMaxLength(128);
  SaveCancelButtons buttons = AddSaveCancelButtons(*this, [this] { btnSaveClick(); });
  btnSave = buttons.btnSave;
  btnSave->setDefault(true);
  btnCancel = buttons.btnCancel;
  core::SetupForm(*this);
}

void TNewPasswordForm::btnSaveClick() {
  // Both texts are copied first, because the boxes are emptied before any check.
  const std::string pass = xNewPass->Text(), confirm = xConfirm->Text();
  // A typed password never stays on the form, refused or not.
  xNewPass->setText("");
  xConfirm->setText("");
  // Trim serves only this blank test; spaces around a password are kept and stored. No return
  // follows the messages, so the steps below rely on ShowMsgAndAbort leaving the handler.
  if (db::detail::Trim(pass).empty())
    core::ShowMsgAndAbort(core::LangText("كلمة المرور فارغة", "Password is empty"), this);
  if (pass != confirm)
    core::ShowMsgAndAbort(core::LangText("كلمة المرور غير متطابقة", "Password not the same"), this);
  if (IsInitialAdminPassword(pass))
    core::ShowMsgAndAbort(core::LangText("اختر كلمة مرور غير كلمة مرور المدير الأولية.",
                                         "Choose a password other than the initial administrator password."),
                          this);
  TUserSecurity security = UserSecurity();
  // On failure the form stays open without mrOk, so the login does not go on with the old
  // password.
  if (!security.ChangePassword(User_id, User_name, pass))
    core::ShowMsgAndAbort(
        core::LangText("تعذر حفظ كلمة المرور الجديدة.", "The new password could not be saved."), this);
  Close(web::mrOk);
}

void AskForNewPassword(int32_t User_id, const std::string& User_name, std::function<void(int)> done) {
  auto& form = web::CurrentSession().get<TNewPasswordForm>();
  // The form belongs to the session and may have been shown before, so the account and both boxes
  // are set anew on every call.
  form.User_id = User_id;
  form.User_name = User_name;
  form.xNewPass->setText("");
  form.xConfirm->setText("");
  core::ShowDialog<TNewPasswordForm>(form, [done = std::move(done)](TNewPasswordForm&, int result) {
    if (done) done(result);
  });
}

}  // namespace admin
