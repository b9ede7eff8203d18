// Creating and dropping clinic databases (the creation half of TTovinAdoConnection).
//
// Each creation is one transaction in the new database: the schema, its seed rows, the routines and the
// first rows either all arrive or none do. A PostgreSQL database itself cannot be made inside a
// transaction, so a failed creation drops it again; a failed SQLite creation removes its file. Either
// failure is reported (the engine's text in the log, under the reference the user is given), never as
// success.
#include <filesystem>
#include <optional>

#include "administration/database_name.h"
#include "administration/password_hash.h"
#include "administration/schema/clinic_schema.h"
#include "administration/sql_routines.h"
#include "administration/tovin_ado_connection.h"
#include "core/log_file.h"
#include "core/messages.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "platform/db/connection.h"

namespace admin {
namespace {

constexpr const char* kCreateErrorEn = "Error While Creating Database.";
constexpr const char* kCreateErrorAr = "خطأ عند إنشاء قاعدة البيانات.";
constexpr const char* kDropErrorEn =
    "No Authority to Delete the PostgreSQL Database,Please tell Administrator to delete it Manualy.";
constexpr const char* kDropErrorAr =
    "لا توجد صلاحية لحذف قاعدة بيانات بوستجري إس كيو إل.برجاء إخبار مدير النظام لحذفها.";

void CreateSchemaAndFirstRows(TTovinAdoConnection& self, lib::Tx11AdoConnection& conn,
                              const core::TMMConnectionSettings& settings, bool withInitData) {
  db::Transaction tx(conn.Database());
  CreateClinicSchema(conn.Database());
  if (withInitData) {
    self.InsertDefaultData(conn, settings.AdminGroupName, settings.AdminUserPass, settings.AdminUserName);
  }
  tx.Commit();
}

}  // namespace

void TTovinAdoConnection::InsertDefaultData(lib::Tx11AdoConnection& conn, const std::string& groupName,
                                            const std::string& password, const std::string& userName) {
  db::Connection& database = conn.Database();
  db::Transaction tx(database);
  database.Execute("Insert Into secUsers (User_id, Parent_id, User_name, Features) Values (1, 0, ?, 4095)",
                   db::Row{groupName});
  database.Execute(
      "Insert Into secUsers (User_id, Parent_id, User_name, User_pass, Features) Values (2, 1, ?, ?, 4095)",
      db::Row{userName, HashPassword(password)});
  const std::string backupPath = core::CurrentDataFolder() + "BackUp/";
  struct Row {
    int id;
    const char* name;
    std::string value;
  };
  // Row 1 (the version) comes with the schema's seed rows.
  const Row rows[] = {{3, "DoBackup", "False"},
                      {4, "BackupPath", backupPath},
                      {6, "BackupCount", "1"},
                      {5, "BackupLastDate", "0"}};
  for (const Row& r : rows) {
    database.Execute(
        "Insert Into Settings (Setting_id, Setting_name, Setting_value, Dept_ID, User_ID) Values (?, ?, ?, "
        "0, 0)",
        db::Row{r.id, r.name, r.value});
  }
  tx.Commit();
}

bool TTovinAdoConnection::CreateNewSQLServerDatabase(const std::string& DatabaseName,
                                                     bool Persist_Security_Info,
                                                     const std::string& ServerName, const std::string& SQLUsr,
                                                     const std::string& SQlpasswrd,
                                                     core::TMMConnectionSettings& vConnSet,
                                                     bool WithInitData) {
  if (!IsValidDatabaseName(DatabaseName)) {
    Inform("Invalid database name.", "اسم قاعدة البيانات غير صالح.");
    return false;
  }
  auto master = GetSQLADOConnection(ServerName, SQLUsr, SQlpasswrd, std::string(kMaintenanceDatabase),
                                    Persist_Security_Info);
  if (!master) {
    Inform(std::string("No connection to the PostgreSQL server.\n") + kCreateErrorEn,
           std::string("لا يوجد اتصال بخادم قاعدة البيانات.\n") + kCreateErrorAr);
    return false;
  }
  try {
    // Names compare without letter case in this program, so the database keeps a case-insensitive
    // collation where one is needed through the schema itself; UTF-8 holds the Arabic texts.
    master->Database().Execute("CREATE DATABASE " + QuotePgIdentifier(DatabaseName) +
                               " ENCODING 'UTF8' TEMPLATE template0");
  } catch (const std::exception& e) {
    master->Close();
    InformCreateFailure(e, "CreateNewSQLServerDatabase");
    return false;
  }
  master->Close();
  core::WriteLog("Database " + DatabaseName + " created on " + ServerName);

  std::optional<db::Error> failed;
  {
    auto conn = GetSQLADOConnection(ServerName, SQLUsr, SQlpasswrd, DatabaseName, Persist_Security_Info);
    if (!conn) {
      failed.emplace(failure::Kind::Unreachable, "The new database cannot be opened.");
    } else {
      try {
        CreateSchemaAndFirstRows(*this, *conn, vConnSet, WithInitData);
        vConnSet.ConnectionString = conn->ConnectionParams.target;
      } catch (const std::exception& e) {
        failed.emplace(failure::KindOf(e), e.what());
      }
      conn->Close();
    }
  }
  if (!failed) return true;

  DropSQLDB(DatabaseName, Persist_Security_Info, ServerName, SQLUsr, SQlpasswrd);
  InformCreateFailure(*failed, "CreateNewSQLServerDatabase");
  return false;
}

bool TTovinAdoConnection::CreateNewAccessDatabase(core::TMMConnectionSettings& vConnSet) {
  if (!IsValidDatabaseName(vConnSet.DatabaseName)) {
    Inform("Invalid database name.", "اسم قاعدة البيانات غير صالح.");
    return false;
  }
  const std::string file = SqliteFileOf(vConnSet);
  std::error_code ec;
  if (std::filesystem::exists(file, ec)) {
    // Never replace a file: it may hold a clinic's data.
    Inform("File Already Exists.", "الملف موجود مسبقاً.");
    return false;
  }
  std::optional<db::Error> failed;
  {
    lib::Tx11AdoConnection conn(db::ConnectionParams{db::Engine::SQLite, file, true});
    try {
      std::filesystem::create_directories(std::filesystem::path(file).parent_path());
      InstallSqliteRoutines();
      conn.Open();
      KeepSqliteFilePrivate(file);
      CreateSchemaAndFirstRows(*this, conn, vConnSet, vConnSet.InitUSerData);
      vConnSet.ConnectionString = file;
    } catch (const std::exception& e) {
      failed.emplace(failure::KindOf(e), e.what());
    }
    conn.Close();
  }
  if (!failed) {
    core::WriteLog("Database file " + file + " created");
    return true;
  }
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(file + suffix, ec);
  InformCreateFailure(*failed, "CreateNewAccessDatabase");
  return false;
}

void TTovinAdoConnection::InformCreateFailure(const std::exception& e, std::string_view where) {
  // The engine's text (SQL, the file's path) goes to the log under the reference the user is given; what
  // its kind tells (a full disk, a name taken) comes first, then the wizard's own words.
  const web::Text created{.en = kCreateErrorEn, .ar = kCreateErrorAr};
  web::Text told = core::FailureMessage(e, where, created);
  if (failure::KindOf(e) != failure::Kind::Unexpected) {
    told.en += std::string("\n") + kCreateErrorEn;
    told.ar += std::string("\n") + kCreateErrorAr;
  }
  Inform(told.en, told.ar);
}

bool TTovinAdoConnection::DropSQLDB(const std::string& DatabaseName, bool Persist_Security_Info,
                                    const std::string& ServerName, const std::string& SQLUsr,
                                    const std::string& SQlpasswrd) {
  auto master = GetSQLADOConnection(ServerName, SQLUsr, SQlpasswrd, std::string(kMaintenanceDatabase),
                                    Persist_Security_Info);
  bool dropped = false;
  if (master) {
    try {
      // Sessions still attached (a side connection of this wizard) must not keep it alive.
      master->Database().Execute("DROP DATABASE IF EXISTS " + QuotePgIdentifier(DatabaseName) +
                                 " WITH (FORCE)");
      dropped = true;
    } catch (const std::exception& e) {
      core::WriteLog(std::string("DropSQLDB: ") + e.what());
    }
    master->Close();
  }
  if (!dropped) Inform(kDropErrorEn, kDropErrorAr);
  return dropped;
}

}  // namespace admin
