// TADSI: the login's questions about directory accounts: who the server runs as, which domain label the
// program's directory carries, and whether a directory account exists and may log in (enabled, not locked
// out, and, when asked, a member of a given group). With LoginUserName set, the look-up first binds as that
// account with LoginPassword, so the password is checked by the directory itself.
//
// The domain is the label of the one configured directory (DirectorySettings::domain); the server's own
// account is the Unix user the process runs as, which is never used to log a browser user in.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/directory/directory_settings.h"

namespace directory {
class DirectoryClient;
}

namespace admin {

struct TPassword {
  bool Expired = false;
  bool NeverExpires = false;
  bool CannotChange = false;
};

struct TADSIUserInfo {
  std::string UID;       // the account name as the caller passed it
  std::string UserName;  // full name
  std::string Description;
  TPassword Password;
  bool Disabled = false;
  bool LockedOut = false;
  std::string Groups;  // group names joined by ","
};

class TADSI {
 public:
  explicit TADSI(directory::DirectorySettings settings);
  ~TADSI();
  TADSI(const TADSI&) = delete;
  TADSI& operator=(const TADSI&) = delete;

  std::string LoginUserName;
  std::string LoginPassword;
  const std::string& CurrentUserName() const { return FCurrentUser; }
  const std::string& CurrentDomain() const { return FCurrentDomain; }

  // Fills ADSIUser; True when the account was found and every property read. An empty account (and no
  // current user) or a domain other than the directory's gives False without asking the directory.
  bool GetUser(std::string_view Domain, std::string_view UserName, TADSIUserInfo& ADSIUser);
  // GetUser, then: not disabled, not locked out, and in Group when Group is not empty.
  bool Authenticate(std::string_view Domain, std::string_view UserName, std::string_view Group);
  bool Authenticate2(std::string_view Domain, std::string_view UserName, std::string_view Group) {
    return Authenticate(Domain, UserName, Group);
  }
  // Why the last look-up failed (empty when it did not).
  const std::string& LastError() const { return lastError_; }
  directory::DirectoryClient& Client() { return *client_; }

 private:
  std::unique_ptr<directory::DirectoryClient> client_;
  std::string FCurrentUser;
  std::string FCurrentDomain;
  std::string lastError_;
};

// Group in the ","-joined list Groups (letter case ignored; blanks after a comma stay part of a name).
bool IsInGroupList(std::string_view Group, std::string_view Groups);

}  // namespace admin
