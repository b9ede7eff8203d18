// TTovinAdoConnection: connects a browser session to the clinic database, and builds, drops and migrates
// databases for the connection wizard.
//
// Engines: an SQLite database file (engine 1, where older sites had a desktop database file) or a PostgreSQL
// database (engine 2, where they had a database server). For PostgreSQL "ServerName" is "host" or
// "host:port" (a host may be a socket folder), the maintenance database "postgres" serves for creating
// and dropping, and "integrated security" (Persist_Security_Info) means the server trusts the process's own
// account, so no user name or password is sent.
//
// Messages follow BiDiMode (Arabic when right to left): an information box in the session's browser, and
// always the last one in LastMessage. Database creation, drop and migration (tovin_database_creation.cpp,
// tovin_migration.cpp) report every failure and never report one as success.
#pragma once

#include <exception>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "core/mm_connection_settings.h"
#include "library/bidi_mode.h"
#include "platform/web/session_object.h"

namespace lib {
class Tx11AdoConnection;
}
namespace web {
class Session;
}

namespace admin {

// The maintenance database of a PostgreSQL server.
inline constexpr std::string_view kMaintenanceDatabase = "postgres";

class TTovinAdoConnection : public web::SessionObject {
 public:
  // The session's instance (web::Session::get); messages go to that session's browser.
  explicit TTovinAdoConnection(web::Session& session);
  // Outside a browser session (program start, tools, tests): messages only reach LastMessage and the log.
  TTovinAdoConnection();
  ~TTovinAdoConnection() override;
  TTovinAdoConnection(const TTovinAdoConnection&) = delete;
  TTovinAdoConnection& operator=(const TTovinAdoConnection&) = delete;

  lib::BiDiMode BiDiMode = lib::BiDiMode::LeftToRight;
  std::unique_ptr<core::TMMConnectionSettings> ConnectionSettings;
  lib::Tx11AdoConnection* MyConn = nullptr;  // kept for its place; nothing uses it
  std::string LastMessage;

  // --- connecting (tovin_ado_connection.cpp) ---
  // Opens the session module's Conn from the saved definition. Without a usable definition it opens the
  // connection wizard and returns false at once; the session connects at its next DoConnectDB.
  bool DoConnectDB();
  // Shows the session's connection wizard; returns at once without settings (the wizard saves its own).
  core::TMMConnectionSettings* CreateNewConn();
  bool OpenMainModuleSpecificConnection();
  bool OpenSpecificConnection();
  // What OpenMainModuleSpecificConnection would connect to: the SQLite file or the libpq string.
  std::string GetSpecificConnection();
  // A libpq connection string; every value quoted, so no value can add a keyword.
  static std::string GetSQLConnectionStr(const std::string& ServerName, const std::string& SQLUsr,
                                         const std::string& SQlpasswrd, const std::string& DBName,
                                         bool Persist_Security_Info);
  // Side connections owned by the caller; null (no message) when they cannot be opened. The SQLite one
  // opens an existing file only and reads its catalogue, so a file that is no database is refused too.
  std::unique_ptr<lib::Tx11AdoConnection> GetSQLADOConnection(const std::string& ServerName,
                                                              const std::string& SQLUsr,
                                                              const std::string& SQlpasswrd,
                                                              const std::string& DBName,
                                                              bool Persist_Security_Info);
  std::unique_ptr<lib::Tx11AdoConnection> GetAccessADOConnection(const std::string& DBFile);
  // The one place where a check that a database belongs to the program would go; true.
  bool ValidateApplicationDatabase(lib::Tx11AdoConnection& Conn);
  // The SQLite file of a definition: DataPath (the data folder when empty) + DatabaseName + ".db".
  static std::string SqliteFileOf(const core::TMMConnectionSettings& settings);
  // Makes an SQLite database file readable and writable by the server's own user only (SQLite gives the
  // journals it makes beside it the same mode). A file of another owner is left alone.
  static void KeepSqliteFilePrivate(const std::string& file);

