// One named database connection and the two files that keep connection definitions:
//   Database.ini in the data folder: section "Data Sources" lists the names; one section per name.
//   Sorvaldinet.ini, section "Connection": a server connection configured by hand ("Host" other than "***"),
//     which takes precedence over Database.ini.
//
// The engines: an SQLite database file stands where the system had an Access file (engine 1), a PostgreSQL
// database where it had SQL Server (engine 2). The stored numbers are unchanged, so existing files still
// read.
#pragma once

#include <string>

namespace core {

enum TMMDBEnginType {
  etNone = 0,
  etSQLite = 1,      // a database file in DataPath
  etPostgreSQL = 2,  // a database on ServerName
  // The system's historical names of the same values.
  etAccess = etSQLite,
  etSQLServer = etPostgreSQL,
};

enum TMMDBConnectionType { dbctNone = 0, dbctClient = 1, dbctServer = 2 };

class TMMConnectionSettings {
 public:
  std::string DatabaseName;  // the connection's name, also the database name
  std::string Description;
  TMMDBEnginType EngineType = etNone;
  std::string DataPath;  // the folder of an SQLite database file
  TMMDBConnectionType ConnectionType = dbctNone;
  // True: the server trusts the process's own account (no password); false: a login with SQLUsr/SQlpasswrd.
  bool Persist_Security_Info = false;
  std::string ServerName;
  // The fields from here to the end serve the connection wizard only.
  std::string SQLLogPath;
  std::string SQLDataPath;
  std::string SQLUsr;
  std::string SQlpasswrd;
  std::string ConnectionString;
  std::string AdminGroupName;
  std::string AdminUserName;
  std::string AdminUserPass;
  bool UseSQLAnotherDBPath = false;
  bool InitUSerData = false;

  // Empties the name, description, folder, server, user and password; engine and connection type none;
  // integrated security off. The wizard-only fields stay.
  void InitConn();

  // Fills the object for the connection DbName from the program ini (lib::IniFile()) and the current
  // session's Database.ini. Callers judge success by a non-blank DatabaseName; the result is true only when
  // the program ini's [Connection] host was used.
  bool ReadDBSettings(const std::string& DbName);
  bool ReadDBSettings(const std::string& DbName, const std::string& programIni,
                      const std::string& databaseIni);

  // Writes the object into the current session's Database.ini; false when anything failed. The file holds
  // a password, so it is written with mode 0600, and each change replaces the file atomically.
  bool SaveDBSettings();
  bool SaveDBSettings(const std::string& databaseIni);
};

// The Database.ini of the current session's data folder.
std::string DatabaseIniFile();

}  // namespace core
