// Who may reach the connection wizard. Before any database is connected, only a browser on the server
// machine itself (a loopback address) or one that gives the one-time setup token the server printed at
// start; once the session's database is connected, only an administrator, as the users subsystem decides
// through the check it installs (until then: a logged-in user holding the right to edit permissions, so
// nobody before login).
#pragma once

#include <functional>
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

// Runs inside the session's request; true for an administrator of the connected database.
using WizardAdminCheck = std::function<bool(web::Session&)>;
void SetWizardAdminCheck(WizardAdminCheck check);

WizardAccess CheckWizardAccess(web::Session& session, bool databaseConnected);

}  // namespace admin
