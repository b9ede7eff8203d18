/*
 * Checks account handling against a real database: password and directory logins, rehashing of
 * stored passwords, the login log, and reading, saving and deleting users with their screen
 * rights. The fixture fills secUsers and secUsersList before each test, and the tests rely on
 * those ids, names and feature values. Most tests call TUserSecurity and then read the tables
 * directly, so they check what was stored as well as what was returned. Login checks take a fixed
 * day instead of the clock.
 */
#include "administration/user_security.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "administration/password_hash.h"
#include "library/letter_encoding.h"
#include "tests/support/clinic_database_test.h"

namespace {

using admin::LoginCheck;
using admin::TUserSecurity;

// Lies one day after Huda's expiry date and on Nour's, so the two accounts fall on either side of
// the limit.
constexpr int kSecurityToday = 20260115;

class UserSecurityTest : public admintest::ClinicDatabaseTest {
 protected:
  // A skip in the base SetUp returns only from that function, so it has to be tested here before
  // the inserts run.
  void SetUp() override {
    ClinicDatabaseTest::SetUp();
    if (IsSkipped()) return;
    // Parent 0 makes a row a group; users carry the id of their group. 63 sets the six lowest
    // feature bits.
    Add(1, 0, "Administrators", "", 63);
    Add(2, 1, "Layla", admin::HashPassword("Sesame 1"), 63);
    Add(3, 1, "Omar", lib::EncodeLetters("old;pass"), 4);  // a value from an older database
    Add(4, 1, "Richard", admin::HashPassword("end-select"), 0);
    Add(5, 1, "sami@clinic", "", 0);  // imported from the directory: no local password
    Add(6, 1, "Huda", admin::HashPassword("Sesame 1"), 0, /*expires=*/true, 20260114);
    Add(7, 1, "Nour", admin::HashPassword("Sesame 1"), 0, /*expires=*/true, 20260115);
    // Ali starts with no features while his group has 4095, so copying the group's rights down to
    // him is visible.
    Add(8, 0, "Cashiers", "", 4095);
    Add(9, 8, "Ali", admin::HashPassword("Sesame 1"), 0);
    // Screen rights are bits: 1 operate, 2 add, 4 edit, 8 delete. So 15 gives Front_Desk all four,
    // and 3 gives Cust_New operate and add.
    Conn.Exec(
        "INSERT INTO secUsersList (User_id, Sec_ID, Sec_name, Features) VALUES (2, 1, 'Front_Desk', 15), "
        "(2, 2, 'Rep_402', 1), (2, 3, 'Cust_New', 3)");
  }
  // Stores pass exactly as given, so callers choose between a hash, the older encoding and an
  // empty password.
  void Add(int id, int parent, const std::string& name, const std::string& pass, int features,
           bool expires = false, int expireDate = 0) {
    db::Row r{id, parent, name, pass, features, expires ? 1 : 0, expireDate};
    ASSERT_TRUE(
        Conn.Exec("INSERT INTO secUsers (User_id, Parent_id, User_name, User_pass, Features, Expires, "
                  "Expire_date) VALUES (?, ?, ?, ?, ?, ?, ?)",
                  r))
        << Conn.ErrorMessage;
  }
  std::string Stored(int id) {
    return Conn.DLookup("secUsers", "User_pass", "User_id = ?", db::Row{id}).AsText();
  }
  // Puts the account row first and the screen rights after it, ordered by Sec_ID, so two snapshots
  // can be compared row by row. The stored password is part of the first row.
  db::Result Snapshot(int id) {
    db::Row key{id};
    db::Result a = Conn.Database().Query("SELECT * FROM secUsers WHERE User_id = ?", key);
    db::Result b = Conn.Database().Query("SELECT * FROM secUsersList WHERE User_id = ? ORDER BY Sec_ID", key);
    a.rows.insert(a.rows.end(), b.rows.begin(), b.rows.end());
    return a;
  }
};

TEST_P(UserSecurityTest, LoginTable) {
  TUserSecurity sec(Conn);
  struct Case {
    const char* name;
    const char* password;
    LoginCheck expected;
  } cases[] = {
      {"Layla", "Sesame 1", LoginCheck::Accepted},
      {"LAYLA", "Sesame 1", LoginCheck::Accepted},  // names match without letter case
      {"Layla", "sesame 1", LoginCheck::Refused},   // passwords do not
      {"Layla", "", LoginCheck::Refused},
      {"Administrators", "", LoginCheck::Refused},  // groups never log in
      {"Administrators", "Sesame 1", LoginCheck::Refused},
      {"Richard", "end-select", LoginCheck::Accepted},  // real names and passwords are not blocked
      {"sami@clinic", "", LoginCheck::Refused},         // directory-only users cannot log in by password
      {"sami@clinic", "anything", LoginCheck::Refused},
      {"Huda", "Sesame 1", LoginCheck::Expired},
      {"Nour", "Sesame 1", LoginCheck::Accepted},  // expires at the end of its last day
      {"Huda", "wrong", LoginCheck::Refused},      // expiry is told only to the right password
      {"' OR '1'='1", "' OR '1'='1", LoginCheck::Refused},
      {"nobody", "Sesame 1", LoginCheck::Refused},
  };
  for (const auto& c : cases)
    EXPECT_EQ(sec.CheckUser(c.name, c.password, kSecurityToday), c.expected) << c.name;
  // The table must still be there after names and passwords containing quotes went through the
  // check.
  EXPECT_TRUE(Conn.TableExists("secUsers"));
}

// Whatever the name, a password check costs one Argon2id check: a name that does not exist, a group or a
// directory-only user is not refused any faster than a known user's wrong password.
TEST_P(UserSecurityTest, EveryNameCostsOneHashCheck) {
  TUserSecurity sec(Conn);
  // Covers an absent name, a group, an empty password, a current hash and an older encoded value.
  for (const char* name : {"nobody", "Administrators", "sami@clinic", "Layla", "Omar"}) {
    // The counter is compared before and after, so hash checks made earlier do not matter.
    const uint64_t before = admin::PasswordHashChecks();
    EXPECT_EQ(sec.CheckUser(name, "wrong guess", kSecurityToday), LoginCheck::Refused) << name;
    EXPECT_EQ(admin::PasswordHashChecks() - before, 1u) << name;
  }
}

// No password is passed here. The name still matches without letter case, a group is still
// refused, and an expired account is still reported as such.
TEST_P(UserSecurityTest, DirectoryUsersLogInThroughTheDirectoryPathOnly) {
  TUserSecurity sec(Conn);
  EXPECT_EQ(sec.Login_DirectoryUser("SAMI@clinic", kSecurityToday), LoginCheck::Accepted);
  EXPECT_EQ(sec.Login_DirectoryUser("sami@other", kSecurityToday), LoginCheck::Refused);
  EXPECT_EQ(sec.Login_DirectoryUser("Cashiers", kSecurityToday), LoginCheck::Refused);
  EXPECT_EQ(sec.Login_DirectoryUser("Huda", kSecurityToday), LoginCheck::Expired);
}

TEST_P(UserSecurityTest, LegacyPasswordIsRehashedAtTheFirstLogin) {
  TUserSecurity sec(Conn);
  EXPECT_EQ(sec.CheckUser("Omar", "old;pass", kSecurityToday), LoginCheck::Accepted);
  // Omar's row held encoded letters until now; the successful login replaced them with a hash.
  std::string hashed = Stored(3);
  EXPECT_TRUE(admin::IsPasswordHash(hashed)) << hashed;
  EXPECT_EQ(sec.CheckUser("Omar", "old;pass", kSecurityToday), LoginCheck::Accepted);
  EXPECT_EQ(Stored(3), hashed) << "a current hash is kept";
  // The stored form of the old password must not itself work as a password.
  EXPECT_EQ(sec.CheckUser("Omar", lib::EncodeLetters("old;pass"), kSecurityToday), LoginCheck::Refused);
}

// A hash made with the older, costlier limits (64 MiB, two passes) still logs in, and that login stores a
// hash of the current limits; a wrong password leaves the old hash alone.
TEST_P(UserSecurityTest, HashOfOlderLimitsIsRehashedAtItsNextLogin) {
  const std::string older =
      "$argon2id$v=19$m=65536,t=2,p=1$2C5uplTa8812fx/AZG7RwA$TA2jCh4tlLijUx8KQNswxNMwa7dNX1RtSwzT95V4JGI";
  // Written straight into the table, because HashPassword would produce the current limits.
  ASSERT_TRUE(Conn.Exec("UPDATE secUsers SET User_pass = ? WHERE User_id = 9", db::Row{older}));
  TUserSecurity sec(Conn);
  EXPECT_EQ(sec.CheckUser("Ali", "Sesame 2", kSecurityToday), LoginCheck::Refused);
  EXPECT_EQ(Stored(9), older);
  EXPECT_EQ(sec.CheckUser("Ali", "Sesame 1", kSecurityToday), LoginCheck::Accepted);
  const std::string current = Stored(9);
  // With position 0, rfind can match only at the start, so this compares the parameters and leaves
  // out the salt and digest, which follow them.
  EXPECT_EQ(current.rfind("$argon2id$v=19$m=9216,t=4,p=1$", 0), 0u) << current;
  EXPECT_EQ(sec.CheckUser("Ali", "Sesame 1", kSecurityToday), LoginCheck::Accepted);
  EXPECT_EQ(Stored(9), current) << "a hash of the current limits is kept";
}

TEST_P(UserSecurityTest, LoginsAreLoggedWithTheNameOnly) {
  TUserSecurity sec(Conn);
  EXPECT_TRUE(sec.Login_User("Layla", "Sesame 1"));
  // Read without a filter, so a second row for the same login would fail the count.
  db::Result r = Conn.Database().Query("SELECT User_id, OP_Remarks FROM secLog");
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.rows[0][0].AsInt(), 2);
  EXPECT_EQ(r.rows[0][1].AsText(), "Log in  success of User Name :Layla");
  EXPECT_FALSE(sec.Login_User("Ali", "Wrong secret"));
  // Filtered by user because Layla's row is still in the log. The remark names the user and leaves
  // out the password that was tried.
  r = Conn.Database().Query("SELECT OP_Remarks FROM secLog WHERE User_id = 9");
  ASSERT_EQ(r.rows.size(), 1u);
  EXPECT_EQ(r.rows[0][0].AsText(), "Log in Failed of User Name :Ali");
}

