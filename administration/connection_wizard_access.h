// Who may reach the connection wizard. While no database is configured, only a browser on the server
// machine itself (a loopback address) or one that gives the one-time setup token the server printed at
// start; once the session's database is connected, only a member of the administrators' group (not any
// holder of the "edit permissions" flag, which new groups get by default). A configured database that
// cannot be reached now opens the wizard to nobody: the page's visitor may be anyone.
#pragma once

#include <string>
#include <string_view>

namespace web {
class Session;
}

namespace admin {

enum class WizardAccess { Granted, NeedsSetupToken, Refused };

// A new one-time setup token (replacing any earlier one), for the server to print at start.
std::string IssueSetupToken();
// True once for the issued token (compared in constant time); the token is then spent.
bool UseSetupToken(std::string_view typed);

bool IsLoopbackAddress(std::string_view address);

WizardAccess CheckWizardAccess(web::Session& session, bool databaseConnected);

}  // namespace admin
