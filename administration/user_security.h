// TUserSecurity: the account services over secUsers, secUsersList and secLog. Groups and users share
// secUsers (Parent_id 0 for a group, the group's User_id for a user); secUsersList holds a user's rights per
// screen (Features bits: 1 open, 2 add, 4 edit, 8 delete); secLog holds the activity rows the user-log
// screen shows.
//
// Accounts and rights travel as structures, never as joined text; names are compared without letter case
// and always reach SQL as bound values; stored passwords are Argon2id hashes (see password_hash.h). Each
// save of an account writes the row and its screen rights in one transaction.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "core/security_records.h"
#include "platform/db/variant.h"

namespace lib {
class Tx11AdoConnection;
}

namespace admin {

// What the user-details screen edits beside the account record.
struct AccountDetails {
  int32_t Parent_id = 0;
  std::optional<std::string> NewPassword;  // nullopt keeps the stored password
  std::string Phone;
  std::string Email;
  bool Expires = false;
  int32_t Expire_date = 0;  // yyyymmdd
  bool Expired = false;
};

enum class LoginCheck {
  Accepted,
  Refused,  // unknown user, a group, a wrong or empty password, or a directory-only user by password
  Expired,  // right password, but the account has expired
};

class TUserSecurity {
 public:
  explicit TUserSecurity(lib::Tx11AdoConnection& Conn1);

  // The password check of a user (not a group). A value still in the old letter encoding is replaced by a
  // hash when it matches. today (yyyymmdd) decides expiry. A name that is no user with a stored hash costs
  // one hash check all the same.
  LoginCheck CheckUser(std::string_view pUserName, std::string_view pPassword, int32_t today);
  bool IsAccountValid(std::string_view pUserName, std::string_view pPassword);
  // CheckUser, written to secLog as a success or a failure (the name only, never the password).
  LoginCheck LogIn(std::string_view pUserName, std::string_view pPassword, int32_t today);
  bool Login_User(std::string_view pUserName, std::string_view pPassword);
  // A directory account already accepted by the directory: its imported user "account@domain" must exist
  // as a user (not a group) and must not have expired. Written to secLog too.
  LoginCheck Login_DirectoryUser(std::string_view pUserName, int32_t today);

  // The user or group named so (letter case ignored), with its screen rights in stored order. False when
  // there is none.
  bool GetAccountInfo(std::string_view pUserName, core::TzSecUserInfo& Info,
                      std::vector<core::TzSecUsersFormPreviliges>& Screens);
  bool GetUserInfo(int32_t pUserID, core::TzSecUserInfo& Info,
                   std::vector<core::TzSecUsersFormPreviliges>& Screens);
  // The stored details of a user (the new password is never filled: nothing shows a stored password).
  bool GetAccountDetails(int32_t pUserID, AccountDetails& Details);

  // Writes the account row (inserting it when new) and, when Screens is given, replaces its screen rights;
  // all in one transaction. A rights list equal to the stored one is left untouched. False with ErrorMsg on
  // failure, and nothing is written.
  bool UpdateAccountInfo(int32_t pUser_Id, const core::TzSecUserInfo& Info,
                         const std::vector<core::TzSecUsersFormPreviliges>* Screens,
                         const AccountDetails* Details = nullptr);

  // Stores a hash of NewPassword (not empty) as the password of the user pUser_Id (not a group) and writes
  // the change to secLog; false when nothing was stored.
  bool ChangePassword(int32_t pUser_Id, std::string_view pUserName, std::string_view NewPassword);

  // No other group or user has this name (letter case ignored).
  bool IsUserNameValid(int32_t pUser_Id, std::string_view pUserName);
  bool CanDeleteUser(int32_t User_Id, bool IsRoot);
  // Deletes a group or user with its screen rights, in one transaction.
  bool DeleteAccount(int32_t User_Id);
  // Deletes pUser_Id's log rows dated pDateStart..pDateEnd, bounds included.
  bool CLearUserLog(int32_t pUser_Id, int32_t pDateStart, int32_t pDateEnd);
  // Copies the group's rights (pFeatures, or the group's own when 0) to every member.
  bool OverrideChildrenPremissions(int32_t pParent_Id, int32_t pFeatures);
  void GetUserMainPerm(int32_t pUser_Id, int32_t& pFeatures);
  // A row of secLog now; failures go to the log file, never to the caller.
  void WriteUserLog(int32_t UserId, int32_t OperationCode, std::string_view Text);

  const std::string& ErrorMessage() const { return ErrorMsg; }

 private:
  bool ReadAccount(std::string_view criteria, const db::Variant& key, core::TzSecUserInfo& Info,
                   std::vector<core::TzSecUsersFormPreviliges>& Screens);
  std::vector<core::TzSecUsersFormPreviliges> StoredScreens(int32_t userId);
  void LogOutcome(int32_t id, LoginCheck result, std::string_view name);

  lib::Tx11AdoConnection& Conn;
  std::string ErrorMsg;
};

// Screen rights as the stored Features bits.
int32_t ScreenFeatures(const core::TzSecUsersFormPreviliges& s);

// The services on the current session's connection. The object keeps nothing between calls but its last
// error, so each handler takes a fresh one.
TUserSecurity UserSecurity();

}  // namespace admin