TEST_P(UserSecurityTest, AccountAndRightsAreReadAsStructures) {
  TUserSecurity sec(Conn);
  core::TzSecUserInfo info;
  std::vector<core::TzSecUsersFormPreviliges> screens;
  ASSERT_TRUE(sec.GetAccountInfo("layla", info, screens));
  EXPECT_EQ(info.User_id, 2);
  EXPECT_EQ(info.User_name, "Layla");
  EXPECT_EQ(info.Parent_ID, 1);
  EXPECT_TRUE(info.secUser.CanAddGroup && info.secUser.CanViewUserLog);
  ASSERT_EQ(screens.size(), 3u);
  EXPECT_EQ(screens[0].ScreenKey, "Front_Desk");
  EXPECT_TRUE(screens[0].CanOperate && screens[0].CanAdd && screens[0].CanEdit && screens[0].CanDel);
  EXPECT_EQ(screens[2].ScreenKey, "Cust_New");
  EXPECT_TRUE(screens[2].CanOperate && screens[2].CanAdd);
  EXPECT_FALSE(screens[2].CanEdit || screens[2].CanDel);
  // A failed lookup must also clear both outputs, or the caller would go on holding Layla's id and
  // rights.
  EXPECT_FALSE(sec.GetAccountInfo("nobody", info, screens));
  EXPECT_EQ(info.User_id, 0);
  EXPECT_TRUE(screens.empty());
}

