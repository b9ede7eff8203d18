#include "administration/tovin_ado_connection.h"

#include <sys/stat.h>
#include <unistd.h>

#include <filesystem>
#include <mutex>

#include "administration/database_name.h"
#include "administration/select_new_connection_form.h"
#include "administration/sql_routines.h"
#include "core/log_file.h"
#include "core/uni_main_module.h"
#include "library/ini_file.h"
#include "library/program_paths.h"
#include "library/text_routines.h"
#include "library/tx11_ado_connection.h"
#include "platform/db/connection.h"
#include "platform/db/connection_pool.h"
#include "platform/web/session.h"

namespace admin {
namespace {

// libpq's quoting of a keyword value: single quotes, a backslash before "'" and "\".
std::string PqValue(std::string_view v) {
  std::string q = "'";
  for (char c : v) {
    if (c == '\'' || c == '\\') q += '\\';
    q += c;
  }
  return q + "'";
}

db::ConnectionParams PostgresParams(const std::string& connectionString) {
  return {db::Engine::PostgreSQL, connectionString, false};
}

}  // namespace

TTovinAdoConnection::TTovinAdoConnection(web::Session& session) : session_(&session) {
  BiDiMode = session.isArabic() ? lib::BiDiMode::RightToLeft : lib::BiDiMode::LeftToRight;
}

TTovinAdoConnection::TTovinAdoConnection() = default;
TTovinAdoConnection::~TTovinAdoConnection() = default;

void TTovinAdoConnection::Inform(std::string_view english, std::string_view arabic) {
  LastMessage = std::string(Arabic() ? arabic : english);
  core::WriteLog(english);
  if (session_ != nullptr && web::Session::current() == session_) {
    web::MessageBox box;
    box.kind = web::BoxKind::Information;
    box.text = web::Text::Same(LastMessage);
    box.rightToLeft = Arabic();
    session_->messageBox(std::move(box));
  }
}

std::string TTovinAdoConnection::SqliteFileOf(const core::TMMConnectionSettings& settings) {
  std::string folder = settings.DataPath.empty() ? core::CurrentDataFolder() : settings.DataPath;
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder + settings.DatabaseName + std::string(kSqliteFileExt);
}

void TTovinAdoConnection::KeepSqliteFilePrivate(const std::string& file) {
  namespace fs = std::filesystem;
  struct stat info {};
  if (::stat(file.c_str(), &info) != 0 || info.st_uid != ::geteuid()) return;
  std::error_code ec;
  if ((fs::status(file, ec).permissions() & (fs::perms::group_all | fs::perms::others_all)) !=
      fs::perms::none)
    fs::permissions(file, fs::perms::owner_read | fs::perms::owner_write, fs::perm_options::replace, ec);
}

std::string TTovinAdoConnection::GetSQLConnectionStr(const std::string& ServerName, const std::string& SQLUsr,
                                                     const std::string& SQlpasswrd, const std::string& DBName,
                                                     bool Persist_Security_Info) {
  std::string host = ServerName;
  std::string port;
  // "host:port"; a bare IPv6 address has several colons and no port.
  auto colon = host.rfind(':');
  if (colon != std::string::npos && host.find(':') == colon) {
    port = host.substr(colon + 1);
    host.resize(colon);
  }
  std::string s;
  if (!host.empty()) s += "host=" + PqValue(host) + " ";
  if (!port.empty()) s += "port=" + PqValue(port) + " ";
  s += "dbname=" + PqValue(DBName);
  if (!Persist_Security_Info) {
    s += " user=" + PqValue(SQLUsr);
    if (!SQlpasswrd.empty()) s += " password=" + PqValue(SQlpasswrd);
  }
  return s;
}

bool TTovinAdoConnection::DoConnectDB() {
  std::string name = lib::ReadIni("Connection", "DataSource", "");
  ConnectionSettings = std::make_unique<core::TMMConnectionSettings>();
  ConnectionSettings->InitConn();
  if (name.empty()) {
    ConnectionSettings->ReadDBSettings("");
    if (!lib::IsBlank(ConnectionSettings->DatabaseName)) {
      name = ConnectionSettings->DatabaseName;
      ConnectionSettings->SaveDBSettings();
      lib::WriteIni("Connection", "DataSource", name);
    }
  }
  if (!lib::IsBlank(name)) ConnectionSettings->ReadDBSettings(name);
  if (lib::IsBlank(ConnectionSettings->DatabaseName)) {
    ConnectionSettings.reset();
    if (CreateNewConn() == nullptr) return false;
  }
  if (!ConnectionSettings || lib::IsBlank(ConnectionSettings->DatabaseName)) return false;

  // A saved connection that fails now (the server down, too many clients) is told plainly and the wizard is
  // not offered: whoever opened the page must not be the one to point the program at another database. An
  // administrator reaches the wizard from the main form once the database can be reached again.
  return OpenMainModuleSpecificConnection();
}

core::TMMConnectionSettings* TTovinAdoConnection::CreateNewConn() {
  if (session_ != nullptr && web::Session::current() == session_) {
    auto& wizard = session_->get<TSelectNewConnectionForm>();
    wizard.Open();
  }
  return nullptr;
}

namespace {

// The connection target of a definition, and the database type of it (1 SQLite, 2 PostgreSQL); type 0
// for an engine that is neither.
int TargetOf(const core::TMMConnectionSettings& s, db::ConnectionParams& params) {
  if (s.EngineType == core::etSQLite) {
    params = {db::Engine::SQLite, TTovinAdoConnection::SqliteFileOf(s), false};
    return 1;
  }
  if (s.EngineType == core::etPostgreSQL) {
    params = PostgresParams(TTovinAdoConnection::GetSQLConnectionStr(
        s.ServerName, s.SQLUsr, s.SQlpasswrd, s.DatabaseName, s.Persist_Security_Info));
    return 2;
  }
  return 0;
}

// Opens conn and makes sure it reaches a database: SQLite opens any file lazily, so the catalogue is read.
// SQLite connections carry the SQL routines only when they were installed before opening. A database file
// made world-readable by an older version is made private.
void OpenChecked(lib::Tx11AdoConnection& conn) {
  InstallSqliteRoutines();
  conn.Open();
  conn.Database().Tables();
  if (conn.ConnectionParams.engine == db::Engine::SQLite)
    TTovinAdoConnection::KeepSqliteFilePrivate(conn.ConnectionParams.target);
}

// The sessions' connections come from one pool per database, of [Database] PoolSize connections (16 when
// missing) of Sorvaldinet.ini; it reaches the database once, as OpenChecked does, when it is made.
std::shared_ptr<db::ConnectionPool> CheckedPool(const db::ConnectionParams& params) {
  InstallSqliteRoutines();
  db::ConnectionPool::Options options;
  int size = lib::TextToInt(lib::ReadIni("Database", "PoolSize", "16"));
  options.maxSize = static_cast<std::size_t>(size > 0 ? size : 16);
  auto pool = db::ConnectionPool::For(params, options);
  struct Reached {
    std::mutex mutex;
    bool done = false;
  };
  auto reached = pool->State<Reached>("reached");
  std::lock_guard lock(reached->mutex);
  if (!reached->done) {
    pool->Borrow()->Tables();
    reached->done = true;
  }
  return pool;
}

}  // namespace

bool TTovinAdoConnection::OpenMainModuleSpecificConnection() {
  core::TUniMainModule* module = core::UniMainModule();
  if (module == nullptr || !ConnectionSettings) return false;
  lib::Tx11AdoConnection& conn = module->Conn;
  conn.Close();
  db::ConnectionParams params;
  if (TargetOf(*ConnectionSettings, params) != 0) conn.ConnectionParams = params;
  try {
    // A browser session borrows a connection for each event and holds none in between.
    if (session_ != nullptr)
      conn.UsePool(CheckedPool(conn.ConnectionParams));
    else
      OpenChecked(conn);
  } catch (const std::exception& e) {
    conn.Close();
    core::WriteLog(std::string("DoConnectDB: ") + e.what());
    if (!failureTold_) Inform("Error in Datbase Connecttion.", "خطأ فى الإتصال بقاعدة البيانات.");
    failureTold_ = session_ != nullptr;
    return false;
  }
  ConnectionSettings->SaveDBSettings();
  lib::WriteIni("Connection", "DataSource", ConnectionSettings->DatabaseName);
  ConnectionSettings->ConnectionString = conn.ConnectionParams.target;
  return true;
}

bool TTovinAdoConnection::OpenSpecificConnection() {
  if (!ConnectionSettings) return false;
  lib::Tx11AdoConnection conn;
  db::ConnectionParams params;
  if (TargetOf(*ConnectionSettings, params) == 0) return false;
  conn.ConnectionParams = params;
  try {
    OpenChecked(conn);
  } catch (const std::exception& e) {
    core::WriteLog(std::string("OpenSpecificConnection: ") + e.what());
    Inform("Error in Datbase Connecttion.", "خطأ فى الإتصال بقاعدة البيانات.");
    return false;
  }
  ConnectionSettings->SaveDBSettings();
  lib::WriteIni("Connection", "DataSource", ConnectionSettings->DatabaseName);
  ConnectionSettings->ConnectionString = params.target;
  conn.Close();
  return true;
}

std::string TTovinAdoConnection::GetSpecificConnection() {
  db::ConnectionParams params;
  if (!ConnectionSettings || TargetOf(*ConnectionSettings, params) == 0) return {};
  return params.target;
}

std::unique_ptr<lib::Tx11AdoConnection> TTovinAdoConnection::GetSQLADOConnection(
    const std::string& ServerName, const std::string& SQLUsr, const std::string& SQlpasswrd,
    const std::string& DBName, bool Persist_Security_Info) {
  auto conn = std::make_unique<lib::Tx11AdoConnection>(
      PostgresParams(GetSQLConnectionStr(ServerName, SQLUsr, SQlpasswrd, DBName, Persist_Security_Info)));
  try {
    OpenChecked(*conn);
  } catch (const std::exception& e) {
    core::WriteLog(std::string("GetSQLADOConnection: ") + e.what());
    return nullptr;
  }
  return conn;
}

std::unique_ptr<lib::Tx11AdoConnection> TTovinAdoConnection::GetAccessADOConnection(
    const std::string& DBFile) {
  std::error_code ec;
  if (!std::filesystem::is_regular_file(DBFile, ec)) return nullptr;
  auto conn =
      std::make_unique<lib::Tx11AdoConnection>(db::ConnectionParams{db::Engine::SQLite, DBFile, false});
  try {
    OpenChecked(*conn);
  } catch (const std::exception& e) {
    core::WriteLog(std::string("GetAccessADOConnection: ") + e.what());
    return nullptr;
  }
  return conn;
}

bool TTovinAdoConnection::ValidateApplicationDatabase(lib::Tx11AdoConnection&) {
  return true;
}

}  // namespace admin
