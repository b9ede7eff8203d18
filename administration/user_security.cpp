/*
 * Checks logins, reads and saves accounts with their screen rights, and records activity, all
 * through the one connection handed to the constructor. Password and directory logins both end in
 * the same expiry test and both leave a log row whatever the outcome. The two account readers
 * share one routine that fills the record and then the screen list. Saving and deleting run in a
 * transaction whose commit is the last step, so an exception on the way leaves nothing committed.
 * Caught exceptions become a false or Refused result with their text in ErrorMsg, which only
 * saving and deleting clear beforehand.
 */
#include "administration/user_security.h"

#include <exception>
#include <stdexcept>
#include <string>

#include "administration/administration_records.h"
#include "administration/password_hash.h"
#include "core/date_texts.h"
#include "core/log_file.h"
#include "core/screen_registry.h"
#include "core/screen_rights.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "platform/db/connection.h"

namespace admin {

namespace {

// Names match without letter case on both engines (lower() of SQLite folds ASCII only).
constexpr const char* kByName = "lower(User_name) = lower(?)";

// A column the result does not have and an empty or NULL cell both read as 0, so a misspelt column
// name shows up as a zero and not as an error.
int32_t Int(const db::Row& row, const db::Result& r, const char* column) {
  int i = r.ColumnIndex(column);
  if (i < 0 || row[i].IsEmptyOrNull()) return 0;
  return static_cast<int32_t>(row[i].AsInt());
}

std::string Text(const db::Row& row, const db::Result& r, const char* column) {
  int i = r.ColumnIndex(column);
  if (i < 0 || row[i].IsEmptyOrNull()) return {};
  return row[i].AsText();
}

// An account's expiry: the Expired flag, or an end date already passed.
bool HasExpired(const db::Row& row, const db::Result& r, int32_t today) {
  // The flag alone is enough, whatever the dates say.
  if (Int(row, r, "Expired") != 0) return true;
  int32_t end = Int(row, r, "Expire_date");
  // The end date counts only when Expires is set and a date is stored. Dates as yyyymmdd compare
  // in calendar order, and the last day is still good: an end of 20240131 passes on 20240131 and
  // has expired on 20240201.
  return Int(row, r, "Expires") != 0 && end > 0 && end < today;
}

}  // namespace

// The reverse of the decoding in StoredScreens; the two must change together, or saved rights come
// back as different ones. Open and edit give 1 + 4 = 5.
int32_t ScreenFeatures(const core::TzSecUsersFormPreviliges& s) {
  return (s.CanOperate ? 1 : 0) | (s.CanAdd ? 2 : 0) | (s.CanEdit ? 4 : 0) | (s.CanDel ? 8 : 0);
}

TUserSecurity::TUserSecurity(lib::Tx11AdoConnection& Conn1) : Conn(Conn1) {}

TUserSecurity UserSecurity() {
  core::TUniMainModule* module = core::UniMainModule();
  if (!module) throw std::logic_error("The account services need a session.");
  // The object keeps a reference to the session's connection, so it must not outlive the module.
  return TUserSecurity(module->Conn);
}

LoginCheck TUserSecurity::CheckUser(std::string_view pUserName, std::string_view pPassword, int32_t today) {
  // Empty input is refused before any query or hashing.
  if (pUserName.empty() || pPassword.empty() || !Conn.Connected()) return LoginCheck::Refused;
  try {
    db::Connection& c = Conn.Database();
    db::Row key{db::Variant(pUserName)};
    // Groups share the table with a Parent_id of 0, so this condition keeps a group's name from
    // logging in.
    db::Result r =
        c.Query(std::string("SELECT User_id, User_pass, Expires, Expire_date, Expired FROM secUsers WHERE ") +
                    kByName + " AND Parent_id > 0",
                key);
    // An unknown name, a group, or a user without a stored hash (a directory user) costs a check all the
    // same, so the time of the refusal does not tell which names exist.
    if (r.rows.size() != 1 || !IsPasswordHash(Text(r.rows[0], r, "User_pass"))) VerifyAgainstDummy(pPassword);
    // Two rows are refused like none: names compare without letter case, so more than one could
    // match, and the check must not pick one of them.
    if (r.rows.size() != 1) return LoginCheck::Refused;
    const db::Row& row = r.rows[0];
    PasswordMatch m = VerifyPassword(Text(row, r, "User_pass"), pPassword);
    if (m == PasswordMatch::No) return LoginCheck::Refused;
    // The plain password is at hand only during a login, so this is the moment to replace an older
    // stored value. It runs before the expiry test, so an expired account gets its new hash too.
    if (m == PasswordMatch::YesRehash) {
      db::Row args{db::Variant(HashPassword(pPassword)), db::Variant(Int(row, r, "User_id"))};
      c.Execute("UPDATE secUsers SET User_pass = ? WHERE User_id = ?", args);
    }
    // Expiry is tested last, so only a caller who gave the right password is told that the account
    // has expired.
    return HasExpired(row, r, today) ? LoginCheck::Expired : LoginCheck::Accepted;
  } catch (const std::exception& e) {
    // A database error at any step, the rehash included, counts as a refusal; a login is never
    // accepted on an unfinished check.
    ErrorMsg = e.what();
    return LoginCheck::Refused;
  }
}

bool TUserSecurity::IsAccountValid(std::string_view pUserName, std::string_view pPassword) {
  return CheckUser(pUserName, pPassword, core::TodayInt()) == LoginCheck::Accepted;
}

LoginCheck TUserSecurity::LogIn(std::string_view pUserName, std::string_view pPassword, int32_t today) {
  LoginCheck result = CheckUser(pUserName, pPassword, today);
  int32_t id = 0;
  if (Conn.Connected()) {
    db::Row key{db::Variant(pUserName)};
    // CheckUser returns only its verdict, so the id is looked up again for the log. The condition
    // has no Parent_id test, so a wrong password or an attempt with a group's name is still logged
    // under the id stored for that name.
    id = static_cast<int32_t>(Conn.DLookup("secUsers", "User_id", kByName, key).AsInt());
  }
  LogOutcome(id, result, pUserName);
  return result;
}

bool TUserSecurity::Login_User(std::string_view pUserName, std::string_view pPassword) {
  return LogIn(pUserName, pPassword, core::TodayInt()) == LoginCheck::Accepted;
}

// An expired account is logged as a failure, since only Accepted counts as success.
void TUserSecurity::LogOutcome(int32_t id, LoginCheck result, std::string_view name) {
  WriteUserLog(id, 0,
               std::string(result == LoginCheck::Accepted ? "Log in  success of User Name :"
                                                          : "Log in Failed of User Name :") +
                   std::string(name));
}

// No password is compared here, so call it only once the directory has accepted the user. The
// result starts as Refused, and only a single matching user row can change it.
LoginCheck TUserSecurity::Login_DirectoryUser(std::string_view pUserName, int32_t today) {
  LoginCheck result = LoginCheck::Refused;
  int32_t id = 0;
  try {
    if (!pUserName.empty() && Conn.Connected()) {
      db::Row key{db::Variant(pUserName)};
      db::Result r = Conn.Database().Query(
          std::string("SELECT User_id, Expires, Expire_date, Expired FROM secUsers WHERE ") + kByName +
              " AND Parent_id > 0",
          key);
      if (r.rows.size() == 1) {
        id = Int(r.rows[0], r, "User_id");
        result = HasExpired(r.rows[0], r, today) ? LoginCheck::Expired : LoginCheck::Accepted;
      }
    }
  } catch (const std::exception& e) {
    ErrorMsg = e.what();
    result = LoginCheck::Refused;
  }
  // Logged outside the try block, so refusals and database errors reach the log as well; the id is
  // still 0 when no user matched.
  LogOutcome(id, result, pUserName);
  return result;
}

std::vector<core::TzSecUsersFormPreviliges> TUserSecurity::StoredScreens(int32_t userId) {
  std::vector<core::TzSecUsersFormPreviliges> out;
  // The order of these rows matters: UpdateAccountInfo compares the list with the new one position
  // by position.
  db::Result r = StoredRightRows(Conn.Database(), userId);
  for (const db::Row& row : r.rows) {
    core::TzSecUsersFormPreviliges s;
    s.ScreenKey = Text(row, r, "Sec_name");
    int32_t f = Int(row, r, "Features");
    // Each right is one bit: a stored 5 gives open and edit, without add or delete.
    s.CanOperate = f & 1;
    s.CanAdd = f & 2;
    s.CanEdit = f & 4;
    s.CanDel = f & 8;
    out.push_back(std::move(s));
  }
  return out;
}

// criteria is pasted into the SQL text, so it must be a fixed condition from this code with
// exactly one placeholder, which key fills. Outside values belong in key.
bool TUserSecurity::ReadAccount(std::string_view criteria, const db::Variant& key, core::TzSecUserInfo& Info,
                                std::vector<core::TzSecUsersFormPreviliges>& Screens) {
  // Emptied before anything can fail, so a caller that reuses its variables does not keep the
  // previous account after a false result.
  Info = {};
  Screens.clear();
  if (!Conn.Connected()) return false;
  try {
    db::Row args{key};
    db::Result r = Conn.Database().Query(
        std::string("SELECT User_id, Parent_id, User_name, Features, Doctor_id, IS_Analyzes, IS_Radiology "
                    "FROM secUsers WHERE ") +
            std::string(criteria),
        args);
    if (r.rows.size() != 1) return false;
    const db::Row& row = r.rows[0];
    Info.User_id = Int(row, r, "User_id");
    Info.Parent_ID = Int(row, r, "Parent_id");
    Info.User_name = Text(row, r, "User_name");
    Info.Doctor_id = Int(row, r, "Doctor_id");
    Info.IS_Analyzes = Int(row, r, "IS_Analyzes") != 0;
    Info.IS_Radiology = Int(row, r, "IS_Radiology") != 0;
    // Only the lowest six bits are account rights here; a stored 71 (64 + 7) is unpacked as 7.
    core::UnpackUserRights(Int(row, r, "Features") & 63, Info);
    Screens = StoredScreens(Info.User_id);
    // The stored rows carry only the screen key, so the captions in both languages are added here.
    for (auto& s : Screens) {
      s.ScreenNameE = core::ScreenCaption(s.ScreenKey, false);
      s.ScreenNameA = core::ScreenCaption(s.ScreenKey, true);
    }
    return true;
  } catch (const std::exception& e) {
    ErrorMsg = e.what();
    return false;
  }
}

bool TUserSecurity::GetAccountInfo(std::string_view pUserName, core::TzSecUserInfo& Info,
                                   std::vector<core::TzSecUsersFormPreviliges>& Screens) {
  return ReadAccount(kByName, db::Variant(pUserName), Info, Screens);
}

bool TUserSecurity::GetUserInfo(int32_t pUserID, core::TzSecUserInfo& Info,
                                std::vector<core::TzSecUsersFormPreviliges>& Screens) {
  return ReadAccount("User_id = ?", db::Variant(pUserID), Info, Screens);
}

bool TUserSecurity::GetAccountDetails(int32_t pUserID, AccountDetails& Details) {
  Details = {};
  if (!Conn.Connected()) return false;
  try {
    db::Row key{db::Variant(pUserID)};
    db::Result r = Conn.Database().Query(
        "SELECT Parent_id, Phone, Email, Expires, Expire_date, Expired FROM secUsers WHERE User_id = ?", key);
    if (r.rows.size() != 1) return false;
    const db::Row& row = r.rows[0];
    Details.Parent_id = Int(row, r, "Parent_id");
    Details.Phone = Text(row, r, "Phone");
    Details.Email = Text(row, r, "Email");
    Details.Expires = Int(row, r, "Expires") != 0;
    Details.Expire_date = Int(row, r, "Expire_date");
    Details.Expired = Int(row, r, "Expired") != 0;
    return true;
  } catch (const std::exception& e) {
    ErrorMsg = e.what();
    return false;
  }
}

bool TUserSecurity::UpdateAccountInfo(int32_t pUser_Id, const core::TzSecUserInfo& Info,
                                      const std::vector<core::TzSecUsersFormPreviliges>* Screens,
                                      const AccountDetails* Details) {
  ErrorMsg.clear();
  try {
    db::Connection& c = Conn.Database();
    db::Transaction tx(c);
    int32_t features = 0;
    core::PackUserRights(Info, features);
    db::Row id{db::Variant(pUser_Id)};
    bool exists = !c.Query("SELECT User_id FROM secUsers WHERE User_id = ?", id).rows.empty();
    if (!exists) {
      // The insert only creates the row; the update below then fills the remaining columns for new
      // and existing accounts alike. The parent comes from Details when given. For an existing
      // account Info.Parent_ID is not written, so only Details can move a user to another group.
      db::Row args{db::Variant(pUser_Id), db::Variant(Details ? Details->Parent_id : Info.Parent_ID),
                   db::Variant(Info.User_name), db::Variant(features)};
      c.Execute(
          "INSERT INTO secUsers (User_id, Parent_id, User_name, User_pass, Features) VALUES (?, ?, ?, '', ?)",
          args);
    }
    db::Row args{db::Variant(Info.User_name),
                 db::Variant(Info.Doctor_id),
                 db::Variant(Info.IS_Analyzes ? 1 : 0),
                 db::Variant(Info.IS_Radiology ? 1 : 0),
                 db::Variant(features),
                 db::Variant(pUser_Id)};
    c.Execute(
        "UPDATE secUsers SET User_name = ?, Doctor_id = ?, IS_Analyzes = ?, IS_Radiology = ?, Features = ? "
        "WHERE User_id = ?",
        args);
    // Read on the same connection inside the transaction, so for a new account it sees the row
    // just inserted. If the read fails, the details are written anyway.
    AccountDetails current;
    // Only what changed is written, so saving an unchanged user leaves its row exactly as it was (an empty
    // phone read from NULL stays NULL).
    if (Details && (!GetAccountDetails(pUser_Id, current) || current.Parent_id != Details->Parent_id ||
                    current.Phone != Details->Phone || current.Email != Details->Email ||
                    current.Expires != Details->Expires || current.Expire_date != Details->Expire_date ||
                    current.Expired != Details->Expired)) {
      db::Row more{db::Variant(Details->Parent_id),
                   db::Variant(Details->Phone),
                   db::Variant(Details->Email),
                   db::Variant(Details->Expires ? 1 : 0),
                   db::Variant(Details->Expire_date),
                   db::Variant(Details->Expired ? 1 : 0),
                   db::Variant(pUser_Id)};
      c.Execute(
          "UPDATE secUsers SET Parent_id = ?, Phone = ?, Email = ?, Expires = ?, Expire_date = ?, Expired = "
          "? "
          "WHERE User_id = ?",
          more);
    }
    if (Details && Details->NewPassword) {
      db::Row pass{db::Variant(HashPassword(*Details->NewPassword)), db::Variant(pUser_Id)};
      c.Execute("UPDATE secUsers SET User_pass = ? WHERE User_id = ?", pass);
    }
    // A null Screens leaves the stored rights alone, while an empty list removes them all.
    if (Screens) {
      std::vector<core::TzSecUsersFormPreviliges> stored = StoredScreens(pUser_Id);
      // Equal means the same keys with the same bits in the same order, so a mere reordering is
      // also saved. The loop stops at the first difference.
      bool same = stored.size() == Screens->size();
      for (std::size_t i = 0; same && i < stored.size(); ++i)
        same = stored[i].ScreenKey == (*Screens)[i].ScreenKey &&
               ScreenFeatures(stored[i]) == ScreenFeatures((*Screens)[i]);
      if (!same) {
        // The list is replaced as a whole and numbered afresh from 1 in its given order, so three
        // screens get 1, 2 and 3. The old rows must go first, or they would remain beside the new
        // ones.
        c.Execute("DELETE FROM secUsersList WHERE User_id = ?", id);
        int32_t secId = 0;
        for (const auto& s : *Screens) {
          InsertStoredRight(c, pUser_Id, ++secId, db::Variant(s.ScreenKey.str()),
                            db::Variant(ScreenFeatures(s)));
        }
      }
    }
    tx.Commit();
    return true;
  } catch (const std::exception& e) {
    ErrorMsg = e.what();
    return false;
  }
}

// The account's own row is left out of the count, so a user can be saved again under an unchanged
// name.
bool TUserSecurity::IsUserNameValid(int32_t pUser_Id, std::string_view pUserName) {
  db::Row args{db::Variant(pUser_Id), db::Variant(pUserName)};
  return Conn.DCount("secUsers", std::string("User_id <> ? AND ") + kByName, args) < 1;
}

bool TUserSecurity::CanDeleteUser(int32_t User_Id, bool IsRoot) {
  db::Row id{db::Variant(User_Id)};
  // A group can go only when no account names it as its parent; otherwise its members would point
  // to a missing group.
  if (IsRoot) return Conn.DCount("secUsers", "Parent_id = ?", id) <= 0;
  if (Conn.DCount("secUsers", "Parent_id > 0") == 1) return false;  // the last user stays
  // Doc_Store need not exist in the database; without it no stored document can refer to the user.
  // With it, one row of the user is enough to prevent the deletion.
  if (!Conn.TableExists("Doc_Store")) return true;
  return Conn.DCount("Doc_Store", "User_id = ?", id) <= 0;
}

bool TUserSecurity::DeleteAccount(int32_t User_Id) {
  ErrorMsg.clear();
  try {
    db::Connection& c = Conn.Database();
    db::Transaction tx(c);
    db::Row id{db::Variant(User_Id)};
    // Rights go before the account they belong to. The user's secLog rows are not touched.
    c.Execute("DELETE FROM secUsersList WHERE User_id = ?", id);
    c.Execute("DELETE FROM secUsers WHERE User_id = ?", id);
    tx.Commit();
    return true;
  } catch (const std::exception& e) {
    ErrorMsg = e.what();
    return false;
  }
}

// The values are bound in the order of the placeholders, dates first, which differs from the
// parameter order. A start later than the end matches no row.
bool TUserSecurity::CLearUserLog(int32_t pUser_Id, int32_t pDateStart, int32_t pDateEnd) {
  db::Row args{db::Variant(pDateStart), db::Variant(pDateEnd), db::Variant(pUser_Id)};
  return Conn.Exec("DELETE FROM secLog WHERE Log_date BETWEEN ? AND ? AND User_id = ?", args);
}

bool TUserSecurity::OverrideChildrenPremissions(int32_t pParent_Id, int32_t pFeatures) {
  try {
    // Fills the local copy of pFeatures, so the caller's value stays as it was. If the group
    // itself stores 0, its members get 0.
    if (pFeatures == 0) GetUserMainPerm(pParent_Id, pFeatures);
    db::Row args{db::Variant(pFeatures), db::Variant(pParent_Id)};
    // Exec reports failure through its result, so the connection's message is copied to ErrorMsg.
    // Only the account-wide Features of direct members change; their rights per screen stay.
    if (!Conn.Exec("UPDATE secUsers SET Features = ? WHERE Parent_id = ?", args)) {
      ErrorMsg = Conn.ErrorMessage;
      return false;
    }
    return true;
  } catch (const std::exception& e) {
    ErrorMsg = e.what();
    return false;
  }
}

void TUserSecurity::GetUserMainPerm(int32_t pUser_Id, int32_t& pFeatures) {
  db::Row id{db::Variant(pUser_Id)};
  pFeatures = static_cast<int32_t>(Conn.DLookup("secUsers", "Features", "User_id = ?", id).AsInt());
}

bool TUserSecurity::ChangePassword(int32_t pUser_Id, std::string_view pUserName,
                                   std::string_view NewPassword) {
  if (NewPassword.empty() || !Conn.Connected()) return false;
  try {
    db::Row pass{db::Variant(HashPassword(NewPassword)), db::Variant(pUser_Id)};
    // The row is chosen by id alone; pUserName serves only the log text. A group's id or an
    // unknown one updates no row, which gives false and no log entry.
    if (Conn.Database().Execute("UPDATE secUsers SET User_pass = ? WHERE User_id = ? AND Parent_id > 0",
                                pass) != 1)
      return false;
  } catch (const std::exception& e) {
    ErrorMsg = e.what();
    core::WriteLog("ChangePassword: " + ErrorMsg);
    return false;
  }
  WriteUserLog(pUser_Id, 0, "Password changed of User Name :" + std::string(pUserName));
  return true;
}

void TUserSecurity::WriteUserLog(int32_t UserId, int32_t OperationCode, std::string_view Text) {
  if (!Conn.Connected()) return;
  int date = 0, time = 0;
  core::GetNowDateTime(date, time);
  std::string remark(Text.substr(0, 100));
  db::Row args{db::Variant(date), db::Variant(time), db::Variant(UserId), db::Variant(OperationCode),
               db::Variant(remark)};
  // A failed insert is first taken for a clash with a row of the same user and minute, and the
  // text is merged into that row.
  if (Conn.Exec("INSERT INTO secLog (Log_date, Log_time, User_id, Sec_ID, OP_Remarks) VALUES (?, ?, ?, ?, ?)",
                args))
    return;
  // The table's key is the day, the minute and the user, so a second event of one user within a minute
  // cannot have a row of its own: it is added to that minute's row (as much as the column holds).
  db::Row merge{db::Variant(" / " + remark), db::Variant(date), db::Variant(time), db::Variant(UserId)};
  // An update that matches no row still succeeds, so the count afterwards tells whether there was
  // a row to merge into. Without one, the insert failed for another reason and the remark goes to
  // the log file. Merging 60 characters with " / " and 60 more makes 123, of which the first 100
  // are kept.
  if (!Conn.Exec("UPDATE secLog SET OP_Remarks = substr(COALESCE(OP_Remarks, '') || ?, 1, 100) "
                 "WHERE Log_date = ? AND Log_time = ? AND User_id = ?",
                 merge) ||
      Conn.DCount("secLog", "Log_date = ? AND Log_time = ? AND User_id = ?", db::Row{date, time, UserId}) ==
          0)
    core::WriteLog("WriteUserLog:" + Conn.ErrorMessage + ": " + remark);
}

}  // namespace admin
