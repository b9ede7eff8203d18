// Migrating an older SQLite database into a new PostgreSQL database or a new SQLite file: rows arrive by
// common column names with their types converted, what cannot be carried is reported, the users are kept
// and a new administrator is numbered above them with the operator's password, and a failure leaves no
// new database behind.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>

#include "administration/password_hash.h"
#include "administration/schema/clinic_schema.h"
#include "administration/sql_routines.h"
#include "administration/tovin_ado_connection.h"
#include "library/letter_encoding.h"
#include "library/tx11_ado_connection.h"
#include "platform/db/connection.h"
#include "tests/support/connection_test_support.h"

namespace {

using admin::TTovinAdoConnection;

// An older database: the oldest user table (clear passwords, the administrator's in row -1), a service
// group table with a column the new schema lacks and a value that is no number, a list with a flag
// written as 5, and a table the new schema does not know.
void WriteOldDatabase(const std::string& file, bool duplicateKey = false) {
  auto c = db::Connection::Open({db::Engine::SQLite, file, true});
  for (const char* sql : {
           "CREATE TABLE sec_Users (User_id INTEGER, User_name TEXT, User_pass TEXT)",
           "INSERT INTO sec_Users VALUES (-1, 'sys', 'old-admin-pw'), (3, 'layla', 'pw3'), (7, 'omar', "
           "'pw7')",
           "CREATE TABLE Proc_a (Item_id INTEGER, Name_a TEXT, Name_e TEXT, Clinic_id TEXT, VAT REAL, "
           "Old_note TEXT)",
           "INSERT INTO Proc_a VALUES (1, 'كشف', 'Consultation', '4', 12.3456, 'x'), (2, 'أشعة', 'X-ray', "
           "'abc', 0.1, 'y')",
           "CREATE TABLE List_Names (List_Id INTEGER, Name_a TEXT, Name_e TEXT, Is_system INTEGER)",
           "INSERT INTO List_Names VALUES (1, 'مدن', 'Cities', 5), (2, 'مهن', 'Jobs', 0)",
           "CREATE TABLE Old_Stuff (a INTEGER)",
       }) {
    c->Execute(sql);
  }
  // The old table has no key, so it accepts a second row with Item_id 1, which the new database
  // then refuses.
  if (duplicateKey) c->Execute("INSERT INTO Proc_a VALUES (1, 'مكرر', 'Twice', '0', 0, '')");
}

// Each test writes an old SQLite file, has tovin migrate it into the engine under test and then
// opens the new database to look at its rows. The outcome also stays in tovin, as LastMessage and
// MigrationReport.
class Migration : public admintest::OnEachEngine {
 protected:
  void SetUp() override {
    OnEachEngine::SetUp();
    // Lies outside the data folder, so the test of a failed migration can list that folder without
    // meeting the old file.
    oldFile = env.folder().path() + "old.db";
  }
  // The engine under test decides the target: a new SQLite file, or the database named in the
  // settings on the PostgreSQL test server. The old file is SQLite in both cases.
  bool Migrate(const std::string& adminPassword) {
    if (GetParam() == db::Engine::SQLite)
      return tovin.MigrateAccessToNewAccess(oldFile, settings, adminPassword);
    return tovin.MigrateAccessToSQL(settings.DatabaseName, false, pg.server, pg.user, "", oldFile, settings,
                                    adminPassword);
  }
  // Looks for a part of a line only, so the order of the report and the rest of its wording do not
  // matter.
  bool Reported(const std::string& part) const {
    return std::any_of(tovin.MigrationReport.begin(), tovin.MigrationReport.end(),
                       [&](const std::string& line) { return line.find(part) != std::string::npos; });
  }

