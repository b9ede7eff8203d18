/*
 * Follows the session module from its construction to the maintenance of its database. The
 * MainModule cases build it on an AppFolder, where ini files present before construction decide
 * the data folder and the language. The MainModuleDb cases give the module an open connection of
 * its own on both engines, run scripts through it, and then look at the tables, LastError and the
 * log in the data folder. That connection must be closed before the base fixture is torn down.
 */
#include "core/uni_main_module.h"

#include <gtest/gtest.h>
#include <unistd.h>

#include <ctime>
#include <filesystem>
#include <fstream>

#include "library/ini_file.h"
#include "library/program_paths.h"
#include "platform/db/connection.h"
#include "tests/support/app_folder.h"
#include "tests/support/test_database.h"

namespace core {
namespace {

namespace fs = std::filesystem;

TEST(MainModule, CreationReadsDataFolderLanguageAndSetsPaths) {
  coretest::AppFolder app;
  // The stream is a temporary, so the file is flushed and closed at the end of the statement,
  // before the constructor below reads it.
  std::ofstream(app.dir() / "files" / "DatabasePath.ini") << "[path]\ncurrent=.\\Clinic\n";
  std::ofstream(app.dir() / "Sorvaldinet.ini") << "[Lang]\nRTL_10.0.0.7_0_0_0=1\n";

  TUniMainModule arabic(app.path(), "10.0.0.7");
  EXPECT_EQ(arabic.StartPath, app.path());
  // The relative path ".\Clinic" is taken from the program folder, its backslash becomes a slash,
  // and a closing slash is added, since file names are joined straight onto DataFolder.
  EXPECT_EQ(arabic.DataFolder, app.path() + "Clinic/");
  EXPECT_TRUE(arabic.IsArabic);
  EXPECT_EQ(arabic.LangKey(), "RTL_10.0.0.7_0_0_0");
  EXPECT_EQ(arabic.LangText("نعم", "Yes"), "نعم");
  EXPECT_EQ(lib::IniFile(), app.path() + "Sorvaldinet.ini");
  EXPECT_EQ(lib::AppPath(), app.path());
  EXPECT_EQ(lib::ReportsPath(), app.path() + "files/Reports/");
  EXPECT_EQ(lib::LogFile(), app.path() + "Sorvaldinet.LOG");
  EXPECT_EQ(arabic.UserInfo.User_id, 0);  // nobody logged in

  TUniMainModule other(app.path(), "10.0.0.8");  // another machine keeps its own language
  EXPECT_FALSE(other.IsArabic);
  TUniMainModule local(app.path(), "");  // outside a web request
  EXPECT_EQ(local.LangKey(), "RTL_127.0.0.1_0_0_0");
}

TEST(MainModule, SaveLanguageStoresTheFlagAndRestarts) {
  coretest::AppFolder app;
  TUniMainModule module(app.path(), "10.0.0.9");
  int restarts = 0;
  // RestartSession calls this hook because the module was built without a web session; with one,
  // the session itself would be restarted and the hook passed over.
  module.OnRestartSession = [&] { ++restarts; };
  module.SaveLanguage(true);
  EXPECT_EQ(restarts, 1);
  EXPECT_EQ(lib::ReadIniValue(app.path() + "Sorvaldinet.ini", "Lang", "RTL_10.0.0.9_0_0_0", ""), "1");
  // SaveLanguage writes the ini file but leaves IsArabic of the running module alone, so the new
  // value shows in a newly built module.
  EXPECT_TRUE(TUniMainModule(app.path(), "10.0.0.9").IsArabic);  // the next session reads it
  module.SaveLanguage(false);
  EXPECT_FALSE(TUniMainModule(app.path(), "10.0.0.9").IsArabic);
}

TEST(MainModule, CurrentModuleFollowsTheScope) {
  coretest::AppFolder app;
  TUniMainModule module(app.path(), "");
  EXPECT_EQ(UniMainModule(), nullptr);
  {
    // The scope puts the module in a thread-local pointer and restores the previous pointer when
    // it ends. With no web session to fall back on, UniMainModule() is null again after the block.
    MainModuleScope scope(&module);
    EXPECT_EQ(UniMainModule(), &module);
    EXPECT_EQ(CurrentDataFolder(), module.DataFolder);
  }
  EXPECT_EQ(UniMainModule(), nullptr);
}

TEST(MainModule, GetNowDateTimeGivesTodayAndTheMinute) {
  int date = 0, time = 0;
  std::time_t before = std::time(nullptr);
  GetNowDateTime(date, time);
  std::tm local{};
  localtime_r(&before, &local);
  // The date is one number, year * 10000 + month * 100 + day: 20240103 / 10000 gives 2024 and
  // 20240103 % 100 gives 3. The time is hour * 100 + minute, so 13:05 is 1305.
  EXPECT_EQ(date / 10000, local.tm_year + 1900);
  EXPECT_GE(date % 100, 1);
  EXPECT_LE(date % 100, 31);
  EXPECT_GE(time, 0);
  EXPECT_LE(time, 2359);
  EXPECT_LT(time % 100, 60);
}

// Statements and maintenance on both engines; the module opens its own connection to the test database.
class MainModuleDb : public testdb::BothEngines {
 protected:
  void SetUp() override {
    testdb::BothEngines::SetUp();
    // A skip in the base SetUp does not leave this function by itself. Returning here keeps
    // module_ null, which TearDown checks for.
    if (IsSkipped()) return;
    module_ = std::make_unique<TUniMainModule>(app_.path(), "");
    // Failed statements are logged in this folder and Log() reads them back from it.
    fs::create_directories(module_->DataFolder);
    module_->Conn.ConnectionParams = database().params();
    module_->Conn.Open();
  }
  void TearDown() override {
    if (module_) module_->Conn.Close();
    module_.reset();
    testdb::BothEngines::TearDown();
  }
  db::Connection& Db() { return module_->Conn.Database(); }
  int64_t Count(const std::string& table) {
    return Db().Query("Select Count(*) From " + table).rows[0][0].AsInt();
  }
  std::string Log() { return coretest::ReadFile(module_->DataFolder + "Sorvaldi.LOG"); }

