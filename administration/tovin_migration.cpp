// Migrating an older SQLite database into a new PostgreSQL database or a new SQLite file (the migration half
// of TTovinAdoConnection).
//
// The new database is created with the whole schema and its seed rows; then, in one transaction, every
// table the old database also has is emptied and filled from it by the columns both have, each value
// converted to the new column's type. What cannot be carried (a table or column the new schema lacks, a
// value that does not fit) is listed in MigrationReport and the log; the value's column gets its empty
// value. A row the new database refuses fails the whole migration: the transaction is rolled back and the
// new database dropped, so a half-migrated database never remains.
#include <filesystem>
#include <set>

#include "administration/database_name.h"
#include "administration/database_statistics.h"
#include "administration/migration_value.h"
#include "administration/password_hash.h"
#include "administration/schema/clinic_schema.h"
#include "administration/sql_routines.h"
#include "administration/tovin_ado_connection.h"
#include "core/log_file.h"
#include "core/uni_main_module.h"
#include "library/letter_encoding.h"
#include "library/text_routines.h"
#include "library/tx11_ado_connection.h"
#include "platform/db/ascii_text.h"
#include "platform/db/connection.h"
#include "platform/web/random_id.h"

namespace admin {
namespace {

constexpr const char* kMigrationErrorEn = "Error While Converting Database, Migrated Data will be deleted.";
constexpr const char* kMigrationErrorAr = "خطأ عند تحويل قاعدة البيانات، سيتم حذف البيانات المرحلة.";

using db::detail::EqualsIgnoreCase;
using db::detail::Lower;

// The name under which a list holds a name, ignoring letter case; "" when absent.
std::string Find(const std::vector<std::string>& names, std::string_view name) {
  for (const auto& n : names) {
    if (EqualsIgnoreCase(n, name)) return n;
  }
  return {};
}

std::string Bracket(std::string_view name) {
  return "[" + std::string(name) + "]";
}

std::string ShortValue(const db::Variant& v) {
  std::string t = v.Type() == db::VarType::Text ? v.GetText() : v.AsText();
  if (t.size() > 40) t = t.substr(0, 40) + "...";
  return t;
}

// A user name not yet taken (names compare without letter case): base, else base + the id.
std::string FreeUserName(db::Connection& target, const std::string& base, int64_t id) {
  auto taken = [&](const std::string& name) {
    for (const auto& row : target.Query("SELECT User_name FROM secUsers").rows) {
      if (lib::SameText(row[0].AsText(), name)) return true;
    }
    return false;
  };
  return taken(base) ? base + std::to_string(id) : base;
}

// What the user reads after a migration: the first lines of the report; the log holds all of it.
std::string ReportText(const std::vector<std::string>& report) {
  constexpr size_t kShown = 30;
  std::string text;
  for (size_t i = 0; i < report.size() && i < kShown; ++i) text += "\n" + report[i];
  if (report.size() > kShown) {
    text += "\n... " + std::to_string(report.size() - kShown) + " more lines in the log (Sorvaldi.LOG).";
  }
  return text;
}

}  // namespace

std::vector<std::string> TTovinAdoConnection::FillTableList(lib::Tx11AdoConnection& DBConnection) {
  return DBConnection.Database().Tables();
}

bool TTovinAdoConnection::CheckAppAdminPasswordForAccessDB(const std::string& DBFile,
                                                           const std::string& AdminUserName,
                                                           const std::string& password) {
  const std::string typed(db::detail::Trim(password));
  if (typed.empty()) return false;
  auto conn = GetAccessADOConnection(DBFile);
  if (!conn) return false;
  bool ok = false;
  try {
    db::Connection& source = conn->Database();
    if (source.TableExists("sec_Users")) {
      auto r = source.Query("SELECT User_pass FROM sec_Users WHERE User_id = -1");
      ok = !r.rows.empty() && db::detail::Trim(r.rows[0][0].AsText()) == typed;
    } else if (source.TableExists("secUsers")) {
      for (const auto& row : source.Query("SELECT User_name, User_pass FROM secUsers").rows) {
        if (!lib::SameText(row[0].AsText(), AdminUserName)) continue;
        ok = VerifyPassword(row[1].AsText(), typed) != PasswordMatch::No;
        break;
      }
    }
  } catch (const std::exception& e) {
    core::WriteLog(std::string("CheckAppAdminPasswordForAccessDB: ") + e.what());
    ok = false;
  }
  conn->Close();
  return ok;
}

// Copies every table and rebuilds the users; throws db::Error for a row the target refuses.
bool TTovinAdoConnection::CopyDatabase(lib::Tx11AdoConnection& sourceConn, lib::Tx11AdoConnection& targetConn,
                                       const std::string& adminPassword) {
  db::Connection& source = sourceConn.Database();
  db::Connection& target = targetConn.Database();
  const std::vector<std::string> sourceTables = source.Tables();
  const std::vector<std::string> targetTables = target.Tables();
  std::set<std::string> carried;

  for (const auto& def : ClinicSchema().tables) {
    if (Find(targetTables, def.name).empty()) continue;
    const std::string from = Find(sourceTables, def.name);
    if (from.empty()) continue;  // the new database keeps its seed rows
    carried.insert(Lower(from));
    std::vector<std::string> sourceColumns;
    for (const auto& c : source.Columns(from)) sourceColumns.push_back(c.name);
    std::vector<const db::schema::ColumnDef*> common;
    for (const auto& c : def.columns) {
      if (!Find(sourceColumns, c.name).empty()) common.push_back(&c);
    }
    for (const auto& c : sourceColumns) {
      if (def.FindColumn(c) == nullptr) {
        MigrationReport.push_back("Column " + from + "." + c +
                                  " was not carried: the new database has no such column.");
      }
    }
    core::WriteLog("Start Filling table " + def.name);
    target.Execute("DELETE FROM " + Bracket(def.name));
    if (common.empty()) continue;

    std::string columns, markers;
    for (const auto* c : common) {
      columns += (columns.empty() ? "" : ", ") + Bracket(c->name);
      markers += markers.empty() ? "?" : ", ?";
    }
    const std::string insert =
        "INSERT INTO " + Bracket(def.name) + " (" + columns + ") VALUES (" + markers + ")";
    db::Result rows = source.Query("SELECT " + columns + " FROM " + Bracket(def.name));
    int64_t rowNumber = 0;
    for (const auto& row : rows.rows) {
      ++rowNumber;
      db::Row values(common.size());
      for (size_t i = 0; i < common.size(); ++i) {
        std::string why;
        if (!ConvertForColumn(*common[i], row[i], values[i], why)) {
          MigrationReport.push_back("Table " + def.name + ", row " + std::to_string(rowNumber) + ", column " +
                                    common[i]->name + ": the value \"" + ShortValue(row[i]) +
                                    "\" was not carried (" + why + ").");
          values[i] = EmptyValueFor(*common[i]);
        }
      }
      try {
        target.Execute(insert, values);
      } catch (const std::exception& e) {
        throw db::Error("Table " + def.name + ", row " + std::to_string(rowNumber) + ": " + e.what());
      }
    }
    core::WriteLog("Filling table " + def.name + " Completed");
  }
  for (const auto& t : sourceTables) {
    if (!carried.contains(Lower(t)) && !EqualsIgnoreCase(t, "sec_Users") &&
        ClinicSchema().FindTable(t) == nullptr) {
      MigrationReport.push_back("Table " + t + " was not carried: the new database has no such table.");
    }
  }

  // The users: the oldest layout kept them in sec_Users (clear passwords, stored letter-encoded here until
  // each user's next login rehashes them); newer databases' secUsers rows arrived with the tables.
  if (source.TableExists("sec_Users")) {
    target.Execute("DELETE FROM secUsers");
    auto old = source.Query("SELECT * FROM sec_Users");
    int id = old.ColumnIndex("User_id"), name = old.ColumnIndex("User_name"),
        pass = old.ColumnIndex("User_pass");
    if (id < 0 || name < 0) throw db::Error("The old user table sec_Users has no User_id or User_name.");
    for (const auto& row : old.rows) {
      target.Execute(
          "INSERT INTO secUsers (User_id, Parent_id, User_name, User_pass, Features) VALUES (?, 0, ?, ?, "
          "4095)",
          db::Row{row[id].AsInt(), row[name].AsText(),
                  pass < 0 ? std::string() : lib::EncodeLetters(row[pass].AsText())});
    }
  }
  const int64_t largest = target.Query("SELECT COALESCE(MAX(User_id), 0) FROM secUsers").rows[0][0].AsInt();
  const int64_t group = std::max<int64_t>(largest, 0) + 1, user = group + 1;
  if (source.TableExists("sec_Users")) {
    target.Execute("UPDATE secUsers SET Parent_id = ?", db::Row{group});
  }
  target.Execute("INSERT INTO secUsers (User_id, Parent_id, User_name, Features) VALUES (?, 0, ?, 4095)",
                 db::Row{group, FreeUserName(target, "Administrator", group)});
  const std::string adminName = FreeUserName(target, "admin", user);
  target.Execute(
      "INSERT INTO secUsers (User_id, Parent_id, User_name, User_pass, Features) VALUES (?, ?, ?, ?, 4095)",
      db::Row{user, group, adminName, adminPassword.empty() ? std::string() : HashPassword(adminPassword)});
  MigrationReport.push_back("The administrators group is number " + std::to_string(group) +
                            " and the administrator \"" + adminName + "\" number " + std::to_string(user) +
                            (adminPassword.empty()
                                 ? ", without a password (it cannot log in)."
                                 : ", with the administrator's password of the old database."));
  return true;
}

// Copies from a private copy of the old file, so the original is never changed (SQLite may write to a
// file it opens), in one transaction on the target.
bool TTovinAdoConnection::Migrate(const std::string& sourceFile, lib::Tx11AdoConnection& target,
                                  const std::string& adminPassword) {
  const std::string temp = core::CurrentDataFolder() + "migration-" + web::randomHex(8) + ".db";
  std::error_code ec;
  auto removeTemp = [&] {
    core::WriteLog("Deleting Temp file started");
    for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(temp + suffix, ec);
    core::WriteLog("Deleting Temp file Completed");
  };
  std::filesystem::copy_file(sourceFile, temp, std::filesystem::copy_options::overwrite_existing, ec);
  auto source = ec ? nullptr : GetAccessADOConnection(temp);
  if (!source) {
    removeTemp();
    MigrationReport.push_back("The old database cannot be opened.");
    return false;
  }
  core::WriteLog("Migration process started");
  bool ok = false;
  try {
    db::Transaction tx(target.Database());
    CopyDatabase(*source, target, adminPassword);
    // The tables were filled after the creation gathered their statistics: once more, filled.
    GatherStatistics(target.Database());
    core::WriteLog("start Commiting");
    tx.Commit();
    core::WriteLog("Commiting completed");
    ok = true;
  } catch (const std::exception& e) {
    MigrationReport.push_back(e.what());
    core::WriteLog(std::string("Process of migration failed: ") + e.what());
  }
  source->Close();
  removeTemp();
  for (const auto& line : MigrationReport) core::WriteLog("Migration: " + line);
  return ok;
}

bool TTovinAdoConnection::MigrateAccessToSQL(const std::string& DatabaseName, bool Persist_Security_Info,
                                             const std::string& ServerName, const std::string& SQLUsr,
                                             const std::string& SQlpasswrd, const std::string& Filename,
                                             core::TMMConnectionSettings& vConnSet,
                                             const std::string& adminPassword) {
  MigrationReport.clear();
  if (!GetAccessADOConnection(Filename)) {
    Inform("The Specified File doesn't Exist.", "الملف المحدد غير موجود.");
    return false;
  }
  vConnSet.InitUSerData = false;
  if (!CreateNewSQLServerDatabase(DatabaseName, Persist_Security_Info, ServerName, SQLUsr, SQlpasswrd,
                                  vConnSet, false)) {
    return false;
  }
  bool ok = false;
  if (auto target =
          GetSQLADOConnection(ServerName, SQLUsr, SQlpasswrd, DatabaseName, Persist_Security_Info)) {
    ok = Migrate(Filename, *target, adminPassword);
    target->Close();
  } else {
    MigrationReport.push_back("The new database cannot be opened.");
  }
  if (ok) {
    core::WriteLog("Migration process completed");
    const std::string report = ReportText(MigrationReport);
    Inform("Migration process completed" + report, "تمت عملية نقل البيانات  بنجاح " + report);
    return true;
  }
  core::WriteLog("Droping PostgreSQL Database started");
  DropSQLDB(DatabaseName, Persist_Security_Info, ServerName, SQLUsr, SQlpasswrd);
  Inform(std::string(kMigrationErrorEn) + "\n" + MigrationReport.back(),
         std::string(kMigrationErrorAr) + "\n" + MigrationReport.back());
  return false;
}

bool TTovinAdoConnection::MigrateAccessToNewAccess(const std::string& MigrateFilename,
                                                   core::TMMConnectionSettings& vConnSet,
                                                   const std::string& adminPassword) {
  MigrationReport.clear();
  if (!GetAccessADOConnection(MigrateFilename)) {
    Inform("The Specified File doesn't Exist.", "الملف المحدد غير موجود.");
    return false;
  }
  vConnSet.InitUSerData = false;
  if (!CreateNewAccessDatabase(vConnSet)) return false;
  const std::string file = SqliteFileOf(vConnSet);
  bool ok = false;
  {
    lib::Tx11AdoConnection target(db::ConnectionParams{db::Engine::SQLite, file, false});
    try {
      InstallSqliteRoutines();
      target.Open();
      ok = Migrate(MigrateFilename, target, adminPassword);
    } catch (const std::exception& e) {
      MigrationReport.push_back(e.what());
    }
    target.Close();
  }
  if (ok) {
    core::WriteLog("Migration process completed");
    const std::string report = ReportText(MigrationReport);
    Inform("Migration process completed" + report, "تمت عملية نقل البيانات  بنجاح " + report);
    return true;
  }
  std::error_code ec;
  for (const char* suffix : {"", "-wal", "-shm", "-journal"}) std::filesystem::remove(file + suffix, ec);
  Inform(std::string(kMigrationErrorEn) + "\n" + MigrationReport.back(),
         std::string(kMigrationErrorAr) + "\n" + MigrationReport.back());
  return false;
}

}  // namespace admin
