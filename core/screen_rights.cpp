/*
 * Answers whether a user may carry out an operation on a screen, refuses with a message when not,
 * and converts an account with its rights to and from text. Unpacking fills the user record and
 * the rights list; the session form then stores that list in the module, where CheckPermission
 * searches it. RequireRight builds on CheckPermission and turns a "no" into a message and an
 * abort, or into false. The packing and unpacking functions share a field order that is written
 * out in both, so a change to one needs the same change in the other.
 */
#include "core/screen_rights.h"

#include "core/messages.h"
#include "core/screen_registry.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/text_routines.h"
#include "platform/db/ascii_text.h"

namespace core {
namespace {

enum class Operation { Open, Add, Edit, Delete, Other };

// Any text outside the four names becomes Other, which CheckPermission refuses, so a misspelt
// operation denies access instead of granting it.
Operation OperationOf(std::string_view text) {
  if (lib::SameText(text, "Open")) return Operation::Open;
  if (lib::SameText(text, "Add")) return Operation::Add;
  if (lib::SameText(text, "Edit")) return Operation::Edit;
  if (lib::SameText(text, "Delete")) return Operation::Delete;
  return Operation::Other;
}

bool RightOf(const TzSecUsersFormPreviliges& entry, Operation op) {
  switch (op) {
    case Operation::Open:
      return entry.CanOperate;
    case Operation::Add:
      return entry.CanAdd;
    case Operation::Edit:
      return entry.CanEdit;
    case Operation::Delete:
      return entry.CanDel;
    case Operation::Other:
      break;
  }
  return false;
}

constexpr const char* kNoPermission = "You do not have permission to do this task";
constexpr const char* kNoPermissionArabic = "ليس لديك الصلاحية لعمل هذه الوظيفة";

// Does not return, so the cases in RequireRight that call it need no break. The English text comes
// first here, while LangText is given the Arabic first.
[[noreturn]] void Refuse(const char* english, const char* arabic, web::Form* form) {
  ShowMsgAndAbort(CurrentIsArabic() ? arabic : english, form);
}

// "%" and "|" of a text field are written as "%25" and "%7C"; nothing else changes, so ordinary names read
// the same as they always did.
std::string EscapeField(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (char c : text) {
    // The percent sign must be escaped too: otherwise a name that really contains "%7C" would come
    // back as "|". With both rules "5%|x" becomes "5%25%7Cx".
    if (c == '%') {
      out += "%25";
    } else if (c == '|') {
      out += "%7C";
    } else {
      out += c;
    }
  }
  return out;
}

std::string UnescapeField(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // Two more characters must follow the "%" for a code to fit; a "%" that starts no known code
    // is copied as it stands. Decoding is a single pass, so "%257C" gives "%7C" and not "|".
    if (text[i] == '%' && i + 2 < text.size()) {
      std::string_view code = text.substr(i + 1, 2);
      if (code == "25") {
        out += '%';
        // Skips the two code characters; the loop's own increment passes the "%".
        i += 2;
        continue;
      }
      if (lib::SameText(code, "7C")) {
        out += '|';
        i += 2;
        continue;
      }
    }
    out += text[i];
  }
  return out;
}

const char* BoolText(bool value) {
  return value ? "TRUE" : "FALSE";
}

// Reads "|"-separated fields in turn: one leading "|" is skipped before each field.
class FieldReader {
 public:
  explicit FieldReader(std::string_view text) : rest_(text) {}
  // Stops in front of the closing bar and leaves it for the next call to skip, which keeps empty
  // fields in the middle: "a||b" reads as "a", "" and "b". Unescaping comes after the split, so a
  // decoded "|" never acts as a separator. Past the end it returns empty text.
  std::string Next() {
    if (!rest_.empty() && rest_.front() == '|') rest_.remove_prefix(1);
    size_t bar = rest_.find('|');
    std::string_view field = rest_.substr(0, bar);
    rest_.remove_prefix(bar == std::string_view::npos ? rest_.size() : bar);
    return UnescapeField(field);
  }
  int32_t NextInt() {
    int value = 0;
    return lib::TryTextToInt(db::detail::Trim(Next()), value) ? value : 0;
  }
  bool NextBool() { return lib::IsTrueText(db::detail::Trim(Next())); }
  // A lone "|" counts as the end, so a trailing separator does not start another, empty entry.
  bool AtEnd() const { return rest_.empty() || rest_ == "|"; }

