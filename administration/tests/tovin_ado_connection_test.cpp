// Connecting a session on each engine from a saved definition, from the program ini's server keys, and the
// failures: a missing database file, no definition at all. The connection strings quote every value.
#include <gtest/gtest.h>

#include <sys/stat.h>

#include <filesystem>
#include <utility>

#include "administration/administration_start.h"
#include "administration/initial_admin_password.h"
#include "administration/tovin_ado_connection.h"
#include "core/mm_connection_settings.h"
#include "library/ini_file.h"
#include "library/letter_encoding.h"
#include "library/program_paths.h"
#include "library/tx11_ado_connection.h"
#include "tests/support/connection_test_support.h"

namespace {

using admin::TTovinAdoConnection;

// The expected texts are PostgreSQL connection strings of the key='value' kind.
TEST(ConnectionString, QuotesEveryValueAndSendsALoginOnlyWhenAsked) {
  struct Case {
    const char *server, *user, *password, *db;
    bool trusted;
    const char* expected;
  };
  const Case cases[] = {
      {"db.clinic", "u", "p", "Clinic", true, "host='db.clinic' dbname='Clinic'"},
      {"db.clinic:5433", "u", "p", "Clinic", false,
       "host='db.clinic' port='5433' dbname='Clinic' user='u' password='p'"},
      {"/run/pg:5432", "u", "", "C", false, "host='/run/pg' port='5432' dbname='C' user='u'"},
      {"::1", "u", "", "C", true, "host='::1' dbname='C'"},
      {"h", "o'neil", "a b\\c' dbname=x", "C", false,
       "host='h' dbname='C' user='o\\'neil' password='a b\\\\c\\' dbname=x'"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(TTovinAdoConnection::GetSQLConnectionStr(c.server, c.user, c.password, c.db, c.trusted),
              c.expected)
        << c.server << " " << c.user;
  }
}

// The first call creates the database file in the data folder and names it in the program ini.
TEST(DefaultDatabase, AFreshInstallationGetsItsSQLiteDatabaseOnce) {
  coretest::AppFolder folder;
  auto first = admin::EnsureDefaultDatabase(folder.path());
  ASSERT_TRUE(first.created) << first.error;
  EXPECT_EQ(first.file, folder.dataFolder() + "Sorvaldi.db");
  EXPECT_EQ(first.userName, "Admin");
  EXPECT_EQ(lib::ReadIniValue(folder.path() + "Sorvaldinet.ini", "Connection", "DataSource", ""), "Sorvaldi");
  // The second call finds the installation done. Neither created nor an error tells "nothing to
  // do" apart from a failure, which would fill the error.
  auto again = admin::EnsureDefaultDatabase(folder.path());
  EXPECT_FALSE(again.created);
  EXPECT_TRUE(again.error.empty());
}

// Creates a real database before each test but saves no definition of it. Each test decides for
// itself what the ini files say before it connects.
class SessionConnect : public admintest::OnEachEngine {
 protected:
  void SetUp() override {
    OnEachEngine::SetUp();
    if (IsSkipped()) return;
    settings.Description = "Main";
    settings.AdminGroupName = "Admins";
    settings.AdminUserName = "Admin";
    settings.AdminUserPass = admin::InitialAdminPassword();
    settings.InitUSerData = true;
    // A fatal failure in SetUp keeps the test body from running, so the tests can rely on the
    // database being there.
    ASSERT_TRUE(Create()) << tovin.LastMessage;
  }
};

// Connecting takes two steps through the files: the program ini names a definition, and the
// definition saved under that name says how to reach the database.
TEST_P(SessionConnect, OpensTheSavedDefinitionNamedInTheProgramIni) {
  ASSERT_TRUE(settings.SaveDBSettings());
  lib::WriteIni("Connection", "DataSource", settings.DatabaseName);
  ASSERT_TRUE(tovin.DoConnectDB()) << tovin.LastMessage;
  lib::Tx11AdoConnection& conn = env.module().Conn;
  ASSERT_TRUE(conn.Connected());
  EXPECT_EQ(conn.Database().GetEngine(), GetParam());
  // Reading a row proves that the connection reaches the created database and is not merely marked
  // as open.
  EXPECT_EQ(conn.DLookup("Settings", "Setting_value", "Setting_id = 1").AsText(), "5.0.22");
  EXPECT_EQ(tovin.ConnectionSettings->ConnectionString, conn.ConnectionParams.target);
}

// Every session start connects again: the connection's definition and the program ini's choice of it are
// already saved, so neither file is written again.
TEST_P(SessionConnect, ConnectingAgainWritesNoSettingsFile) {
  ASSERT_TRUE(settings.SaveDBSettings());
  lib::WriteIni("Connection", "DataSource", settings.DatabaseName);
  ASSERT_TRUE(tovin.DoConnectDB()) << tovin.LastMessage;
  // A file written again is a new file put in the old one's place: another change time (inode numbers may
  // come round again).
  auto changed = [](const std::string& file) {
    // The change time is compared down to the nanosecond, since two writes can fall within one
    // second. EXPECT is used because ASSERT cannot stand in a function that returns a value.
    struct stat st {};
    EXPECT_EQ(::stat(file.c_str(), &st), 0) << file;
    return std::pair(st.st_ctim.tv_sec, st.st_ctim.tv_nsec);
  };
  // Taken after the first connection, so that only writes made by the later ones can show.
  const auto databaseIni = changed(core::DatabaseIniFile()), programIni = changed(lib::IniFile());
  for (int session = 0; session < 2; ++session) {
    // Closing first makes each turn start unconnected, as a new session does.
    env.module().Conn.Close();
    ASSERT_TRUE(tovin.DoConnectDB()) << tovin.LastMessage;
  }
  EXPECT_EQ(changed(core::DatabaseIniFile()), databaseIni);
  EXPECT_EQ(changed(lib::IniFile()), programIni);
}

// The database file is the server's own: a new one is made private, and one an older version left
// readable by every local user is made private when a session connects to it.
TEST_P(SessionConnect, TheSQLiteFileIsPrivate) {
  if (GetParam() != db::Engine::SQLite) GTEST_SKIP() << "a PostgreSQL database has no file of ours";
  namespace fs = std::filesystem;
  const std::string file = TTovinAdoConnection::SqliteFileOf(settings);
  // Covers the bits of the group and of others. The owner's bits are left out, as they may be set.
  const fs::perms mask = fs::perms::group_all | fs::perms::others_all;
  EXPECT_EQ(fs::status(file).permissions() & mask, fs::perms::none);
  // Opens the file to local readers, as an existing installation might have it. Connecting must
  // take these bits away again, not just set them when the file is created.
  fs::permissions(file, fs::perms::others_read | fs::perms::group_read, fs::perm_options::add);
  ASSERT_TRUE(settings.SaveDBSettings());
  lib::WriteIni("Connection", "DataSource", settings.DatabaseName);
  ASSERT_TRUE(tovin.DoConnectDB()) << tovin.LastMessage;
  EXPECT_EQ(fs::status(file).permissions() & mask, fs::perms::none);
}

TEST_P(SessionConnect, AServerInTheProgramIniIsSavedAsADefinitionAndUsed) {
  if (GetParam() == db::Engine::SQLite) GTEST_SKIP() << "the program ini names database servers only";
  // No definition is saved here, so DoConnectDB has to build one from these keys. The user name is
  // stored in encoded letters. "Data source", with a blank, is the key read for the database name,
  // while "DataSource" is the one that names the saved definition afterwards.
  lib::WriteIni("Connection", "Host", pg.server);
  lib::WriteIni("Connection", "Data source", settings.DatabaseName);
  lib::WriteIni("Connection", "User name", lib::EncodeLetters(pg.user));
  ASSERT_TRUE(tovin.DoConnectDB()) << tovin.LastMessage;
  EXPECT_TRUE(env.module().Conn.Connected());
  EXPECT_EQ(lib::ReadIni("Connection", "DataSource", ""), settings.DatabaseName);
  // The definition lands in the database ini, in a section named after the database.
  EXPECT_EQ(lib::ReadIniValue(core::DatabaseIniFile(), settings.DatabaseName, "Engine", ""), "2");
}

TEST_P(SessionConnect, AMissingDatabaseIsReportedAndNotCreated) {
  // Saves a valid definition under a name for which no database exists, so the failure comes from
  // the connection and not from a missing definition.
  core::TMMConnectionSettings gone = settings;
  gone.DatabaseName += "_gone";
  ASSERT_TRUE(gone.SaveDBSettings());
  lib::WriteIni("Connection", "DataSource", gone.DatabaseName);
  EXPECT_FALSE(tovin.DoConnectDB());
  EXPECT_EQ(tovin.LastMessage, "Error in Datbase Connecttion.");
  EXPECT_FALSE(env.module().Conn.Connected());
  // SQLite by default creates a missing file when opening it. That would turn a wrong name into an
  // empty database, so the file must still be absent.
  if (GetParam() == db::Engine::SQLite) {
    EXPECT_FALSE(std::filesystem::exists(TTovinAdoConnection::SqliteFileOf(gone)));
  }
  // The reading direction chooses the language of the message.
  tovin.BiDiMode = lib::BiDiMode::RightToLeft;
  EXPECT_FALSE(tovin.DoConnectDB());
  EXPECT_EQ(tovin.LastMessage, "خطأ فى الإتصال بقاعدة البيانات.");
}

TEST_P(SessionConnect, NoDefinitionLeavesTheSessionUnconnectedWithoutAMessage) {
  // Clears whatever creating the database in SetUp may have left, so that an empty text at the end
  // means DoConnectDB set none. That is how a caller can tell "nothing configured" from a failed
  // connection.
  tovin.LastMessage.clear();
  EXPECT_FALSE(tovin.DoConnectDB());
  EXPECT_TRUE(tovin.LastMessage.empty());
  EXPECT_FALSE(env.module().Conn.Connected());
}

// The version stored in the database can be read only once it is open, so a refusal has to close
// the connection again and not just return false.
TEST_P(SessionConnect, ADatabaseNewerThanTheProgramIsClosedAgain) {
  admin::RegisterAdministration();
  ASSERT_TRUE(settings.SaveDBSettings());
  lib::WriteIni("Connection", "DataSource", settings.DatabaseName);
  {
    // The version is raised to 9.0.0 through a separate connection, closed before the session
    // connects.
    auto conn = Open();
    conn->Database().Execute("UPDATE Settings SET Setting_value = '9.0.0' WHERE Setting_id = 1");
    conn->Close();
  }
  EXPECT_FALSE(admin::ConnectSessionDatabase());
  EXPECT_FALSE(env.module().Conn.Connected());
}

// Runs the tests once for each engine, and the parameter becomes part of the test's name.
INSTANTIATE_TEST_SUITE_P(Engines, SessionConnect,
                         ::testing::Values(db::Engine::SQLite, db::Engine::PostgreSQL),
                         testdb::EngineParamName);

}  // namespace
