// Shared set-up of the connection, creation, migration and wizard tests: a throwaway program folder with a
// session module over it, and the test PostgreSQL cluster as the wizard's server settings.
#pragma once

#include <memory>
#include <string>

#include "administration/tovin_ado_connection.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "platform/web/random_id.h"
#include "tests/support/app_folder.h"
#include "tests/support/test_database.h"

namespace admintest {

// A session module over a fresh program folder, current on this thread (as a request would make it).
class ModuleOnFolder {
 public:
  ModuleOnFolder() : module_(folder_.path(), "127.0.0.1"), scope_(&module_) {}
  core::TUniMainModule& module() { return module_; }
  const coretest::AppFolder& folder() const { return folder_; }

 private:
  coretest::AppFolder folder_;
  core::TUniMainModule module_;
  core::MainModuleScope scope_;
};

// The test cluster as wizard settings: ServerName "host:port" and the login user.
struct PgServer {
  std::string server, user;
  bool found = false;
};

inline PgServer TestPgServer() {
  PgServer s;
  std::string target = testdb::PostgresClusterTarget();
  if (target.empty()) return s;
  std::string host, port, user = "postgres";
  size_t pos = 0;
  while (pos < target.size()) {
    size_t end = target.find(' ', pos);
    if (end == std::string::npos) end = target.size();
    std::string kv = target.substr(pos, end - pos);
    pos = end + 1;
    auto eq = kv.find('=');
    if (eq == std::string::npos) continue;
    std::string k = kv.substr(0, eq), v = kv.substr(eq + 1);
    if (k == "host") host = v;
    if (k == "port") port = v;
    if (k == "user") user = v;
  }
  s.server = port.empty() ? host : host + ":" + port;
  s.user = user;
  s.found = true;
  return s;
}

#define ADMIN_REQUIRE_PG(pg)             \
  auto pg = ::admintest::TestPgServer(); \
  if (!pg.found)                         \
  SORVALDI_SKIP_WITHOUT_SERVICE("SORVALDI_TEST_PG is not set: no PostgreSQL cluster to test against")

inline std::string RandomDbName(const std::string& prefix) {
  return prefix + "_" + web::randomHex(6);
}

// A test run once per engine around one new database named in `settings` (an SQLite file in the data
// folder, or a database on the test cluster, dropped afterwards). Derived SetUps call this one first and
// return when IsSkipped().
class OnEachEngine : public ::testing::TestWithParam<db::Engine> {
 protected:
  void SetUp() override {
    if (GetParam() == db::Engine::PostgreSQL) {
      pg = TestPgServer();
      if (!pg.found)
        SORVALDI_SKIP_WITHOUT_SERVICE("SORVALDI_TEST_PG is not set: no PostgreSQL cluster to test against");
    }
    settings.InitConn();
    settings.DatabaseName = RandomDbName("Clinic");
    settings.DataPath = env.folder().dataFolder();
    settings.EngineType = GetParam() == db::Engine::SQLite ? core::etSQLite : core::etPostgreSQL;
    if (GetParam() == db::Engine::PostgreSQL) {
      settings.ConnectionType = core::dbctServer;
      settings.ServerName = pg.server;
      settings.SQLUsr = pg.user;
    }
  }
  void TearDown() override {
    env.module().Conn.Close();
    if (GetParam() == db::Engine::PostgreSQL && pg.found)
      tovin.DropSQLDB(settings.DatabaseName, false, pg.server, pg.user, "");
  }
  bool Sqlite() const { return GetParam() == db::Engine::SQLite; }
  // The new database with its first administrator.
  bool Create() {
    if (Sqlite()) return tovin.CreateNewAccessDatabase(settings);
    return tovin.CreateNewSQLServerDatabase(settings.DatabaseName, false, pg.server, pg.user, "", settings,
                                            true);
  }
  // An open connection to the database, or null when it does not exist.
  std::unique_ptr<lib::Tx11AdoConnection> Open() {
    if (Sqlite()) return tovin.GetAccessADOConnection(admin::TTovinAdoConnection::SqliteFileOf(settings));
    return tovin.GetSQLADOConnection(pg.server, pg.user, "", settings.DatabaseName, false);
  }

  ModuleOnFolder env;
  PgServer pg;
  core::TMMConnectionSettings settings;
  admin::TTovinAdoConnection tovin;
};

}  // namespace admintest
