// Pages nobody has logged in on hold no database connection: on PostgreSQL, every one of them once kept a
// server backend of its own until its session ended, so a few dozen page loads exhausted the server.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "platform/web/json.h"
#include "server/tests/running_server.h"
#include "tests/support/app_folder.h"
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

// A clinic database on the test cluster, saved as the connection of a program folder; dropped at the end.
struct PgClinicDatabase {
  PgClinicDatabase(const admintest::PgServer& server, const servertest::ProgramFolder& folder) : pg(server) {
    settings.InitConn();
    settings.DatabaseName = admintest::RandomDbName("anonymous");
    settings.EngineType = core::etPostgreSQL;
    settings.ConnectionType = core::dbctServer;
    settings.ServerName = pg.server;
    settings.SQLUsr = pg.user;
    settings.AdminGroupName = "Administrators";
    settings.AdminUserName = "Admin";
    settings.AdminUserPass = "Sesame 1";
    created = tovin.CreateNewSQLServerDatabase(settings.DatabaseName, false, pg.server, pg.user, "", settings,
                                               true) &&
              settings.SaveDBSettings(folder.dataFolder() + "Database.ini");
  }
  ~PgClinicDatabase() { tovin.DropSQLDB(settings.DatabaseName, false, pg.server, pg.user, ""); }

  admintest::PgServer pg;
  core::TMMConnectionSettings settings;
  admin::TTovinAdoConnection tovin;
  bool created = false;
};

// The boxes a page start's answer shows.
std::vector<std::string> BoxesOf(const webtest::RawReply& start) {
  std::vector<std::string> texts;
  const web::Json answer = web::Json::parse(start.body);
  for (const auto& op : answer.get("changes").items())
    if (op.get("op").asString() == "box") texts.push_back(op.get("text").asString());
  return texts;
}

TEST(AnonymousPages, FiveHundredPageLoadsOnPostgreSQLShareAtMostOneConnection) {
  ADMIN_REQUIRE_PG(pg);
  admintest::ModuleOnFolder env;
  servertest::ProgramFolder folder;
  PgClinicDatabase clinic(pg, folder);
  ASSERT_TRUE(clinic.created) << clinic.tovin.LastMessage;
  const core::TMMConnectionSettings& settings = clinic.settings;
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

// PostgreSQL gone after the server reached it (stopped, or refusing the database): a page start tells the
// browser plainly, in its language, that the database cannot be reached, never in libpq's words (a socket's
// path, the database's name); the log keeps those words under the reference the page shows.
TEST(AnonymousPages, WithTheDatabaseGoneAPageStartSaysPlainlyThatItCannotBeReached) {
  ADMIN_REQUIRE_PG(pg);
  admintest::ModuleOnFolder env;
  servertest::ProgramFolder folder;
  PgClinicDatabase clinic(pg, folder);
  ASSERT_TRUE(clinic.created) << clinic.tovin.LastMessage;
  const std::string name = clinic.settings.DatabaseName;
  auto cluster = db::Connection::Open({db::Engine::PostgreSQL, testdb::PostgresClusterTarget(), false});
  struct Reopen {
    db::Connection& cluster;
    const std::string& name;
    ~Reopen() { cluster.Execute("ALTER DATABASE " + name + " ALLOW_CONNECTIONS true"); }
  } reopen{*cluster, name};

  servertest::RunningServer server(folder,
                                   "[Connection]\nDataSource=" + name + "\n[Lang]\nRTL_127.0.0.31_0_0_0=1\n");
  auto startPage = [&](const std::string& address) {
    webtest::RawClient browser(server.port(), address);
    webtest::RawReply page = browser.call(http::verb::get, "/");
    return browser.call(http::verb::post, "/api/start", "{}", webtest::sessionCookieOf(page.setCookie));
  };
  webtest::RawReply first = startPage("127.0.0.30");
  ASSERT_EQ(first.status, 200);
  EXPECT_TRUE(BoxesOf(first).empty()) << first.body;

  // The database takes no new connection, and the server's are cut.
  cluster->Execute("ALTER DATABASE " + name + " ALLOW_CONNECTIONS false");
  db::Variant database[] = {db::Variant(name)};
  cluster->Query("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE datname = ?", database);

  const std::string log = folder.dataFolder() + "Sorvaldi.LOG";
  struct Page {
    std::string address, told, label;
  };
  auto startPageTellingNoDetail = [&](const std::string& address) {
    webtest::RawReply start = startPage(address);
    EXPECT_EQ(start.status, 200) << address;
    std::vector<std::string> boxes = BoxesOf(start);
    for (const std::string& text : boxes) {
      EXPECT_EQ(text.find("PostgreSQL"), std::string::npos) << text;
      EXPECT_EQ(text.find(name), std::string::npos) << text;
      EXPECT_EQ(text.find("socket"), std::string::npos) << text;
      EXPECT_EQ(text.find("FATAL"), std::string::npos) << text;
    }
    return boxes;
  };
  // The pool's idle connection, cut, is found broken by the next page (whose settings then take their
  // defaults) and dropped; the pages after it need a new connection, which the database refuses.
  startPageTellingNoDetail("127.0.0.32");
  for (const Page& page : {Page{"127.0.0.30", "The database cannot be reached.", "Reference: "},
                           Page{"127.0.0.31", "لا يمكن الوصول إلى قاعدة البيانات.", "رقم المرجع: "}}) {
    std::vector<std::string> boxes = startPageTellingNoDetail(page.address);
    ASSERT_FALSE(boxes.empty()) << page.address;
    std::string reference;
    for (const std::string& text : boxes) {
      if (text.rfind(page.told, 0) == 0 && text.find(page.label) != std::string::npos)
        reference = text.substr(text.find(page.label) + page.label.size(), 6);
    }
    ASSERT_EQ(reference.size(), 6u) << boxes[0];
    EXPECT_NE(coretest::ReadFile(log).find("Error " + reference + ": "), std::string::npos) << reference;
  }
}

}  // namespace
