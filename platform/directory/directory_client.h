// DirectoryClient: the program's window on an LDAP directory. It searches as the service account and
// checks a password by binding as the account found (search, then bind, on a connection of its own), so a
// typed name never becomes part of a DN and filter values are always escaped.
//
//   directory::DirectoryClient dir(settings);
//   if (dir.Authenticate("layla", password) == directory::AuthResult::Accepted) { ... }
//   auto account = dir.FindAccount("layla");   // full name, description, disabled, locked, groups
//
// Directory errors (unreachable server, refused service bind, a failed search) throw DirectoryError with
// the server's text; a wrong password is an answer, not an error.
#pragma once

#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/directory/directory_settings.h"

namespace directory {

class DirectoryError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

struct DirectoryGroup {
  std::string dn;
  std::string name;
  std::string description;
  int type = 0;  // the group type attribute read as a number; 0 when absent
};

struct DirectoryAccount {
  std::string dn;
  std::string name;  // the account attribute (the login name)
  std::string fullName;
  std::string description;
  bool disabled = false;
  bool lockedOut = false;
  bool passwordExpired = false;
  bool passwordNeverExpires = false;
  bool passwordCannotChange = false;
  std::vector<std::string> groups;  // names of the groups listing the account as a member
};

enum class AuthResult {
  Accepted,
  Refused,      // unknown account, wrong password, or an empty name or password (refused before any bind)
  Unavailable,  // the directory could not be asked
};

class DirectoryClient {
 public:
  explicit DirectoryClient(DirectorySettings settings);
  ~DirectoryClient();
  DirectoryClient(const DirectoryClient&) = delete;
  DirectoryClient& operator=(const DirectoryClient&) = delete;

  const DirectorySettings& settings() const { return settings_; }

  // The account named exactly so (the directory's own matching rule decides letter case); nullopt when
  // there is none or the name matches more than one entry.
  std::optional<DirectoryAccount> FindAccount(std::string_view name);
  // Search for the account, then bind as it with the password. Only a successful bind with a non-empty
  // password accepts; an empty name or password never reaches the server. Unavailable carries its reason
  // in lastError().
  AuthResult Authenticate(std::string_view name, std::string_view password);
  // Every account (or group) under the base, in the order the server returns them.
  std::vector<DirectoryAccount> ListAccounts();
  std::vector<DirectoryGroup> ListGroups();
  // The accounts listed as members of a group (found by its DN), in the group's order; members that are
  // no account under the base are left out.
  std::vector<DirectoryAccount> GroupMembers(const std::string& groupDn);
  const std::string& lastError() const { return lastError_; }

  // A filter value with the characters of RFC 4515 escaped ("*" -> "\2A", ")" -> "\29", ...).
  static std::string EscapeFilterValue(std::string_view value);

 private:
  struct Connection;
  Connection& service();
  // Accounts (by the account filter and condition, if any) at base itself or anywhere under it.
  std::vector<DirectoryAccount> SearchAccounts(const std::string& base, bool subtree,
                                               const std::string& condition);
  void FillFlagsAndGroups(DirectoryAccount& account);
  bool EntryMatches(const std::string& dn, const std::string& filter);

  DirectorySettings settings_;
  std::unique_ptr<Connection> service_;
  std::string lastError_;
};

}  // namespace directory
