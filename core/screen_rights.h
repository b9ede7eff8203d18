// Screen rights of the logged-in user, and the text form in which an account and its rights travel between
// the account services and the login (the account token).
//
// The rule every screen relies on:
//   - nobody logged in (User_id 0): every check refuses;
//   - a member of the administrators' group holds every right;
//   - anybody else holds exactly the rights stored for them; a screen with no stored entry is refused.
// Every key that code checks is in the screen registry, so each can be granted and refused.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/security_records.h"

namespace web {
class Form;
}

namespace lib {
class Tx11AdoConnection;
}

namespace core {

class TUniMainModule;

// The group database creation makes for the first administrator ("Administrators"): its members hold
// every right whatever is stored for them.
inline constexpr int32_t kAdministratorsGroupId = 1;
bool IsAdministrator(const TzSecUserInfo& User);

// The right of Operation ("Open", "Add", "Edit", "Delete", compared without letter case) on ScreenKey
// (compared exactly) for the current session's user; any other operation is refused. Shows nothing.
bool CheckPermission(std::string_view ScreenKey, std::string_view Operation);
bool CheckPermission(const TUniMainModule& Module, std::string_view ScreenKey, std::string_view Operation);

// "You do not have permission to do this task" in the session's language: the one refusal text of a missing
// right, which every check below and every screen's own refusal shows.
std::string NoPermissionText();

// A right a button, an opener or a step of an action needs: Operation ("Open", "Add", "Edit", "Delete") of
// ScreenKey, and what a user without it is told. An empty key needs none.
enum class Refusal {
  NoPermission,  // "You do not have permission to do this task", then the silent abort
  NoPremission,  // "You have no premission to do this task" (translated in Arabic sessions), then the abort
  NotPermitted,  // "Sorry, you are not permitted to add." (edit, delete), then the silent abort
  Silent,        // nothing is shown and nothing aborts: the caller only learns the answer
};
struct ActionRight {
  ActionRight() = default;
  ActionRight(std::string_view Key, std::string_view Op, Refusal How = Refusal::NoPermission)
      : ScreenKey(Key), Operation(Op), Said(How) {}
  std::string ScreenKey;
  std::string Operation;
  Refusal Said = Refusal::NoPermission;
};

// The one refusing check: true when the user holds Right (or it names no key); otherwise its refusal is
// shown in the session's language (over Form when given) and the event ends silently, except a Silent
// right, which returns false.
bool RequireRight(const ActionRight& Right, web::Form* Form = nullptr);

// The account token. User text: User_id, Doctor_id, IS_Analyzes, IS_Radiology, User_name, Parent_ID and the
// six group-level rights joined by "|" (integers in decimal, Booleans "TRUE"/"FALSE"). Screen text: per entry
// ScreenKey, CanOperate, CanAdd, CanEdit, CanDel, all joined by "|". Text fields carry "%" as "%25" and "|"
// as "%7C", so a separator inside a user name or key cannot shift the fields after it.
void PackAccountInfo(const TzSecUserInfo& UserInfo, const std::vector<TzSecUsersFormPreviliges>& Screens,
                     std::string& UserText, std::string& ScreenText);
// Reads the token into UserInfo and the rights list, with captions from the registry in the given language.
// Malformed numbers read as 0 and anything but "TRUE" (any case) as false; an entry cut short lacks the
// missing rights. An empty screen text means nothing is stored: an administrator gets every registered
// screen with all rights, anybody else no right at all.
void UnpackAccountInfo(std::string_view UserText, std::string_view ScreenText, TzSecUserInfo& UserInfo,
                       std::vector<TzSecUsersFormPreviliges>& Rights, bool Arabic);
// The same into the current session: its ScreenRights are replaced.
void UnpackAccountInfo(std::string_view UserText, std::string_view ScreenText, TzSecUserInfo& UserInfo);

// The six group-level rights as the stored Features bits 0 to 5, and back.
void PackUserRights(const TzSecUserInfo& UserInfo, int32_t& Features);
void UnpackUserRights(int32_t Features, TzSecUserInfo& UserInfo);

// The hook through which login and account code reports user activity; nothing is stored.
void WriteUserLog(lib::Tx11AdoConnection* Conn, int32_t UserId, int32_t OperationCode, std::string_view Text);

}  // namespace core
