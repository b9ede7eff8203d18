/*
 * Decides who gets into the connection wizard and keeps the one setup token of the whole process.
 * Issuing and spending the token both take the same mutex, so two requests cannot both spend it.
 */
#include "administration/connection_wizard_access.h"

#include <mutex>

#include "administration/administration_start.h"
#include "core/screen_rights.h"
#include "core/uni_main_module.h"
#include "platform/web/random_id.h"
#include "platform/web/session.h"

namespace admin {
namespace {

std::mutex& AccessMutex() {
  static std::mutex m;
  return m;
}
std::string& IssuedToken() {
  static std::string token;
  return token;
}

}  // namespace

std::string IssueSetupToken() {
  std::lock_guard lock(AccessMutex());
  IssuedToken() = web::randomHex(16);
  return IssuedToken();
}

bool UseSetupToken(std::string_view typed) {
  std::lock_guard lock(AccessMutex());
  // The empty test comes first, so a blank entry cannot match when no token was issued or the last
  // one is spent.
  if (IssuedToken().empty() || !web::sameSecret(IssuedToken(), std::string(typed))) return false;
  IssuedToken().clear();
  return true;
}

bool IsLoopbackAddress(std::string_view address) {
  if (address.starts_with("[")) address = address.substr(1, address.find(']') - 1);
  if (address.starts_with("::ffff:")) address = address.substr(7);
  return address == "::1" || address.starts_with("127.");
}

WizardAccess CheckWizardAccess(web::Session& session, bool databaseConnected) {
  if (databaseConnected) {
    const core::TUniMainModule* module = core::UniMainModule();
    return module != nullptr && core::IsAdministrator(module->UserInfo) ? WizardAccess::Granted
                                                                        : WizardAccess::Refused;
  }
  // Tested before the address, so even a browser on the server machine is refused here.
  if (DatabaseConfigured()) return WizardAccess::Refused;
  return IsLoopbackAddress(session.clientAddress()) ? WizardAccess::Granted : WizardAccess::NeedsSetupToken;
}

}  // namespace admin
