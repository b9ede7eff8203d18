#include "administration/administration_start.h"

#include <memory>
#include <mutex>

#include "administration/initial_admin_password.h"
#include "administration/reset_fixed_lists.h"
#include "administration/schema_upgrade.h"
#include "administration/secret_store.h"
#include "administration/sql_routines.h"
#include "administration/tovin_ado_connection.h"
#include "core/log_file.h"
#include "core/messages.h"
#include "core/mm_connection_settings.h"
#include "core/named_commands.h"
#include "core/service_openers.h"
#include "core/uni_main_module.h"
#include "library/ini_file.h"
#include "library/program_paths.h"
#include "library/text_routines.h"
#include "library/tx11_ado_connection.h"
#include "platform/web/session.h"

namespace admin {

namespace {

// The schema upgrade of a session's connection. A database this program cannot use (newer than it, or an
// upgrade step that fails) is closed again and the user told why; nothing escapes to the caller.
void UpgradeSessionDatabase(lib::Tx11AdoConnection& conn) {
  if (!conn.Connected()) return;
  web::Session* session = web::Session::current();
  // Sessions on a pool share its database: the first one upgrades it, the others find it done.
  struct Upgraded {
    std::mutex mutex;
    bool done = false;
  };
  std::shared_ptr<Upgraded> upgraded;
  std::unique_lock<std::mutex> once;
  if (conn.Pool()) {
    upgraded = conn.Pool()->State<Upgraded>("schema upgrade");
    once = std::unique_lock(upgraded->mutex);
    if (upgraded->done) return;
  }
  try {
    UpgradeDatabase(conn.Database());
    if (upgraded) upgraded->done = true;
  } catch (const SchemaTooNewError& e) {
    conn.Close();
    core::WriteLog(e.what());
    if (session != nullptr) session->ShowError(web::Text{.en = e.what(), .ar = e.arabic()});
  } catch (const std::exception& e) {
    conn.Close();
    const web::Text told = core::FailureMessage(
        e, "Schema upgrade",
        web::Text{.en = "The database could not be upgraded.", .ar = "تعذر تحديث قاعدة البيانات."});
    if (session != nullptr) session->ShowError(told);
  }
}

}  // namespace

void RegisterAdministration() {
  InstallSqliteRoutines();
  RegisterSecretStore();
  core::Provide(core::UpgradeDatabase, UpgradeSessionDatabase);
  // The main form connects through this service, then runs the upgrade and loads the settings itself.
  core::Provide(core::ConnectDatabase, [] {
    if (core::TUniMainModule* module = core::UniMainModule();
        module != nullptr && !module->Conn.Connected()) {
      SessionConnection().DoConnectDB();
    }
  });
  core::Provide(core::ResetFixedLists, [](db::Connection& conn) { ResetFixedLists(conn); });
  // The main form's way to the wizard once a database is connected; the wizard lets only an administrator in.
  core::RegisterProc("OpenConnectionWizard", core::ServiceCheck::None, "",
                     [] { SessionConnection().CreateNewConn(); });
}

bool DatabaseConfigured() {
  auto configured = [] {
    core::TMMConnectionSettings settings;
    settings.InitConn();
    // As DoConnectDB reads it: the definition is there when it gives a name.
    settings.ReadDBSettings(lib::ReadIni("Connection", "DataSource", ""));
    return !lib::IsBlank(settings.DatabaseName);
  };
  if (core::UniMainModule() != nullptr) return configured();
  core::TUniMainModule module(lib::AppPath(), "127.0.0.1");
  core::MainModuleScope scope(&module);
  return configured();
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

TTovinAdoConnection& SessionConnection() {
  static thread_local TTovinAdoConnection detached;  // outside a browser session (tools, tests)
  core::TUniMainModule* module = core::UniMainModule();
  web::Session* session = module != nullptr ? module->session() : nullptr;
  TTovinAdoConnection& tovin = session != nullptr ? session->get<TTovinAdoConnection>() : detached;
  tovin.BiDiMode =
      module != nullptr && module->IsArabic ? lib::BiDiMode::RightToLeft : lib::BiDiMode::LeftToRight;
  return tovin;
}

bool ConnectSessionDatabase() {
  core::TUniMainModule* module = core::UniMainModule();
  if (module == nullptr) return false;
  if (module->Conn.Connected()) return true;
  SessionConnection().DoConnectDB();
  module->RunUpgrade();
  return module->Conn.Connected();
}

}  // namespace admin
