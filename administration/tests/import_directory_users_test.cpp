/*
 * Checks that importing directory accounts into a group adds the unknown names as users with the
 * group's rights and skips those already there. The fixture stores one group and one member, and
 * the tests compare the returned counts with the rows written.
 */
#include "administration/LDAP/import_directory_users.h"

#include <gtest/gtest.h>

#include "tests/support/clinic_database_test.h"

namespace {

class ImportDirectoryUsersTest : public admintest::ClinicDatabaseTest {
 protected:
  void SetUp() override {
    ClinicDatabaseTest::SetUp();
    // A skip raised in the base SetUp ends only that function, so this one must stop as well
    // before using the connection.
    if (IsSkipped()) return;
    ASSERT_TRUE(
        Conn.Exec("INSERT INTO secUsers (User_id, Parent_id, User_name, User_pass, Features) VALUES "
                  "(1, 0, 'Doctors', '', 4095), (2, 1, 'Layla@Clinic', '', 63)"));
    ASSERT_TRUE(
        Conn.Exec("INSERT INTO secUsersList (User_id, Sec_ID, Sec_name, Features) VALUES "
                  "(1, 1, 'Front_Desk', 1), (1, 2, 'Cust_New', 3)"));
  }
};

TEST_P(ImportDirectoryUsersTest, NewNamesImportedExistingSkipped) {
  // The first name differs from the stored one only in letter case and is skipped. The odd third
  // name must be stored exactly as given.
  auto r = admin::ImportDirectoryUsers(Conn, {"layla@clinic", "omar@clinic", "a*b)c@clinic"}, 1);
  ASSERT_TRUE(r.error.empty()) << r.error;
  EXPECT_EQ(r.imported, 2);
  EXPECT_EQ(r.skipped, 1);
  db::Result users = conn().Query(
      "SELECT User_id, Parent_id, User_name, User_pass, Features FROM secUsers "
      "WHERE User_id > 2 ORDER BY User_id");
  ASSERT_EQ(users.rows.size(), 2u);
  EXPECT_EQ(users.rows[0][0].AsInt(), 3);
  EXPECT_EQ(users.rows[0][2].AsText(), "omar@clinic");
  EXPECT_EQ(users.rows[0][3].AsText(), "") << "directory users have no local password";
  // The group holds 4095, twelve bits, but the user's row gets only the low six: 63.
  EXPECT_EQ(users.rows[0][4].AsInt(), 63) << "the group's administration rights";
  EXPECT_EQ(users.rows[1][2].AsText(), "a*b)c@clinic");
  EXPECT_EQ(Conn.DCount("secUsersList", "User_id = 3"), 2) << "explicit rights rows";
  EXPECT_EQ(Conn.DLookup("secUsersList", "Features", "User_id = 4 AND Sec_name = 'Cust_New'").AsInt(), 3);

  r = admin::ImportDirectoryUsers(Conn, {"OMAR@clinic", "layla@clinic"}, 1);
  EXPECT_EQ(r.imported, 0);
  EXPECT_EQ(r.skipped, 2);
}

TEST_P(ImportDirectoryUsersTest, UnknownGroupImportsNothing) {
  auto r = admin::ImportDirectoryUsers(Conn, {"omar@clinic"}, 2);  // a user, not a group
  EXPECT_FALSE(r.error.empty());
  EXPECT_EQ(Conn.DCount("secUsers", "User_name = 'omar@clinic'"), 0);
}

// Value-parameterized tests run only once instantiated; this does it for both database engines.
SORVALDI_INSTANTIATE_BOTH_ENGINES(ImportDirectoryUsersTest);

}  // namespace