 private:
  // A view only: the text given to the constructor must outlive the reader.
  std::string_view rest_;
};

}  // namespace

bool IsAdministrator(const TzSecUserInfo& User) {
  return User.User_id != 0 && User.Parent_ID == kAdministratorsGroupId;
}

bool CheckPermission(const TUniMainModule& Module, std::string_view ScreenKey, std::string_view Operation) {
  const TzSecUserInfo& user = Module.UserInfo;
  if (user.User_id == 0) return false;
  auto op = OperationOf(Operation);
  // Tested before the administrator shortcut, so an unknown operation is refused even to
  // administrators.
  if (op == Operation::Other) return false;
  if (IsAdministrator(user)) return true;
  for (const auto& entry : Module.ScreenRights) {
    // The first entry with the key decides, even when it denies the right; a later duplicate is
    // not consulted.
    if (entry.ScreenKey == ScreenKey) return RightOf(entry, op);
  }
  return false;
}

bool CheckPermission(std::string_view ScreenKey, std::string_view Operation) {
  const TUniMainModule* module = UniMainModule();
  return module && CheckPermission(*module, ScreenKey, Operation);
}

std::string NoPermissionText() {
  return LangText(kNoPermissionArabic, kNoPermission);
}

bool RequireRight(const ActionRight& Right, web::Form* Form) {
  // A right without a key passes before any look at the session, so it holds even when nobody is
  // logged in.
  if (Right.ScreenKey.empty() || CheckPermission(Right.ScreenKey, Right.Operation)) return true;
  switch (Right.Said) {
    case Refusal::Silent:
      return false;
    case Refusal::NoPremission:
      TranslateAndAbort("You have no premission to do this task", Form);
    case Refusal::NotPermitted:
      switch (OperationOf(Right.Operation)) {
        case Operation::Add:
          Refuse("Sorry, you are not permitted to add.", "عفواً ، ليس لديك صلاحية الإضافة.", Form);
        case Operation::Edit:
          Refuse("Sorry, you are not permitted to edit.", "عفواً ، ليس لديك صلاحية التعديل.", Form);
        case Operation::Delete:
          Refuse("Sorry, you are not permitted to delete.", "عفواً ، ليس لديك صلاحية الإلغاء", Form);
        // "Open" and unknown operations have no wording of their own here and get the general
        // refusal below.
        default:
          break;
      }
      break;
    case Refusal::NoPermission:
      break;
  }
  Refuse(kNoPermission, kNoPermissionArabic, Form);
}

void PackAccountInfo(const TzSecUserInfo& UserInfo, const std::vector<TzSecUsersFormPreviliges>& Screens,
                     std::string& UserText, std::string& ScreenText) {
  const auto& r = UserInfo.secUser;
  UserText = std::to_string(UserInfo.User_id) + "|" + std::to_string(UserInfo.Doctor_id) + "|" +
             BoolText(UserInfo.IS_Analyzes) + "|" + BoolText(UserInfo.IS_Radiology) + "|" +
             EscapeField(UserInfo.User_name) + "|" + std::to_string(UserInfo.Parent_ID) + "|" +
             BoolText(r.CanAddGroup) + "|" + BoolText(r.CanDelGroup) + "|" + BoolText(r.CanAddUser) + "|" +
             BoolText(r.CanDelUser) + "|" + BoolText(r.CanEditPerm) + "|" + BoolText(r.CanViewUserLog);
  // With no entries the text stays empty, which UnpackAccountInfo reads as nothing stored; for an
  // administrator that brings back the full registered list.
  ScreenText.clear();
  for (const auto& s : Screens) {
    if (!ScreenText.empty()) ScreenText += '|';
    ScreenText += EscapeField(s.ScreenKey) + "|" + BoolText(s.CanOperate) + "|" + BoolText(s.CanAdd) + "|" +
                  BoolText(s.CanEdit) + "|" + BoolText(s.CanDel);
  }
}

