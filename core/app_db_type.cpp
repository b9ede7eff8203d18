/*
 * Decides whether the configured database is a file or a server one and publishes the answer in
 * two process-wide atomics. ReadAppDBType starts from the flag stored in the program's ini file,
 * lets the saved connection's engine override it, then sets the atomics and writes the result
 * back. Without a named connection and database it shows a message and changes nothing.
 */
#include "core/app_db_type.h"

#include <exception>

#include "core/log_file.h"
#include "core/messages.h"
#include "core/mm_connection_settings.h"
#include "core/shared_routines.h"
#include "library/ini_file.h"
#include "library/program_paths.h"
#include "library/text_routines.h"

namespace core {

// Stays 0 until ReadAppDBType first succeeds, then 1 for a file database or 2 for a server.
std::atomic<uint8_t> DBType{0};
std::atomic<bool> IsAccess{false};

// IsFile is both input and output: an engine type other than these two keeps the caller's value,
// and a false return leaves it untouched.
bool ReadConnectionEngine(bool& IsFile, const std::string& programIni, const std::string& databaseIni) {
  const std::string name = lib::ReadIniValue(programIni, "Connection", "DataSource", "");
  if (lib::IsBlank(name)) return false;
  TMMConnectionSettings settings;
  settings.ReadDBSettings(name, programIni, databaseIni);
  if (lib::IsBlank(settings.DatabaseName)) return false;
  if (settings.EngineType == etAccess) IsFile = true;
  if (settings.EngineType == etSQLServer) IsFile = false;
  return true;
}

bool ReadConnectionEngine(bool& IsFile) {
  return ReadConnectionEngine(IsFile, lib::IniFile(), DatabaseIniFile());
}

bool ReadAppDBType() {
  const std::string ini = lib::IniFile();
  bool isFile = lib::IsTrueText(lib::ReadIniValue(ini, "AppDBType", "IsAccess", "False"));
  // A missing saved connection used to stop the whole server; it only concerns this login.
  if (!ReadConnectionEngine(isFile)) {
    ShowMsg(nullptr, LangText("لم يتم تعريف اتصال بقاعدة البيانات. من فضلك قم بإعداد الاتصال أولاً.",
                              "No database connection is defined. Please set up the connection first."));
    return false;
  }
  const uint8_t type = isFile ? 1 : 2;
  IsAccess = isFile;
  DBType = type;
  // A failed write is only logged, since the atomics already hold the answer for this run.
  try {
    lib::WriteIniValue(ini, "AppDBType", "DBType", std::to_string(type));
    lib::WriteIniValue(ini, "AppDBType", "IsAccess", lib::BoolToText(isFile));
  } catch (const std::exception& e) {
    WriteLog("ReadAppDBType:" + std::string(e.what()));
  }
  return true;
}

}  // namespace core