  // --- creation and drop (tovin_database_creation.cpp) ---
  // Creates the PostgreSQL database, its schema, seed rows and routines (one transaction), and, when
  // WithInitData, the first administrator and settings rows in the same transaction. A failure drops the
  // new database and is reported; false.
  bool CreateNewSQLServerDatabase(const std::string& DatabaseName, bool Persist_Security_Info,
                                  const std::string& ServerName, const std::string& SQLUsr,
                                  const std::string& SQlpasswrd, core::TMMConnectionSettings& vConnSet,
                                  bool WithInitData);
  // Creates SqliteFileOf(vConnSet) (refusing an existing file) in one transaction, with the first
  // administrator when vConnSet.InitUSerData. A failure removes the file and is reported; false.
  bool CreateNewAccessDatabase(core::TMMConnectionSettings& vConnSet);
  bool DropSQLDB(const std::string& DatabaseName, bool Persist_Security_Info, const std::string& ServerName,
                 const std::string& SQLUsr, const std::string& SQlpasswrd);
  // Group 1 "AdminGroupName", user 2 "AdminUserName" with the hashed password, and the settings rows of a
  // new database. Throws db::Error.
  void InsertDefaultData(lib::Tx11AdoConnection& conn, const std::string& groupName,
                         const std::string& password, const std::string& userName);

  // --- migration (tovin_migration.cpp) ---
  // Copies the SQLite database Filename into a new PostgreSQL database (DatabaseName on ServerName) or a
  // new SQLite file (SqliteFileOf(vConnSet)), all in one transaction: every table both have, by common
  // column names, each value converted to the new column's type. Columns, tables and values that cannot
  // be carried are listed in MigrationReport (and the log). The users are kept; a new administrators
  // group and administrator are numbered above the largest old id, the administrator with the password
  // the operator proved on the old database (adminPassword, hashed), never a built-in one. On failure the
  // new database is dropped and false returned.
  bool MigrateAccessToSQL(const std::string& DatabaseName, bool Persist_Security_Info,
                          const std::string& ServerName, const std::string& SQLUsr,
                          const std::string& SQlpasswrd, const std::string& Filename,
                          core::TMMConnectionSettings& vConnSet, const std::string& adminPassword);
  bool MigrateAccessToNewAccess(const std::string& MigrateFilename, core::TMMConnectionSettings& vConnSet,
                                const std::string& adminPassword);
  // Whether userName (any letter case) is an account of the SQLite database DBFile whose password is
  // password: a hash, or the letter encoding of older databases; the oldest layout keeps the
  // administrator's clear password in sec_Users row -1.
  bool CheckAppAdminPasswordForAccessDB(const std::string& DBFile, const std::string& AdminUserName,
                                        const std::string& password);
  // The user tables of a connection, system tables excluded.
  static std::vector<std::string> FillTableList(lib::Tx11AdoConnection& DBConnection);
  std::vector<std::string> MigrationReport;

 private:
  // An information box in the caller's language (by BiDiMode), logged and kept in LastMessage.
  void Inform(std::string_view english, std::string_view arabic);
  // Inform of a failure of database creation: plainly, with the reference of its detail in the log.
  void InformCreateFailure(const std::exception& e, std::string_view where);
  bool Arabic() const { return BiDiMode == lib::BiDiMode::RightToLeft; }
  bool CopyDatabase(lib::Tx11AdoConnection& source, lib::Tx11AdoConnection& target,
                    const std::string& adminPassword);
  bool Migrate(const std::string& sourceFile, lib::Tx11AdoConnection& target,
               const std::string& adminPassword);

  web::Session* session_ = nullptr;
  // The main form and the login form both connect as a page opens: a failure is told once per page
  // (outside a browser session every failure is told).
  bool failureTold_ = false;
};

}  // namespace admin
