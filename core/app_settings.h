// The Settings table and the session's settings record (SetupData). Every option is one row, found by
// (Setting_id, User_ID, Dept_ID); the fixed list of ids, keys and defaults is the table's format, shared by
// every installation. Dept_ID is always 0; User_ID is 0 for the program-wide rows and a user's id for that
// user's own rows of the per-user keys.
//
// Loading fills the fields of the list and creates every missing row with its default. A stored value that
// does not convert (letters in a number) gives that field its default, is logged, and the load goes on.
// Secret settings (service passwords) are never logged and never leave the server: no screen of the core
// shows SetupData.
#pragma once

#include <cstdint>
#include <span>
#include <string>
#include <string_view>

#include "core/app_setup_data_rec.h"

namespace db {
class Connection;
}

namespace core {

enum class SettingKind {
  Text,
  Bool,          // "True"/"False" in any case, or a number (non-zero is true)
  TolerantBool,  // true only for the trimmed text "TRUE" in any case; anything else is false
  Int,
  Float,
  Amount,
  SaveOnly,  // written by SaveSettings; a load sets the field to false
  Constant,  // written as its default by SaveSettings; a load reads it as an integer
};

struct SettingDef {
  int32_t Id;
  std::string Key;
  SettingKind Kind;
  bool PerUser;
  bool Secret;
};

// The list in the table's order.
std::span<const SettingDef> SettingList();
const SettingDef* FindSetting(int32_t Id);
// The default text of a setting; some depend on the program folder (ends in "/").
std::string SettingDefault(const SettingDef& Setting, const std::string& AppPath);
// The field's value as the text stored in the table, and back. FromText gives false (and leaves the field)
// when the text does not convert.
std::string SettingText(const SettingDef& Setting, const TAppSetupDataRec& Data);
bool SetSettingFromText(const SettingDef& Setting, std::string_view Text, TAppSetupDataRec& Data);

// Loads Data from the table of Conn for UserId: per-user keys from that user's rows, the others from
// user 0; missing rows are created with their defaults. A closed connection gives every field its default.
void LoadSettings(db::Connection* Conn, int32_t UserId, const std::string& AppPath, TAppSetupDataRec& Data);
// Writes every field of Data under user 0 (per-user keys too), in one transaction. "ConsultID" is always
// written as 1 and "Version" as Data.Version. Failures are logged ("CopyStreamToFile1:") and undo the save.
bool SaveSettings(db::Connection& Conn, const TAppSetupDataRec& Data);

// The current session's versions: its Conn and SetupData.
void LoadSettings(int32_t UserId);
void SaveSettings();

// The daily automatic mail is run by one session of the whole server per day: this claims Today (yyyymmdd)
// with one atomic update of the program-wide "AutoMailSendLastDate" row, true only for the one caller whose
// update moved the stored day forward.
bool ClaimAutoMailDay(db::Connection& Conn, int32_t Today);

}  // namespace core