void UnpackAccountInfo(std::string_view UserText, std::string_view ScreenText, TzSecUserInfo& UserInfo,
                       std::vector<TzSecUsersFormPreviliges>& Rights, bool Arabic) {
  // Resetting first means no value of a previous user survives in the record.
  UserInfo = {};
  FieldReader user(UserText);
  UserInfo.User_id = user.NextInt();
  UserInfo.Doctor_id = user.NextInt();
  UserInfo.IS_Analyzes = user.NextBool();
  UserInfo.IS_Radiology = user.NextBool();
  UserInfo.User_name = user.Next();
  UserInfo.Parent_ID = user.NextInt();
  auto& r = UserInfo.secUser;
  r.CanAddGroup = user.NextBool();
  r.CanDelGroup = user.NextBool();
  r.CanAddUser = user.NextBool();
  r.CanDelUser = user.NextBool();
  r.CanEditPerm = user.NextBool();
  r.CanViewUserLog = user.NextBool();

  Rights.clear();
  if (ScreenText.empty()) {
    // Relies on User_id and Parent_ID having been read above, so the user text has to be unpacked
    // before the screen text.
    if (!IsAdministrator(UserInfo)) return;
    Rights.reserve(ScreenRegistry().size());
    for (const auto& screen : ScreenRegistry()) {
      // The Arabic caption goes before the English one, the reverse of the registry's own field
      // order; the values are matched by position.
      Rights.push_back({screen.Key, screen.ScreenNameA, screen.ScreenNameE, true, true, true, true});
    }
    return;
  }
  FieldReader screens(ScreenText);
  // Each turn takes five fields and always consumes some text, so the loop ends on malformed input
  // too.
  while (!screens.AtEnd()) {
    TzSecUsersFormPreviliges entry;
    entry.ScreenKey = screens.Next();
    // Both captions get the text of the one chosen language, unlike the administrator's list
    // above, which keeps the two apart. A key that is not registered gets an empty caption.
    entry.ScreenNameA = entry.ScreenNameE = ScreenCaption(entry.ScreenKey, Arabic);
    entry.CanOperate = screens.NextBool();
    entry.CanAdd = screens.NextBool();
    entry.CanEdit = screens.NextBool();
    entry.CanDel = screens.NextBool();
    Rights.push_back(std::move(entry));
  }
  // The list lives as long as the session: no room kept for entries that never come.
  Rights.shrink_to_fit();
}

// The rights are built in a local list and moved into the session once complete. Without a current
// session UserInfo is still filled, but the rights are dropped.
void UnpackAccountInfo(std::string_view UserText, std::string_view ScreenText, TzSecUserInfo& UserInfo) {
  TUniMainModule* module = UniMainModule();
  std::vector<TzSecUsersFormPreviliges> rights;
  UnpackAccountInfo(UserText, ScreenText, UserInfo, rights, module && module->IsArabic);
  if (module) module->ScreenRights = std::move(rights);
}

void PackUserRights(const TzSecUserInfo& UserInfo, int32_t& Features) {
  const auto& r = UserInfo.secUser;
  // Overwrites the whole value, so higher bits it held before are lost. A user who may add groups
  // and add users gives 1 + 4 = 5.
  Features = (r.CanAddGroup ? 1 : 0) | (r.CanDelGroup ? 2 : 0) | (r.CanAddUser ? 4 : 0) |
             (r.CanDelUser ? 8 : 0) | (r.CanEditPerm ? 16 : 0) | (r.CanViewUserLog ? 32 : 0);
}

// Sets all six flags, clearing those whose bit is absent, and ignores higher bits. For example 37
// = 32 + 4 + 1 grants viewing the user log, adding users and adding groups.
void UnpackUserRights(int32_t Features, TzSecUserInfo& UserInfo) {
  auto& r = UserInfo.secUser;
  r.CanAddGroup = (Features & 1) != 0;
  r.CanDelGroup = (Features & 2) != 0;
  r.CanAddUser = (Features & 4) != 0;
  r.CanDelUser = (Features & 8) != 0;
  r.CanEditPerm = (Features & 16) != 0;
  r.CanViewUserLog = (Features & 32) != 0;
}

void WriteUserLog(lib::Tx11AdoConnection*, int32_t, int32_t, std::string_view) {}

}  // namespace core
