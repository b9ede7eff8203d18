// Creating a clinic database on each engine: the first administrator (hashed password from the initial
// password setting) and settings rows arrive with the schema; a creation failing half-way leaves no
// database behind and says so; an existing database is never touched.
#include <gtest/gtest.h>

#include <filesystem>

#include "administration/initial_admin_password.h"
#include "administration/password_hash.h"
#include "administration/tovin_ado_connection.h"
#include "library/ini_file.h"
#include "library/tx11_ado_connection.h"
#include "platform/db/connection.h"
#include "tests/support/connection_test_support.h"

namespace {

using admin::TTovinAdoConnection;

// Every test here runs once per engine and starts from the same valid settings, which it then
// bends to its case. Create, Open, settings and tovin are inherited, and tovin.LastMessage holds
// the reason after a refused or failed Create.
class DatabaseCreation : public admintest::OnEachEngine {
 protected:
  void SetUp() override {
    OnEachEngine::SetUp();
    // A skip inside the base SetUp only leaves that function, so it has to be asked for here
    // before the settings are filled in.
    if (IsSkipped()) return;
    // The Arabic part makes the first test prove that text beyond ASCII comes back unchanged from
    // each engine.
    settings.AdminGroupName = "Administrators المديرين";
    settings.AdminUserName = "Admin";
    settings.AdminUserPass = admin::InitialAdminPassword();
    settings.InitUSerData = true;
  }
};

TEST_P(DatabaseCreation, GivesTheFirstAdministratorAndSettingsRows) {
  lib::WriteIni("Setup", "InitialAdminPassword", "site-pw");
  // SetUp read the password before the ini line above was written, so it is read again here.
  // Without this the hash would be made from the earlier value and the check against the new one
  // would fail.
  settings.AdminUserPass = admin::InitialAdminPassword();
  ASSERT_TRUE(Create()) << tovin.LastMessage;
  auto conn = Open();
  ASSERT_NE(conn, nullptr);
  db::Connection& c = conn->Database();
  // The order by User_id makes row 0 the group (id 1, parent 0) and row 1 the user, whose
  // Parent_id of 1 points back to that group.
  auto users =
      c.Query("SELECT User_id, Parent_id, User_name, User_pass, Features FROM secUsers ORDER BY User_id");
  ASSERT_EQ(users.rows.size(), 2u);
  EXPECT_EQ(users.rows[0][0].AsInt(), 1);
  EXPECT_EQ(users.rows[0][1].AsInt(), 0);
  EXPECT_EQ(users.rows[0][2].AsText(), "Administrators المديرين");
  EXPECT_EQ(users.rows[1][0].AsInt(), 2);
  EXPECT_EQ(users.rows[1][1].AsInt(), 1);
  EXPECT_EQ(users.rows[1][2].AsText(), "Admin");
  EXPECT_EQ(users.rows[0][4].AsInt(), 4095);
  EXPECT_EQ(users.rows[1][4].AsInt(), 4095);
  const std::string stored = users.rows[1][3].AsText();
  EXPECT_TRUE(admin::IsPasswordHash(stored)) << "no clear or letter-encoded password is stored";
  EXPECT_TRUE(admin::VerifyPasswordHash(stored, "site-pw"));
  EXPECT_FALSE(admin::VerifyPasswordHash(stored, admin::kDefaultInitialAdminPassword));

  auto settingsRows = c.Query("SELECT Setting_id, Setting_value FROM Settings ORDER BY Setting_id");
  // The ids are compared as a whole list, so a missing or an extra row both fail. The positions
  // used below follow from it: index 2 is Setting_id 4, because there is no id 2.
  std::vector<int64_t> ids;
  for (const auto& r : settingsRows.rows) ids.push_back(r[0].AsInt());
  EXPECT_EQ(ids, (std::vector<int64_t>{1, 3, 4, 5, 6}));
  EXPECT_EQ(settingsRows.rows[0][1].AsText(), "5.0.22");
  EXPECT_EQ(settingsRows.rows[2][1].AsText(), env.module().DataFolder + "BackUp/");
  conn->Close();
}

TEST_P(DatabaseCreation, AFailureHalfWayLeavesNothingAndIsReported) {
  // The group and the user share a name: the user's row breaks the unique name index after the whole
  // schema has been made.
  settings.AdminUserName = settings.AdminGroupName;
  EXPECT_FALSE(Create());
  EXPECT_NE(tovin.LastMessage.find("Error While Creating Database."), std::string::npos) << tovin.LastMessage;
  // Told by its kind, with the reference of the engine's words in the log; never those words themselves.
  EXPECT_EQ(tovin.LastMessage.rfind("The data could not be saved: it conflicts with data already stored", 0),
            0u)
      << tovin.LastMessage;
  EXPECT_EQ(tovin.LastMessage.find("constraint"), std::string::npos) << tovin.LastMessage;
  // A null connection is the proof for both engines; for SQLite the file itself must be gone from
  // the disk as well.
  EXPECT_EQ(Open(), nullptr) << "the half-made database must be gone";
  if (GetParam() == db::Engine::SQLite) {
    EXPECT_FALSE(std::filesystem::exists(TTovinAdoConnection::SqliteFileOf(settings)));
  }
}

TEST_P(DatabaseCreation, AnExistingDatabaseIsRefusedAndKept) {
  ASSERT_TRUE(Create()) << tovin.LastMessage;
  {
    auto conn = Open();
    ASSERT_NE(conn, nullptr);
    // Marks a row that creation itself writes. Had the second Create made the tables anew, id 5
    // would hold its first value again and not the mark.
    conn->Database().Execute("UPDATE Settings SET Setting_value = 'kept' WHERE Setting_id = 5");
    conn->Close();
  }
  EXPECT_FALSE(Create());
  EXPECT_FALSE(tovin.LastMessage.empty());
  auto conn = Open();
  ASSERT_NE(conn, nullptr) << "a refused creation must not drop the database that was there";
  EXPECT_EQ(conn->Database()
                .Query("SELECT Setting_value FROM Settings WHERE Setting_id = 5")
                .rows.at(0)[0]
                .AsText(),
            "kept");
  conn->Close();
}

TEST_P(DatabaseCreation, NamesOutsideTheAllowedLettersAreRefusedBeforeAnythingIsMade) {
  // Covers an empty name, a statement separator, a quote, a path going upwards, a space and a dot.
  // Each must be refused with a message of its own making, not by silence.
  for (const char* name : {"", "a;b", "x\"y", "../up", "a b", "name.db"}) {
    settings.DatabaseName = name;
    EXPECT_FALSE(Create()) << name;
    EXPECT_FALSE(tovin.LastMessage.empty()) << name;
  }
  // Looked at once, after all six attempts, so a file left by any of them is found here.
  for (const auto& entry : std::filesystem::directory_iterator(env.folder().dataFolder())) {
    EXPECT_EQ(entry.path().filename(), "Sorvaldi.LOG") << "nothing but the log is written";
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, DatabaseCreation,
                         ::testing::Values(db::Engine::SQLite, db::Engine::PostgreSQL),
                         testdb::EngineParamName);

}  // namespace
