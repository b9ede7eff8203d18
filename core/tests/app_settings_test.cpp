/*
 * Exercises loading, saving and claiming of settings against a Settings table created for each
 * test. A test usually plants rows with Put or saves a record, calls LoadSettings, then compares
 * the filled record with the raw rows seen through Stored and Count. Messages about bad values are
 * read back from a log file in a temporary folder. Checking both the record and the table matters,
 * because a load also inserts the rows it does not find.
 */
#include "core/app_settings.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <set>
#include <sstream>

#include "core/log_file.h"
#include "core/service_openers.h"
#include "library/program_paths.h"
#include "platform/db/connection.h"
#include "tests/support/test_database.h"

namespace core {
namespace {

// Passed to the calls as the base for defaults that contain a path, such as "/srv/clinic/BackUp/".
// The log does not go there: it follows the path given to lib::SetAppPath in SetUp.
const std::string kAppPath = "/srv/clinic/";

class AppSettings : public testdb::BothEngines {
 protected:
  // The base set-up runs first because it provides the connection and may skip the test. The
  // process id in the folder name keeps parallel test processes apart, and an old log is removed
  // so that Log() cannot find lines from an earlier test.
  void SetUp() override {
    BothEngines::SetUp();
    if (IsSkipped()) return;
    // The key spans setting, department and user, so one setting can have a program-wide row
    // (User_ID 0) beside a row for each user.
    conn().Execute(
        "CREATE TABLE Settings (Setting_id INTEGER NOT NULL, Setting_name VARCHAR(50), Setting_value "
        "VARCHAR(128), Dept_ID INTEGER DEFAULT 0 NOT NULL, User_ID INTEGER DEFAULT 0 NOT NULL, "
        "PRIMARY KEY (Setting_id, Dept_ID, User_ID))");
    // The log goes to the program folder's files/ outside a session.
    folder_ = std::filesystem::temp_directory_path() / ("core3-settings-" + std::to_string(::getpid()));
    std::filesystem::create_directories(folder_ / "files");
    lib::SetAppPath(folder_.string() + "/");
    std::filesystem::remove(LogFileName(folder_.string() + "/files/"));
  }
  void TearDown() override {
    std::filesystem::remove_all(folder_);
    BothEngines::TearDown();
  }

  std::string Log() {
    std::ifstream in(LogFileName(folder_.string() + "/files/"));
    std::stringstream s;
    s << in.rdbuf();
    return s.str();
  }
  void Put(int id, int user, const char* value) {
    db::Variant p[] = {db::Variant(id), db::Variant(user), db::Variant(std::string(value))};
    conn().Execute("INSERT INTO Settings (Setting_id, Dept_ID, User_ID, Setting_value) VALUES (?, 0, ?, ?)",
                   p);
  }
  // No row gives nullopt, which keeps a missing setting distinct from one stored as an empty text.
  std::optional<std::string> Stored(int id, int user) {
    db::Variant p[] = {db::Variant(id), db::Variant(user)};
    auto r = conn().Query("SELECT Setting_value FROM Settings WHERE Setting_id = ? AND User_ID = ?", p);
    if (r.rows.empty()) return std::nullopt;
    return r.rows[0][0].AsText();
  }
  int64_t Count(const char* where) {
    return conn().Query(std::string("SELECT COUNT(*) FROM Settings WHERE ") + where).rows[0][0].AsInt();
  }

