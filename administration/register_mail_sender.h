// The mail and SMS sender's opener and the daily automatic mail run, registered with the core at start.
#pragma once

namespace admin {

// Registers "OpenMailSender" and sets the core's RunAutomaticMail service.
void RegisterMailSender();

}  // namespace admin
