/*
 * Reads one user row and its screen rows, packs them into two texts, unpacks those again and
 * stores the outcome in the module. The module's login fields are assigned only after both queries
 * and the round trip are done, so an exception on the way leaves the earlier values there.
 */
#include "core/stored_account.h"

#include <vector>

#include "core/screen_rights.h"
#include "core/uni_main_module.h"
#include "platform/db/connection.h"

namespace core {
namespace {

// A NULL column reads as 0, so missing Features grant no screen bits and a missing flag is false.
int32_t IntOf(const db::Variant& v) {
  return v.IsEmptyOrNull() ? 0 : static_cast<int32_t>(v.AsInt());
}

}  // namespace

bool LogInStoredUser(db::Connection& Conn, int32_t UserId, TUniMainModule& Module) {
  db::Variant id[] = {db::Variant(UserId)};
  auto users = Conn.Query(
      "SELECT User_id, Parent_id, User_name, Features, Doctor_id, IS_Analyzes, IS_Radiology FROM secUsers "
      "WHERE User_id = ? AND Parent_id > 0",
      id);
  if (users.rows.empty()) return false;
  const auto& row = users.rows[0];
  TzSecUserInfo user;
  user.User_id = IntOf(row[0]);
  user.Parent_ID = IntOf(row[1]);
  user.User_name = row[2].AsText();
  UnpackUserRights(IntOf(row[3]), user);
  user.Doctor_id = IntOf(row[4]);
  user.IS_Analyzes = IntOf(row[5]) != 0;
  user.IS_Radiology = IntOf(row[6]) != 0;

  std::vector<TzSecUsersFormPreviliges> screens;
  auto rights =
      Conn.Query("SELECT Sec_name, Features FROM secUsersList WHERE User_id = ? ORDER BY Sec_ID", id);
  for (const auto& r : rights.rows) {
    // Each bit is tested by itself: 5 (1 + 4) gives CanOperate and CanEdit, but neither CanAdd nor
    // CanDel.
    int32_t bits = IntOf(r[1]);
    TzSecUsersFormPreviliges entry;
    entry.ScreenKey = r[0].AsText();
    entry.CanOperate = (bits & 1) != 0;
    entry.CanAdd = (bits & 2) != 0;
    entry.CanEdit = (bits & 4) != 0;
    entry.CanDel = (bits & 8) != 0;
    screens.push_back(std::move(entry));
  }

  // Through the token, as the account services hand an account to the login.
  std::string userText, screenText;
  PackAccountInfo(user, screens, userText, screenText);
  TzSecUserInfo loaded;
  std::vector<TzSecUsersFormPreviliges> loadedRights;
  UnpackAccountInfo(userText, screenText, loaded, loadedRights, Module.IsArabic);
  // The module takes the unpacked copies, not the rows read above, so it holds what
  // UnpackAccountInfo made of them.
  Module.UserInfo = std::move(loaded);
  Module.ScreenRights = std::move(loadedRights);
  // Set explicitly, so a value left from an earlier login does not carry over.
  Module.EmployeeLogin = false;
  return true;
}

}  // namespace core
