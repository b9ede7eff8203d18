/*
 * Reads and writes one connection definition as ini keys. Reading tries the server set up in the
 * program ini first, then the section of the database ini named after the connection, where the
 * engine number decides which fields are filled. Saving writes only to the database ini, with the
 * same keys and letter encoding that reading expects, so the two must change together.
 */
#include "core/mm_connection_settings.h"

#include <mutex>

#include "core/uni_main_module.h"
#include "library/ini_file.h"
#include "library/letter_encoding.h"
#include "library/program_paths.h"
#include "library/text_routines.h"

namespace core {
namespace {

// Also the default when Host is read, so an absent key and a literal "***" both lead on to the
// database ini.
constexpr const char* kNoHost = "***";

// Several sessions may save definitions at once; each save is a run of key writes to one file.
std::mutex& DatabaseIniMutex() {
  static std::mutex m;
  return m;
}

// Blank text gives the default; otherwise a true word or a nonzero number counts as true, so "1"
// is true and "0" is false.
bool IniBool(const std::string& text, bool defaultValue) {
  if (lib::IsBlank(text)) return defaultValue;
  return lib::IsTrueText(text) || lib::TextToInt(text) != 0;
}

}  // namespace

// The name is appended without a separator, so the data folder must already end with one.
std::string DatabaseIniFile() {
  return CurrentDataFolder() + "Database.ini";
}

// ReadDBSettings does not call this. A read that finds no definition leaves the fields as they
// were, so a reused object must be cleared first if a blank DatabaseName is to mean "not found".
void TMMConnectionSettings::InitConn() {
  DatabaseName.clear();
  Description.clear();
  DataPath.clear();
  ServerName.clear();
  SQLUsr.clear();
  SQlpasswrd.clear();
  EngineType = etNone;
  ConnectionType = dbctNone;
  Persist_Security_Info = false;
}

bool TMMConnectionSettings::ReadDBSettings(const std::string& DbName) {
  return ReadDBSettings(DbName, lib::IniFile(), DatabaseIniFile());
}

bool TMMConnectionSettings::ReadDBSettings(const std::string& DbName, const std::string& programIni,
                                           const std::string& databaseIni) {
  try {
    std::string host = lib::ReadIniValue(programIni, "Connection", "Host", kNoHost);
    // From here DbName plays no part: whatever name was asked for, the database name comes from
    // "Data source".
    if (host != kNoHost) {
      EngineType = etPostgreSQL;
      ConnectionType = dbctServer;
      Persist_Security_Info = false;
      ServerName = host;
      DatabaseName = lib::ReadIniValue(programIni, "Connection", "Data source", "");
      SQLUsr = lib::DecodeLetters(lib::ReadIniValue(programIni, "Connection", "User name", ""));
      SQlpasswrd = lib::DecodeLetters(lib::ReadIniValue(programIni, "Connection", "Password", ""));
      return true;
    }

    // The ini routines read keys, not sections: a section counts as present when it holds one of the keys
    // a definition always has (an empty section defines nothing anyway).
    static constexpr const char* kMissing = "\x01missing";
    // The odd default keeps an absent key apart from one that is present but empty.
    auto key = [&](std::string_view name) { return lib::ReadIniValue(databaseIni, DbName, name, kMissing); };
    std::string engine = key("Engine");
    std::string description = key("Description");
    // Leaves before any field is assigned. One of the four keys is enough to go on: a section with
    // only DataPath is accepted.
    if (DbName.empty() || (engine == kMissing && description == kMissing && key("DataPath") == kMissing &&
                           key("ServerName") == kMissing))
      return false;

    DatabaseName = DbName;
    Description = description == kMissing ? "" : description;
    // A definition without an Engine key counts as engine 1, an SQLite file.
    int engineNumber = engine == kMissing ? 1 : lib::TextToInt(engine);
    // The range is checked before the cast: 7, for example, becomes etNone and then takes the
    // DataPath branch below.
    EngineType = engineNumber >= 0 && engineNumber <= 2 ? static_cast<TMMDBEnginType>(engineNumber) : etNone;
    if (engineNumber == 2) {
      ConnectionType = static_cast<TMMDBConnectionType>(
          lib::TextToInt(lib::ReadIniValue(databaseIni, DbName, "ConnectionType", "1")));
      Persist_Security_Info =
          IniBool(lib::ReadIniValue(databaseIni, DbName, "Persist_Security_Info", ""), false);
      ServerName = lib::DecodeLetters(lib::ReadIniValue(databaseIni, DbName, "ServerName", ""));
      SQLUsr = lib::DecodeLetters(lib::ReadIniValue(databaseIni, DbName, "SQLUsr", ""));
      SQlpasswrd = lib::DecodeLetters(lib::ReadIniValue(databaseIni, DbName, "password", ""));
    } else {
      DataPath = lib::ReadIniValue(databaseIni, DbName, "DataPath", "");
    }
  } catch (...) {
    // The object keeps what was filled; callers look at DatabaseName.
  }
  return false;
}

bool TMMConnectionSettings::SaveDBSettings() {
  return SaveDBSettings(DatabaseIniFile());
}

bool TMMConnectionSettings::SaveDBSettings(const std::string& databaseIni) {
  try {
    // Held for the whole run of writes, so the keys of two saves in this process cannot mix.
    std::lock_guard lock(DatabaseIniMutex());
    auto write = [&](std::string_view section, std::string_view key, const std::string& value) {
      lib::WriteIniValue(databaseIni, section, key, value, /*privateFile=*/true);
    };
    write("Data Sources", DatabaseName, "0");
    write(DatabaseName, "Description", Description);
    // The enum's number is the file format: renumbering TMMDBEnginType would change the meaning of
    // stored definitions.
    write(DatabaseName, "Engine", std::to_string(static_cast<int>(EngineType)));
    // Only the chosen engine's keys are written. Those left from an earlier save under the other
    // engine stay in the section, and reading passes over them because it branches on Engine.
    if (EngineType == etPostgreSQL) {
      write(DatabaseName, "ConnectionType", std::to_string(static_cast<int>(ConnectionType)));
      write(DatabaseName, "Persist_Security_Info", Persist_Security_Info ? "1" : "0");
      write(DatabaseName, "ServerName", lib::EncodeLetters(ServerName));
      write(DatabaseName, "SQLUsr", lib::EncodeLetters(SQLUsr));
      write(DatabaseName, "password", lib::EncodeLetters(SQlpasswrd));
    } else {
      write(DatabaseName, "DataPath", DataPath);
    }
    return true;
  } catch (...) {
    return false;
  }
}

}  // namespace core
