// Pages nobody has logged in on hold no database connection: on PostgreSQL, every one of them once kept a
// server backend of its own until its session ended, so a few dozen page loads exhausted the server.
#include <gtest/gtest.h>

#include "platform/web/json.h"
#include "server/tests/running_server.h"
#include "tests/support/connection_test_support.h"
#include "tests/support/raw_http.h"

namespace {

namespace http = webtest::http;

// Server backends connected to one database.
int64_t BackendsOf(const std::string& database) {
  auto conn = db::Connection::Open({db::Engine::PostgreSQL, testdb::PostgresClusterTarget(), false});
  db::Variant name[] = {db::Variant(database)};
  return conn->Query("SELECT COUNT(*) FROM pg_stat_activity WHERE datname = ?", name).rows[0][0].AsInt();
}

TEST(AnonymousPages, FiveHundredPageLoadsOnPostgreSQLShareAtMostOneConnection) {
  ADMIN_REQUIRE_PG(pg);
  admintest::ModuleOnFolder env;
  servertest::ProgramFolder folder;
  core::TMMConnectionSettings settings;
  settings.InitConn();
  settings.DatabaseName = admintest::RandomDbName("anonymous");
  settings.EngineType = core::etPostgreSQL;
  settings.ConnectionType = core::dbctServer;
  settings.ServerName = pg.server;
  settings.SQLUsr = pg.user;
  settings.AdminGroupName = "Administrators";
  settings.AdminUserName = "Admin";
  settings.AdminUserPass = "Sesame 1";
  admin::TTovinAdoConnection tovin;
  ASSERT_TRUE(
      tovin.CreateNewSQLServerDatabase(settings.DatabaseName, false, pg.server, pg.user, "", settings, true))
      << tovin.LastMessage;
  struct Drop {
    admin::TTovinAdoConnection& tovin;
    const std::string& name;
    const admintest::PgServer& pg;
    ~Drop() { tovin.DropSQLDB(name, false, pg.server, pg.user, ""); }
  } drop{tovin, settings.DatabaseName, pg};
  ASSERT_TRUE(settings.SaveDBSettings(folder.dataFolder() + "Database.ini"));
  {
    servertest::RunningServer server(folder, "[Connection]\nDataSource=" + settings.DatabaseName + "\n");
    for (int i = 0; i < 500; ++i) {
      // Browsers of many machines, as a clinic's would be (one address may hold only so many sessions).
      webtest::RawClient browser(server.port(), "127.0.0." + std::to_string(10 + i % 100));
      webtest::RawReply page = browser.call(http::verb::get, "/");
      ASSERT_EQ(page.status, 200) << i;
      webtest::RawReply start =
          browser.call(http::verb::post, "/api/start", "{}", webtest::sessionCookieOf(page.setCookie));
      ASSERT_EQ(start.status, 200) << i;
      ASSERT_TRUE(web::Json::parse(start.body).get("ok").asBool()) << start.body;
    }
    // The first page made the database's pool (which reached the database and checked the schema once);
    // every page since borrowed its one connection for the length of its start and gave it back.
    EXPECT_LE(BackendsOf(settings.DatabaseName), 1);
  }
  EXPECT_EQ(BackendsOf(settings.DatabaseName), 0);
}

}  // namespace
