#include "administration/administration_start.h"

#include "administration/initial_admin_password.h"
#include "administration/schema_upgrade.h"
#include "administration/sql_routines.h"
#include "administration/tovin_ado_connection.h"
#include "core/log_file.h"
#include "core/uni_main_module.h"
#include "library/ini_file.h"
#include "library/tx11_ado_connection.h"
#include "platform/web/session.h"

namespace admin {

void RegisterAdministration() {
  InstallSqliteRoutines();
  core::SetUpgradeRoutine([](lib::Tx11AdoConnection& conn) {
    if (conn.Connected()) UpgradeDatabase(conn.Database());
  });
}

DefaultDatabase EnsureDefaultDatabase(const std::string& programFolder) {
  DefaultDatabase result;
  core::TUniMainModule module(programFolder, "127.0.0.1");
  core::MainModuleScope scope(&module);
  if (!lib::ReadIni("Connection", "DataSource", "").empty() ||
      lib::ReadIni("Connection", "Host", "***") != "***") {
    return result;
  }
  core::TMMConnectionSettings settings;
  settings.InitConn();
  settings.DatabaseName = "Sorvaldi";
  settings.Description = "Sorvaldi";
  settings.EngineType = core::etSQLite;
  settings.DataPath = module.DataFolder;
  settings.AdminGroupName = "Administrators المديرين";
  settings.AdminUserName = "Admin";
  settings.AdminUserPass = InitialAdminPassword();
  settings.InitUSerData = true;
  TTovinAdoConnection tovin;
  result.file = TTovinAdoConnection::SqliteFileOf(settings);
  if (!tovin.CreateNewAccessDatabase(settings)) {
    result.error = tovin.LastMessage;
    return result;
  }
  if (!settings.SaveDBSettings(module.DataFolder + "Database.ini")) {
    result.error = "The connection could not be saved in " + module.DataFolder + "Database.ini";
    return result;
  }
  lib::WriteIni("Connection", "DataSource", settings.DatabaseName);
  result.created = true;
  result.userName = settings.AdminUserName;
  return result;
}

bool ConnectSessionDatabase() {
  core::TUniMainModule* module = core::UniMainModule();
  if (module == nullptr) return false;
  if (module->Conn.Connected()) return true;
  web::Session* session = module->session();
  std::unique_ptr<TTovinAdoConnection> local;
  TTovinAdoConnection* tovin = nullptr;
  if (session != nullptr) {
    tovin = &session->get<TTovinAdoConnection>();
  } else {
    local = std::make_unique<TTovinAdoConnection>();
    tovin = local.get();
  }
  tovin->BiDiMode = module->IsArabic ? lib::BiDiMode::RightToLeft : lib::BiDiMode::LeftToRight;
  tovin->DoConnectDB();
  try {
    module->RunUpgrade();
  } catch (const SchemaTooNewError& e) {
    // This program does not know the newer tables: the database is not used.
    module->Conn.Close();
    core::WriteLog(e.what());
    if (session != nullptr) session->ShowError(web::Text(e.what(), e.arabic()));
  } catch (const std::exception& e) {
    module->Conn.Close();
    core::WriteLog(std::string("Schema upgrade: ") + e.what());
    if (session != nullptr) {
      session->ShowError(web::Text(std::string("The database could not be upgraded: ") + e.what(),
                                   std::string("تعذر تحديث قاعدة البيانات: ") + e.what()));
    }
  }
  return module->Conn.Connected();
}

}  // namespace admin
