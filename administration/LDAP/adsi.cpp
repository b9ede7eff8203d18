/*
 * Looks up accounts in the one configured directory and decides whether they may log in.
 * Authenticate rests on GetUser, which resets the caller's record, replaces an empty name or
 * domain with the process's own, binds first if a login name is set, and then copies the account's
 * properties. Failures inside the look-up come back as false with the reason in lastError_, and
 * the group test reads the comma-joined list GetUser built.
 */
#include "administration/LDAP/adsi.h"

#include <pwd.h>
#include <unistd.h>

#include <optional>
#include <string>
#include <utility>

#include "core/log_file.h"
#include "platform/db/ascii_text.h"
#include "platform/directory/directory_client.h"

namespace admin {

namespace {

std::string ProcessUserName() {
  // Uses the effective user, the one whose rights the process has; without a passwd entry the name
  // is empty.
  if (passwd* pw = getpwuid(geteuid())) return pw->pw_name ? pw->pw_name : "";
  return {};
}

}  // namespace

TADSI::TADSI(directory::DirectorySettings settings)
    : FCurrentUser(ProcessUserName()), FCurrentDomain(settings.domain) {
  // Made in the body because client_ is declared first: in the initializer list it would move
  // settings away before FCurrentDomain had copied the domain.
  client_ = std::make_unique<directory::DirectoryClient>(std::move(settings));
}

// Defaulted here, where DirectoryClient is a complete type, as unique_ptr needs to delete it.
TADSI::~TADSI() = default;

bool TADSI::GetUser(std::string_view Domain, std::string_view UserName, TADSIUserInfo& ADSIUser) {
  ADSIUser.UID.clear();
  ADSIUser.UserName.clear();
  ADSIUser.Description.clear();
  ADSIUser.Groups.clear();
  // Starts as barred, so a look-up that fails leaves no record that seems able to log in.
  ADSIUser.Disabled = true;
  ADSIUser.LockedOut = true;
  lastError_.clear();
  std::string account(UserName.empty() ? std::string_view(FCurrentUser) : UserName);
  std::string domain(Domain.empty() ? std::string_view(FCurrentDomain) : Domain);
  if (account.empty() || domain.empty()) return false;
  if (db::detail::Lower(domain) != db::detail::Lower(FCurrentDomain)) {
    lastError_ = "unknown domain";
    return false;
  }
  try {
    if (!db::detail::Trim(LoginUserName).empty()) {
      directory::AuthResult r = client_->Authenticate(LoginUserName, LoginPassword);
      if (r != directory::AuthResult::Accepted) {
        lastError_ = r == directory::AuthResult::Unavailable ? client_->lastError() : "invalid credentials";
        core::WriteLog("GetUser:" + lastError_);
        return false;
      }
    }
    std::optional<directory::DirectoryAccount> a = client_->FindAccount(account);
    if (!a) {
      lastError_ = "no such account";
      core::WriteLog("GetUser:" + lastError_);
      return false;
    }
    ADSIUser.UID = std::string(UserName);
    ADSIUser.UserName = a->fullName;
    ADSIUser.Description = a->description;
    ADSIUser.Password.Expired = a->passwordExpired;
    ADSIUser.Password.NeverExpires = a->passwordNeverExpires;
    ADSIUser.Password.CannotChange = a->passwordCannotChange;
    ADSIUser.Disabled = a->disabled;
    ADSIUser.LockedOut = a->lockedOut;
    for (const std::string& g : a->groups) ADSIUser.Groups += (ADSIUser.Groups.empty() ? "" : ",") + g;
    return true;
  } catch (const std::exception& e) {
    lastError_ = e.what();
    core::WriteLog(std::string("GetUser:") + e.what());
    return false;
  }
}

bool TADSI::Authenticate(std::string_view Domain, std::string_view UserName, std::string_view Group) {
  TADSIUserInfo info;
  if (!GetUser(Domain, UserName, info)) return false;
  return !info.Disabled && !info.LockedOut && (Group.empty() || IsInGroupList(Group, info.Groups));
}

bool IsInGroupList(std::string_view Group, std::string_view Groups) {
  if (Group.empty() || Groups.empty()) return false;
  std::string g = db::detail::Lower(db::detail::Trim(Group)),
              list = db::detail::Lower(db::detail::Trim(Groups));
  if (db::detail::Lower(Group) == db::detail::Lower(Groups)) return true;
  // Commas around both sides force whole names: ",admin," is not found in
  // ",administrators,staff,".
  return ("," + list + ",").find("," + g + ",") != std::string::npos;
}

}  // namespace admin
