// cluster_clinic: a clinic database on the test PostgreSQL cluster (SORVALDI_TEST_PG) for tests that run
// several server processes on one database.
//   cluster_clinic create <name> <program folder>...  the database with its first administrator ("Admin",
//                                                      the documented first password), named in each
//                                                      folder's files/Database.ini
//   cluster_clinic books <name>                        exit 0 when its books equal their rebuild, else the
//                                                      rows that differ
//   cluster_clinic drop <name>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <string>

#include "administration/initial_admin_password.h"
#include "tests/support/books_check.h"
#include "tests/support/connection_test_support.h"

namespace {

int Create(const admintest::PgServer& pg, const std::string& name, char** folders, int count) {
  admintest::ModuleOnFolder env;
  core::TMMConnectionSettings settings;
  settings.InitConn();
  settings.DatabaseName = name;
  settings.EngineType = core::etPostgreSQL;
  settings.ConnectionType = core::dbctServer;
  settings.ServerName = pg.server;
  settings.SQLUsr = pg.user;
  settings.AdminGroupName = "Administrators";
  settings.AdminUserName = "Admin";
  settings.AdminUserPass = admin::kDefaultInitialAdminPassword;
  admin::TTovinAdoConnection tovin;
  if (!tovin.CreateNewSQLServerDatabase(name, false, pg.server, pg.user, "", settings, true)) {
    std::fprintf(stderr, "Cannot create %s: %s\n", name.c_str(), tovin.LastMessage.c_str());
    return 1;
  }
  for (int i = 0; i < count; ++i) {
    const std::filesystem::path files = std::filesystem::path(folders[i]) / "files";
    std::filesystem::create_directories(files);
    if (!settings.SaveDBSettings((files / "Database.ini").string())) {
      std::fprintf(stderr, "Cannot write %s/Database.ini\n", files.c_str());
      return 1;
    }
  }
  return 0;
}

int Books(const std::string& name) {
  // The cluster's connection string names its maintenance database; libpq takes the last dbname given.
  const ::testing::AssertionResult equal = testdb::BooksEqualTheirRebuild(
      {db::Engine::PostgreSQL, testdb::PostgresClusterTarget() + " dbname=" + name, false});
  if (equal) return 0;
  std::fprintf(stderr, "%s\n", equal.message());
  return 1;
}

}  // namespace

int main(int argc, char** argv) {
  const admintest::PgServer pg = admintest::TestPgServer();
  if (!pg.found) {
    std::fprintf(stderr, "SORVALDI_TEST_PG is not set: no PostgreSQL cluster\n");
    return 2;
  }
  const std::string command = argc > 2 ? argv[1] : "";
  try {
    if (command == "create" && argc > 3) return Create(pg, argv[2], argv + 3, argc - 3);
    if (command == "books" && argc == 3) return Books(argv[2]);
    if (command == "drop" && argc == 3) {
      admin::TTovinAdoConnection tovin;
      return tovin.DropSQLDB(argv[2], false, pg.server, pg.user, "") ? 0 : 1;
    }
  } catch (const std::exception& e) {
    std::fprintf(stderr, "%s %s: %s\n", command.c_str(), argv[2], e.what());
    return 1;
  }
  std::fprintf(stderr, "usage: %s create <name> <program folder>... | books <name> | drop <name>\n", argv[0]);
  return 2;
}