  std::string oldFile;
};

TEST_P(Migration, CarriesRowsByTypeReportsWhatItCannotAndKeepsTheUsers) {
  WriteOldDatabase(oldFile);
  // No user name is given here, as the administrator of the oldest user table is found by his row
  // -1.
  ASSERT_TRUE(tovin.CheckAppAdminPasswordForAccessDB(oldFile, "", "old-admin-pw"));
  ASSERT_TRUE(Migrate("old-admin-pw")) << tovin.LastMessage;
  auto conn = Open();
  ASSERT_NE(conn, nullptr);
  db::Connection& c = conn->Database();

  auto groups = c.Query("SELECT Item_id, Name_e, Clinic_id, VAT FROM Proc_a ORDER BY Item_id");
  ASSERT_EQ(groups.rows.size(), 2u) << "the old rows replace the seeded ones";
  EXPECT_EQ(groups.rows[0][1].AsText(), "Consultation");
  EXPECT_EQ(groups.rows[0][2].AsInt(), 4) << "a number kept as text becomes the number";
  // The old column holds a floating-point number, so the result is compared as an exact currency
  // value instead of a rounded one.
  EXPECT_EQ(groups.rows[0][3].AsCurrency(), *db::Currency::Parse("12.3456")) << "money exact to 4 decimals";
  EXPECT_EQ(groups.rows[1][2].AsInt(), 0) << "the value that is no number takes the column's default";
  EXPECT_TRUE(Reported("Proc_a, row 2, column Clinic_id: the value \"abc\" was not carried"));
  EXPECT_TRUE(Reported("Column Proc_a.Old_note was not carried"));
  EXPECT_TRUE(Reported("Table Old_Stuff was not carried"));

  auto lists = c.Query("SELECT List_Id, Is_system FROM List_Names ORDER BY List_Id");
  ASSERT_EQ(lists.rows.size(), 2u);
  EXPECT_EQ(lists.rows[0][1].AsInt(), 1) << "any non-zero flag is stored as 1";
  EXPECT_EQ(lists.rows[1][1].AsInt(), 0);

  // The expected count comes from the schema itself, so a change of the seeded rows needs no
  // change here.
  EXPECT_EQ(c.Query("SELECT COUNT(*) FROM LClinic").rows[0][0].AsInt(),
            static_cast<int64_t>(admin::ClinicSchema().FindTable("LClinic")->seed_rows.size()))
      << "a table the old database lacks keeps its seeded rows";

  auto users = c.Query("SELECT User_id, Parent_id, User_name, User_pass FROM secUsers ORDER BY User_id");
  // Three old users plus the new group and the new administrator. The highest old id is 7, so
  // these two become 8 and 9.
  ASSERT_EQ(users.rows.size(), 5u);
  EXPECT_EQ(users.rows[0][2].AsText(), "sys");
  EXPECT_EQ(users.rows[1][0].AsInt(), 3);
  // The clear password is carried in the old letter encoding and not yet as a hash.
  EXPECT_EQ(users.rows[1][3].AsText(), lib::EncodeLetters("pw3")) << "rehashed at the user's next login";
  EXPECT_EQ(users.rows[2][0].AsInt(), 7);
  EXPECT_EQ(users.rows[3][0].AsInt(), 8) << "the administrators group is numbered above the old ids";
  EXPECT_EQ(users.rows[3][1].AsInt(), 0);
  EXPECT_EQ(users.rows[4][0].AsInt(), 9);
  EXPECT_EQ(users.rows[4][1].AsInt(), 8);
  EXPECT_EQ(users.rows[4][2].AsText(), "admin");
  // Hashes are salted, so the stored text cannot be compared with a second hash and has to be
  // verified.
  EXPECT_TRUE(admin::VerifyPasswordHash(users.rows[4][3].AsText(), "old-admin-pw"))
      << "the new administrator gets the operator's proven password, no built-in one";
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(users.rows[i][1].AsInt(), 8) << "old users join the administrators group";
  conn->Close();
  EXPECT_TRUE(std::filesystem::exists(oldFile)) << "the old file is left as it was";
}

TEST_P(Migration, ANewerDatabaseKeepsItsUsersAndRightsUnderANewAdministrator) {
  // An SQLite database of this program: users in secUsers with hashed passwords.
  {
    admin::InstallSqliteRoutines();
    auto c = db::Connection::Open({db::Engine::SQLite, oldFile, true});
    admin::CreateClinicSchema(*c);
    // User 1 has parent 0 and is the group that the other two users belong to. The ids leave a gap
    // before 5, so the new ones must follow the highest id and not the number of users.
    c->Execute(
        "INSERT INTO secUsers (User_id, Parent_id, User_name, User_pass, Features) VALUES (1, 0, 'Staff', "
        "'', 4095)");
    // The hash is new text on each run, so it is passed as a parameter.
    c->Execute(
        "INSERT INTO secUsers (User_id, Parent_id, User_name, User_pass, Features) VALUES (2, 1, 'Admin', ?, "
        "4095)",
        db::Row{admin::HashPassword("secret")});
    // These rights differ from the 4095 of the others, so the check below would notice if they
    // were replaced by a common value.
    c->Execute(
        "INSERT INTO secUsers (User_id, Parent_id, User_name, User_pass, Features) VALUES (5, 1, 'admin2', "
        "'', 3)");
  }
  EXPECT_FALSE(tovin.CheckAppAdminPasswordForAccessDB(oldFile, "admin", "wrong"));
  EXPECT_FALSE(tovin.CheckAppAdminPasswordForAccessDB(oldFile, "admin", ""));
  // The stored name is Admin, so this passes only if letter case is ignored in the name.
  ASSERT_TRUE(tovin.CheckAppAdminPasswordForAccessDB(oldFile, "ADMIN", "secret"));
  ASSERT_TRUE(Migrate("secret")) << tovin.LastMessage;
  auto conn = Open();
  ASSERT_NE(conn, nullptr);
  auto users = conn->Database().Query(
      "SELECT User_id, Parent_id, User_name, User_pass, Features FROM secUsers ORDER BY User_id");
  ASSERT_EQ(users.rows.size(), 5u);
  EXPECT_EQ(users.rows[2][0].AsInt(), 5);
  EXPECT_EQ(users.rows[2][4].AsInt(), 3) << "old rights are kept";
  // The highest old id is 5, so the new group gets 6 and the new administrator 7, which is also
  // the number added to his name.
  EXPECT_EQ(users.rows[3][0].AsInt(), 6);
  EXPECT_EQ(users.rows[4][0].AsInt(), 7);
  EXPECT_EQ(users.rows[4][2].AsText(), "admin7")
      << "the name admin is taken (names compare without letter case)";
  // User 2 keeps his own password: the hash from the old database still verifies after the move.
  EXPECT_TRUE(admin::VerifyPasswordHash(users.rows[1][3].AsText(), "secret"));
  conn->Close();
}

TEST_P(Migration, ARowTheNewDatabaseRefusesUndoesEverythingAndDropsIt) {
  WriteOldDatabase(oldFile, /*duplicateKey=*/true);
  EXPECT_FALSE(Migrate("old-admin-pw"));
  EXPECT_NE(tovin.LastMessage.find("Error While Converting Database"), std::string::npos)
      << tovin.LastMessage;
  // The report counts rows by position: the refused row is the third one of the table, although
  // its Item_id is 1.
  EXPECT_TRUE(Reported("Proc_a, row 3"));
  EXPECT_EQ(Open(), nullptr) << "the new database must be gone";
  // Checked for both engines, since a failed run may leave nothing but the log in the data folder.
  for (const auto& entry : std::filesystem::directory_iterator(env.folder().dataFolder())) {
    EXPECT_EQ(entry.path().filename(), "Sorvaldi.LOG") << "no temporary or new file remains";
  }
}

INSTANTIATE_TEST_SUITE_P(Engines, Migration, ::testing::Values(db::Engine::SQLite, db::Engine::PostgreSQL),
                         testdb::EngineParamName);

}  // namespace