  std::filesystem::path folder_;
};

TEST_P(AppSettings, EmptyTableGetsEveryRowWithItsDefault) {
  TAppSetupDataRec data;
  LoadSettings(&conn(), 0, kAppPath, data);

  EXPECT_EQ(Count("User_ID = 0 AND Dept_ID = 0"), static_cast<int64_t>(SettingList().size()));
  EXPECT_EQ(Count("User_ID <> 0"), 0);
  for (const auto& s : SettingList()) {
    EXPECT_EQ(Stored(s.Id, 0).value_or("<missing>"), SettingDefault(s, kAppPath)) << s.Key;
  }
  auto key = conn().Query("SELECT Setting_name FROM Settings WHERE Setting_id = 100").rows[0][0].AsText();
  EXPECT_EQ(key, "SetupData.FirmInfo.FirmName");

  EXPECT_EQ(data.Version, "5.0.22");
  EXPECT_EQ(data.BackupPath, "/srv/clinic/BackUp/");
  EXPECT_EQ(data.FirmInfo.FirmName, "إسم المنشأة");
  EXPECT_EQ(data.CurrNames[3], "ريالاً");
  EXPECT_EQ(data.BackupCount, 10);
  EXPECT_EQ(data.RoundingInsuranceInvoice, 5);
  EXPECT_TRUE(data.PreviewReceipt);
  EXPECT_TRUE(data.SMSSendDoctor);
  EXPECT_FALSE(data.SMSSendFooter);
  EXPECT_EQ(data.Mail.Port, 587);
  EXPECT_EQ(data.Mail.sendTime, "00:00");
  EXPECT_EQ(data.DateSeparator, "-");
  EXPECT_EQ(data.ConsultID, 1);
  EXPECT_EQ(data.Tax_Ratio, db::Currency());

  // A second load finds every row and adds none.
  LoadSettings(&conn(), 0, kAppPath, data);
  // Counts the rows of every user and department, so a duplicate under another key would show up
  // too.
  EXPECT_EQ(Count("1 = 1"), static_cast<int64_t>(SettingList().size()));
}

// Good and bad values are mixed on purpose: 147 loads as 3 although 6 before it fails to convert,
// which shows that one bad row does not end the load.
TEST_P(AppSettings, AValueThatDoesNotConvertTakesItsDefaultAndTheLoadGoesOn) {
  Put(6, 0, "ten");        // BackupCount: integer
  Put(147, 0, "3");        // iHijriAdjust, after the bad one
  Put(155, 0, "maybe");    // RoundTotalCost: Boolean
  Put(211, 0, "s3cret!");  // SMSPassword: secret
  Put(256, 0, "25");       // Mail.Port
  Put(277, 0, "abc");      // Tax_Ratio: amount
  Put(260, 0, " true ");   // Mail.Automatic: tolerant Boolean
  Put(200, 0, "0");        // ShowPatientHistory from a number
  Put(138, 0, "True");     // CheckBirthDate is never loaded
  Put(102, 0, "");         // an empty value reads as the default and stays empty
  TAppSetupDataRec data;
  // Neither the stored text nor the default is 99, so the 10 expected below proves that the
  // default was assigned and the old field value was not just kept.
  data.BackupCount = 99;
  LoadSettings(&conn(), 0, kAppPath, data);

  EXPECT_EQ(data.BackupCount, 10);
  EXPECT_EQ(data.iHijriAdjust, 3);
  EXPECT_TRUE(data.RoundTotalCost);
  EXPECT_EQ(data.SMSPassword, "s3cret!");
  EXPECT_EQ(data.Mail.Port, 25);
  EXPECT_EQ(data.Tax_Ratio, db::Currency());
  EXPECT_TRUE(data.Mail.Automatic);
  EXPECT_FALSE(data.ShowPatientHistory);
  EXPECT_FALSE(data.CheckBirthDate);
  EXPECT_EQ(data.FirmInfo.Phone, "الهاتف");
  EXPECT_EQ(Stored(102, 0), "");

  std::string log = Log();
  EXPECT_NE(log.find("\"BackupCount\" holds \"ten\""), std::string::npos) << log;
  EXPECT_NE(log.find("\"RoundTotalCost\""), std::string::npos) << log;
  EXPECT_NE(log.find("\"Tax_Ratio\""), std::string::npos) << log;
  // The log may quote an ordinary bad value such as "ten", but the password's text must not appear
  // in it.
  EXPECT_EQ(log.find("s3cret"), std::string::npos) << log;
}

TEST_P(AppSettings, SaveThenLoadGivesBackEveryField) {
  TAppSetupDataRec saved;
  LoadSettings(&conn(), 0, kAppPath, saved);
  // A value of each kind that differs from every default.
  for (const auto& s : SettingList()) {
    std::string value;
    switch (s.Kind) {
      case SettingKind::Text:
        // The quote, semicolon and dashes would upset SQL built by joining strings, and the Arabic
        // word checks that non-ASCII text survives. The key makes each text different, so two
        // swapped fields are noticed.
        value = "نص " + s.Key + " | ' ; --";
        break;
      case SettingKind::Bool:
      case SettingKind::TolerantBool:
        // The opposite of the default, since a load that fell back to defaults would otherwise
        // pass.
        value = SettingDefault(s, kAppPath) == "True" ? "False" : "True";
        break;
      // The value stays empty, so the setter below is not called for this kind.
      case SettingKind::SaveOnly:
        break;
      case SettingKind::Int:
      case SettingKind::Constant:
        // Derived from the id, so each number is distinct: setting 6 gets 1006.
        value = std::to_string(1000 + s.Id);
        break;
      case SettingKind::Float:
        value = "20261217";
        break;
      case SettingKind::Amount:
        value = "15.2525";
        break;
    }
    if (!value.empty()) {
      ASSERT_TRUE(SetSettingFromText(s, value, saved)) << s.Key;
    }
  }
  saved.CheckBirthDate = true;
  ASSERT_TRUE(SaveSettings(conn(), saved));
  EXPECT_EQ(Stored(139, 0), "1");
  EXPECT_EQ(Stored(138, 0), "True");

  TAppSetupDataRec loaded;
  LoadSettings(&conn(), 0, kAppPath, loaded);
  for (const auto& s : SettingList()) {
    // These two do not make the round trip: 139 is stored as "1" and 138 is written but not
    // loaded. They have expectations of their own around this loop.
    if (s.Id == 139 || s.Id == 138) continue;
    EXPECT_EQ(SettingText(s, loaded), SettingText(s, saved)) << s.Key;
  }
  EXPECT_EQ(loaded.ConsultID, 1);
  EXPECT_FALSE(loaded.CheckBirthDate);
  // The raw form counts ten-thousandths, so 15.2525 is 152525 and all four decimals must survive.
  EXPECT_EQ(loaded.Tax_Ratio, db::Currency::FromRaw(152525));
  EXPECT_EQ(loaded.AutoMailSendLastDate, 20261217.0);
}

TEST_P(AppSettings, AUserFirstLoginGetsOwnRowsWithDefaults) {
  TAppSetupDataRec data;
  LoadSettings(&conn(), 0, kAppPath, data);
  // These three go into the program-wide rows. The first two are per-user settings and the third
  // is not, so user 7 must see 10 days and "dd/mm/yyyy" but a BackupCount of 4: new user rows
  // start from the defaults, not from the program-wide values.
  data.WarnDayInc = 30;
  data.DateFormat = "yyyy/mm/dd";
  data.BackupCount = 4;
  ASSERT_TRUE(SaveSettings(conn(), data));

  TAppSetupDataRec user;
  LoadSettings(&conn(), 7, kAppPath, user);
  std::set<int> perUser;
  for (const auto& s : SettingList()) {
    if (s.PerUser) perUser.insert(s.Id);
  }
  // The ids are written out so that a changed PerUser mark fails here, even though the row count
  // below would still agree.
  EXPECT_EQ(perUser, (std::set<int>{108, 109, 145, 148, 149, 151, 152, 153, 154, 249, 250, 261}));
  EXPECT_EQ(Count("User_ID = 7"), static_cast<int64_t>(perUser.size()));
  EXPECT_EQ(user.WarnDayInc, 10);  // the user's own row, with the default
  EXPECT_EQ(user.DateFormat, "dd/mm/yyyy");
  EXPECT_EQ(user.BackupCount, 4);  // program-wide
  EXPECT_EQ(Stored(148, 7), "10");
}

TEST_P(AppSettings, AClosedConnectionGivesTheDefaults) {
  TAppSetupDataRec data;
  // An old value shows that the load without a connection overwrites the record and does not
  // merely leave it alone.
  data.FirmInfo.FirmName = "old";
  LoadSettings(nullptr, 0, kAppPath, data);
  EXPECT_EQ(data.FirmInfo.FirmName, "إسم المنشأة");
  EXPECT_EQ(data.Version, "5.0.22");
}

// Two connections play two sessions. The first claim of 20261217 wins, and repeating it fails from
// either side. The earlier 20261216 fails as well, so a claim needs a day later than the stored
// one, not just a different one.
TEST_P(AppSettings, OneSessionOfTheServerClaimsTheMailDay) {
  auto other = OpenConnection();
  EXPECT_TRUE(ClaimAutoMailDay(conn(), 20261217));
  EXPECT_FALSE(ClaimAutoMailDay(*other, 20261217));
  EXPECT_FALSE(ClaimAutoMailDay(conn(), 20261216));
  EXPECT_EQ(Stored(251, 0), "20261217");
  EXPECT_TRUE(ClaimAutoMailDay(*other, 20261218));
  EXPECT_FALSE(ClaimAutoMailDay(conn(), 20261218));
  other.reset();
}

TEST_P(AppSettings, SecretsAreSealedInTheTable) {
  // A stand-in for the encryption the administration installs: what matters here is where it applies.
  ScopedProvider seal(SealSecret, [](std::string_view plain) {
    return "sealed:" + std::string(plain.rbegin(), plain.rend());
  });
  ScopedProvider open(OpenSecret, [](std::string_view stored) -> std::optional<std::string> {
    // Reports a value that was never sealed. The load then keeps the stored text as it is, which
    // the "old-plain" check below relies on.
    if (!stored.starts_with("sealed:")) return std::nullopt;
    // Seven is the length of "sealed:".
    stored.remove_prefix(7);
    return std::string(stored.rbegin(), stored.rend());
  });
  TAppSetupDataRec data;
  LoadSettings(&conn(), 0, kAppPath, data);
  data.SMSPassword = "gateway-pw";
  data.Mail.SenderPassword = "mail-pw";
  data.SMSUserName = "clinic";
  ASSERT_TRUE(SaveSettings(conn(), data));
  EXPECT_EQ(Stored(211, 0), "sealed:wp-yawetag");
  EXPECT_EQ(Stored(254, 0), "sealed:wp-liam");
  EXPECT_EQ(Stored(210, 0), "clinic");
  // Both plain passwords end in "-pw" and their reversed forms do not contain it, so a match in
  // any row would mean a password was stored unsealed.
  EXPECT_EQ(Count("Setting_value LIKE '%-pw%'"), 0);

  conn().Execute("UPDATE Settings SET Setting_value = 'old-plain' WHERE Setting_id = 266");  // written before
  TAppSetupDataRec loaded;
  LoadSettings(&conn(), 0, kAppPath, loaded);
  EXPECT_EQ(loaded.SMSPassword, "gateway-pw");
  EXPECT_EQ(loaded.Mail.SenderPassword, "mail-pw");
  EXPECT_EQ(loaded.SP_PASSWORD, "old-plain");
}

// Parameterised tests run only through an instantiation, so the cases above depend on this line.
SORVALDI_INSTANTIATE_BOTH_ENGINES(AppSettings);

}  // namespace
}  // namespace core
