/*
 * Gives the core two callbacks, one opening the sender and one running the automatic mail.
 */
#include "administration/register_mail_sender.h"

#include "administration/mail_sender_form.h"
#include "core/service_openers.h"

namespace admin {

void RegisterMailSender() {
  core::Provide(core::OpenMailSender, [] { OpenMailSender(); });
  core::Provide(core::RunAutomaticMail, [] { RunAutomaticMail(); });
}

}  // namespace admin
