/*
 * Checks how a database definition is saved to and read from Database.ini, and when the program's
 * own ini file overrides it. Each test writes one or both files into the application folder, calls
 * ReadDBSettings or SaveDBSettings, and looks at the fields or the file text. The engine decides
 * which fields count: a server definition carries host and login, an SQLite one its folder.
 */
#include "core/mm_connection_settings.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "library/ini_file.h"
#include "tests/support/app_folder.h"

namespace core {
namespace {

namespace fs = std::filesystem;

class ConnectionSettings : public testing::Test {
 protected:
  // Must stay the first member: the folder reference and both paths below are initialised from it,
  // in the order of declaration.
  coretest::AppFolder app_;
  const fs::path& dir_ = app_.dir();
  std::string programIni_ = app_.path() + "Sorvaldinet.ini";
  std::string databaseIni_ = app_.dataFolder() + "Database.ini";
};

TEST_F(ConnectionSettings, SavedPostgreSQLDefinitionReadsBack) {
  TMMConnectionSettings saved;
  saved.DatabaseName = "Clinic";
  saved.Description = "Main clinic";
  saved.EngineType = etPostgreSQL;
  saved.ConnectionType = dbctClient;
  saved.Persist_Security_Info = false;
  saved.ServerName = "db.local";
  saved.SQLUsr = "clinic";
  // Contains characters with a meaning in ini files, so the round trip also shows that they do not
  // cut the value short.
  saved.SQlpasswrd = "s3cret=;[x]";
  ASSERT_TRUE(saved.SaveDBSettings(databaseIni_));

  // The file holds a password: private to the server's account.
  struct stat st {};
  ASSERT_EQ(::stat(databaseIni_.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);
  std::string text = coretest::ReadFile(databaseIni_);
  EXPECT_EQ(text.find("s3cret"), std::string::npos);  // letter-encoded, not in the clear
  EXPECT_EQ(text.find("db.local"), std::string::npos);
  EXPECT_EQ(lib::ReadIniValue(databaseIni_, "Data Sources", "Clinic", ""), "0");
  // The engine is stored as a number: 2 for PostgreSQL here, 1 for SQLite in the tests below.
  EXPECT_EQ(lib::ReadIniValue(databaseIni_, "Clinic", "Engine", ""), "2");

  TMMConnectionSettings read;
  EXPECT_FALSE(
      read.ReadDBSettings("Clinic", programIni_, databaseIni_));  // true only for the [Connection] host
  EXPECT_EQ(read.DatabaseName, "Clinic");
  EXPECT_EQ(read.Description, "Main clinic");
  EXPECT_EQ(read.EngineType, etPostgreSQL);
  EXPECT_EQ(read.ConnectionType, dbctClient);
  EXPECT_FALSE(read.Persist_Security_Info);
  EXPECT_EQ(read.ServerName, "db.local");
  EXPECT_EQ(read.SQLUsr, "clinic");
  EXPECT_EQ(read.SQlpasswrd, "s3cret=;[x]");
  EXPECT_EQ(read.DataPath, "");
}

TEST_F(ConnectionSettings, SQLiteDefinitionCarriesOnlyItsFolder) {
  // The file names a server although the engine is SQLite. Reading must leave it out, so
  // ServerName is expected to be empty.
  std::ofstream(databaseIni_) << "[Data Sources]\nSmall=0\n[Small]\nDescription=Branch\nEngine=1\n"
                                 "DataPath=/srv/clinic/\nServerName=BGCGDG\n";
  TMMConnectionSettings s;
  s.ReadDBSettings("Small", programIni_, databaseIni_);
  EXPECT_EQ(s.DatabaseName, "Small");
  EXPECT_EQ(s.EngineType, etSQLite);
  EXPECT_EQ(s.DataPath, "/srv/clinic/");
  EXPECT_EQ(s.ServerName, "");
  EXPECT_EQ(s.SQLUsr, "");
  EXPECT_EQ(s.SQlpasswrd, "");

  TMMConnectionSettings saved;
  saved.DatabaseName = "Other";
  saved.EngineType = etSQLite;
  saved.DataPath = "/data/";
  saved.SQlpasswrd = "never written";
  ASSERT_TRUE(saved.SaveDBSettings(databaseIni_));
  EXPECT_EQ(lib::ReadIniValue(databaseIni_, "Other", "DataPath", ""), "/data/");
  // The default "none" comes back only if the key is absent, which shows that the password was not
  // written even as an empty value.
  EXPECT_EQ(lib::ReadIniValue(databaseIni_, "Other", "password", "none"), "none");
  EXPECT_EQ(lib::ReadIniValue(databaseIni_, "Small", "Description", ""), "Branch");  // others kept
}

TEST_F(ConnectionSettings, ProgramIniHostTakesPrecedence) {
  // Both files define a connection. The host in the program's file wins as a whole: engine and
  // name come from there, and the folder from this file is not mixed in.
  std::ofstream(databaseIni_) << "[Clinic]\nEngine=1\nDataPath=/srv/\n";
  std::ofstream(programIni_) << "[Connection]\nHost=pg.local\nData source=clinicdb\nUser name=BGCGDG\n";
  TMMConnectionSettings s;
  EXPECT_TRUE(s.ReadDBSettings("Clinic", programIni_, databaseIni_));
  EXPECT_EQ(s.EngineType, etPostgreSQL);
  EXPECT_EQ(s.ConnectionType, dbctServer);
  EXPECT_EQ(s.ServerName, "pg.local");
  EXPECT_EQ(s.DatabaseName, "clinicdb");
  // The user name is stored letter-encoded, so BGCGDG in the file reads back as abc.
  EXPECT_EQ(s.SQLUsr, "abc");
  EXPECT_EQ(s.SQlpasswrd, "");
  EXPECT_EQ(s.DataPath, "");
}

TEST_F(ConnectionSettings, MissingDefinitionFillsNothing) {
  // A host of *** counts as no host, so reading goes on to Database.ini.
  std::ofstream(programIni_) << "[Connection]\nHost=***\n";
  TMMConnectionSettings s;
  EXPECT_FALSE(s.ReadDBSettings("Clinic", programIni_, databaseIni_));  // no Database.ini at all
  // The result is false for a definition found in Database.ini too, so an empty DatabaseName is
  // what tells a caller that nothing was found.
  EXPECT_EQ(s.DatabaseName, "");
  std::ofstream(databaseIni_) << "[Other]\nEngine=1\n";
  EXPECT_FALSE(s.ReadDBSettings("Clinic", programIni_, databaseIni_));
  EXPECT_EQ(s.DatabaseName, "");
  EXPECT_EQ(s.EngineType, etNone);
}

TEST_F(ConnectionSettings, InitConnKeepsWizardFields) {
  TMMConnectionSettings s;
  s.DatabaseName = "x";
  s.EngineType = etSQLite;
  s.ConnectionType = dbctServer;
  s.Persist_Security_Info = true;
  s.SQLDataPath = "/d";
  s.AdminUserName = "admin";
  // Resets the connection itself; the two fields set just above belong to the wizard and must
  // survive.
  s.InitConn();
  EXPECT_EQ(s.DatabaseName, "");
  EXPECT_EQ(s.EngineType, etNone);
  EXPECT_EQ(s.ConnectionType, dbctNone);
  EXPECT_FALSE(s.Persist_Security_Info);
  EXPECT_EQ(s.SQLDataPath, "/d");
  EXPECT_EQ(s.AdminUserName, "admin");
}

TEST_F(ConnectionSettings, SaveReportsAFailure) {
  TMMConnectionSettings s;
  s.DatabaseName = "x";
  s.EngineType = etSQLite;
  // The folders do not exist and saving does not create them, so the failure comes back as false.
  EXPECT_FALSE(s.SaveDBSettings((dir_ / "no" / "such" / "Database.ini").string()));
}

}  // namespace
}  // namespace core