TEST_P(UserSecurityTest, SavingAnUnchangedUserChangesNothing) {
  TUserSecurity sec(Conn);
  db::Result before = Snapshot(2);
  core::TzSecUserInfo info;
  std::vector<core::TzSecUsersFormPreviliges> screens;
  ASSERT_TRUE(sec.GetUserInfo(2, info, screens));
  admin::AccountDetails details;
  ASSERT_TRUE(sec.GetAccountDetails(2, details));
  // An unset NewPassword means the stored password is kept; the row comparison below would show a
  // changed hash.
  EXPECT_FALSE(details.NewPassword);
  ASSERT_TRUE(sec.UpdateAccountInfo(2, info, &screens, &details)) << sec.ErrorMessage();
  db::Result after = Snapshot(2);
  ASSERT_EQ(after.rows.size(), before.rows.size());
  for (std::size_t i = 0; i < before.rows.size(); ++i) EXPECT_EQ(after.rows[i], before.rows[i]) << i;
  EXPECT_EQ(sec.CheckUser("Layla", "Sesame 1", kSecurityToday), LoginCheck::Accepted);
}

TEST_P(UserSecurityTest, SaveReplacesRightsAndPasswordInOneTransaction) {
  TUserSecurity sec(Conn);
  core::TzSecUserInfo info;
  std::vector<core::TzSecUsersFormPreviliges> screens;
  ASSERT_TRUE(sec.GetUserInfo(9, info, screens));
  // The four flags are operate, add, edit and delete. The first entry is stored as 1, the second
  // as 1 + 2 + 4 = 7, and Sec_ID numbers the entries from 1 in list order.
  screens = {{"List_Clinic", "", "", true, false, false, false},
             {"Front_Desk", "", "", true, true, true, false}};
  admin::AccountDetails details;
  details.Parent_id = 8;
  details.NewPassword = "New pass 2";
  details.Phone = "0500";
  ASSERT_TRUE(sec.UpdateAccountInfo(9, info, &screens, &details)) << sec.ErrorMessage();
  db::Result rows = Conn.Database().Query(
      "SELECT Sec_ID, Sec_name, Features FROM secUsersList WHERE User_id = 9 ORDER BY Sec_ID");
  ASSERT_EQ(rows.rows.size(), 2u);
  EXPECT_EQ(rows.rows[0][0].AsInt(), 1);
  EXPECT_EQ(rows.rows[0][1].AsText(), "List_Clinic");
  EXPECT_EQ(rows.rows[0][2].AsInt(), 1);
  EXPECT_EQ(rows.rows[1][2].AsInt(), 7);
  EXPECT_EQ(sec.CheckUser("Ali", "New pass 2", kSecurityToday), LoginCheck::Accepted);

  // A save that fails half-way (the name belongs to another user) leaves everything as it was.
  db::Result before = Snapshot(9);
  // Name, rights list and password all differ from the saved state, so any part written before the
  // failure would show in the snapshot.
  info.User_name = "Layla";
  screens.pop_back();
  details.NewPassword = "Third";
  EXPECT_FALSE(sec.UpdateAccountInfo(9, info, &screens, &details));
  EXPECT_FALSE(sec.ErrorMessage().empty());
  db::Result after = Snapshot(9);
  ASSERT_EQ(after.rows.size(), before.rows.size());
  for (std::size_t i = 0; i < before.rows.size(); ++i) EXPECT_EQ(after.rows[i], before.rows[i]) << i;
}

