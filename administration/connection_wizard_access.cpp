#include "administration/connection_wizard_access.h"

#include <mutex>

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
WizardAdminCheck& AdminCheck() {
  static WizardAdminCheck check;
  return check;
}

bool DefaultAdminCheck(web::Session&) {
  const core::TUniMainModule* module = core::UniMainModule();
  return module != nullptr && module->UserInfo.User_id != 0 && module->UserInfo.secUser.CanEditPerm;
}

}  // namespace

std::string IssueSetupToken() {
  std::lock_guard lock(AccessMutex());
  IssuedToken() = web::randomHex(16);
  return IssuedToken();
}

bool UseSetupToken(std::string_view typed) {
  std::lock_guard lock(AccessMutex());
  if (IssuedToken().empty() || !web::sameSecret(IssuedToken(), std::string(typed))) return false;
  IssuedToken().clear();
  return true;
}

bool IsLoopbackAddress(std::string_view address) {
  if (address.starts_with("[")) address = address.substr(1, address.find(']') - 1);
  if (address.starts_with("::ffff:")) address = address.substr(7);
  return address == "::1" || address.starts_with("127.");
}

void SetWizardAdminCheck(WizardAdminCheck check) {
  std::lock_guard lock(AccessMutex());
  AdminCheck() = std::move(check);
}

WizardAccess CheckWizardAccess(web::Session& session, bool databaseConnected) {
  if (!databaseConnected) {
    return IsLoopbackAddress(session.clientAddress()) ? WizardAccess::Granted : WizardAccess::NeedsSetupToken;
  }
  WizardAdminCheck check;
  {
    std::lock_guard lock(AccessMutex());
    check = AdminCheck();
  }
  bool admin = check ? check(session) : DefaultAdminCheck(session);
  return admin ? WizardAccess::Granted : WizardAccess::Refused;
}

}  // namespace admin