  coretest::AppFolder app_;
  std::unique_ptr<TUniMainModule> module_;
};

TEST_P(MainModuleDb, Exec1RunsEveryStatementAndStopsAtTheFirstFailure) {
  // The doubled semicolon and the one after the line break enclose empty pieces, which must not
  // reach the engine as statements.
  EXPECT_TRUE(
      module_->Exec_1("Create Table T (A Integer, B Text);; Insert Into T (A) Values (1);\n;Insert Into T "
                      "(A) Values (2);"));
  EXPECT_EQ(Count("T"), 2);
  EXPECT_TRUE(module_->Exec_1("Insert Into T (A, B) Values (0, 'x;y')"));  // ";" inside a literal is no break
  EXPECT_EQ(Db().Query("Select B From T Where A = 0").rows.at(0)[0].AsText(), "x;y");

  EXPECT_FALSE(module_->Exec_1("Insert Into Missing (A) Values (1); Insert Into T (A) Values (3)"));
  // Three rows are the two from the first script and the one with A = 0.
  EXPECT_EQ(Count("T"), 3);  // the second never ran
  EXPECT_FALSE(module_->LastError.empty());
  std::string log = Log();
  // An entry is "Exec_1:", the error text, ":" and the statement that failed. The earlier scripts
  // succeeded and logged nothing, so the log begins with this one.
  EXPECT_EQ(log.rfind("Exec_1:", 0), 0u) << log;
  EXPECT_NE(log.find(":Insert Into Missing (A) Values (1)"), std::string::npos) << log;

  // A script is not wrapped in a transaction: the row with 4 stays although the next statement
  // fails.
  EXPECT_FALSE(module_->Exec("Insert Into T (A) Values (4); Insert Into Nowhere Values (5)"));
  EXPECT_EQ(Count("T"), 4);  // the first ran
  std::string error;
  module_->LastErrorText(error);
  EXPECT_EQ(error, module_->LastError);

  module_->Conn.Close();
  // With the connection closed the answer is false before the script is even split, and LastError
  // is not touched.
  EXPECT_FALSE(module_->Exec_1("Insert Into T (A) Values (9)"));
}

TEST_P(MainModuleDb, ShrinkDatabaseKeepsTablesForEitherAnswer) {
  // The first row goes because Total_Late and Total_Over are both 0, the third because all three
  // totals are Null. The Nulls are written out since the columns default to 0, and a comparison
  // with Null would not catch them, hence the two separate deletes. The second row has Total_Late
  // 5 and stays.
  ASSERT_TRUE(module_->Exec_1(
      "Create Table Cust_days (Cust_ID Numeric(19,4), nDate Integer Default 0, Total_duty Integer Default 0, "
      "Total_Late Integer Default 0, Total_Over Integer Default 0, Remarks Text, Primary Key (Cust_ID, "
      "nDate));"
      "Create Index Cust_days_Late On Cust_days (Total_Late);"
      "Insert Into Cust_days Values (1, 20240101, 8, 0, 0, 'empty day');"
      "Insert Into Cust_days Values (1, 20240102, 8, 5, 0, 'late');"
      "Insert Into Cust_days (Cust_ID, nDate, Total_duty, Total_Late, Total_Over) Values (1, 20240103, Null, "
      "Null, "
      "Null);"
      "Create Table Patients (Cust_id Integer Primary Key, Name_a Text);"
      "Insert Into Patients Values (1, 'سارة')"));

  for (bool rebuild : {false, true}) {
    module_->ShrinkDatabase(rebuild);
    EXPECT_TRUE(Db().TableExists("Cust_days"));
    EXPECT_EQ(Count("Cust_days"), 1) << "rebuild " << rebuild;  // only the row that holds something stays
    EXPECT_EQ(Count("Patients"), 1);
  }
  EXPECT_TRUE(module_->Conn.Connected());
}

TEST_P(MainModuleDb, ShrinkDatabaseWithoutAttendanceTableAndInsideATransaction) {
  ASSERT_TRUE(module_->Exec_1("Create Table Patients (Cust_id Integer Primary Key)"));
  EXPECT_NO_THROW(module_->ShrinkDatabase(true));  // Cust_days missing: its clean-up is skipped
  {
    // The inner block ends the transaction, so the refusal after Close comes from the missing
    // connection and not from an open transaction.
    db::Transaction tx(Db());
    EXPECT_THROW(module_->ShrinkDatabase(false), db::Error);
  }
  module_->Conn.Close();
  EXPECT_THROW(module_->ShrinkDatabase(false), db::Error);
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(MainModuleDb);

}  // namespace
}  // namespace core