TEST_P(UserSecurityTest, NamesDeletesAndGroupRights) {
  TUserSecurity sec(Conn);
  // The id is the user being edited, whose own name does not count as taken: user 2 may keep
  // Layla, user 9 may not use it. Group names count too, and id 0 stands for a user not yet
  // stored.
  EXPECT_FALSE(sec.IsUserNameValid(9, "layla"));
  EXPECT_FALSE(sec.IsUserNameValid(9, "CASHIERS"));
  EXPECT_TRUE(sec.IsUserNameValid(2, "Layla"));
  EXPECT_TRUE(sec.IsUserNameValid(0, "Bernd"));

  EXPECT_FALSE(sec.CanDeleteUser(8, true)) << "a group with members";
  EXPECT_TRUE(sec.CanDeleteUser(2, false));
  ASSERT_TRUE(sec.DeleteAccount(2));
  EXPECT_EQ(Conn.DCount("secUsersList", "User_id = 2"), 0) << "a deleted user's rights go with it";
  EXPECT_EQ(Conn.DCount("secUsers", "User_id = 2"), 0);

  // Ali's features go from 0 to the 4095 of his group.
  ASSERT_TRUE(sec.OverrideChildrenPremissions(8, 0));
  EXPECT_EQ(Conn.DLookup("secUsers", "Features", "User_id = 9").AsInt(), 4095);
  int32_t f = 0;
  sec.GetUserMainPerm(1, f);
  EXPECT_EQ(f, 63);
}

TEST_P(UserSecurityTest, TheLastUserIsNeverDeleted) {
  TUserSecurity sec(Conn);
  // Leaves Ali and the groups. Groups do not count as remaining users, so Ali must be kept.
  ASSERT_TRUE(Conn.Exec("DELETE FROM secUsers WHERE Parent_id > 0 AND User_id <> 9"));
  EXPECT_FALSE(sec.CanDeleteUser(9, false));
}

TEST_P(UserSecurityTest, ClearingTheLogKeepsOtherUsersAndDays) {
  TUserSecurity sec(Conn);
  ASSERT_TRUE(
      Conn.Exec("INSERT INTO secLog (Log_date, Log_time, User_id, Sec_ID, OP_Remarks) VALUES "
                "(20260101, 800, 2, 0, 'a'), (20260102, 800, 2, 0, 'b'), (20260103, 800, 2, 0, 'c'), "
                "(20260102, 800, 9, 0, 'd')"));
  // Both end days are included: 'b' and 'c' go, 'a' is a day too early, and 'd' belongs to user 9.
  ASSERT_TRUE(sec.CLearUserLog(2, 20260102, 20260103));
  db::Result r = Conn.Database().Query("SELECT OP_Remarks FROM secLog ORDER BY OP_Remarks");
  ASSERT_EQ(r.rows.size(), 2u);
  EXPECT_EQ(r.rows[0][0].AsText(), "a");
  EXPECT_EQ(r.rows[1][0].AsText(), "d");
}

// TEST_P bodies run only when instantiated; this runs them for both database engines.
SORVALDI_INSTANTIATE_BOTH_ENGINES(UserSecurityTest);

}  // namespace
