/*
 * Exercises the directory import screen against a test directory: listing accounts, selecting them
 * and adding them to an existing group. The directory must be configured and the viewer's rights
 * set before the screen opens. Results are read from the form, the message box and the users
 * table.
 */
#include "administration/LDAP/l_dap_manager.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "core/screen_rights.h"
#include "core/uni_main_module.h"
#include "platform/web/test_driver.h"
#include "platform/web/tree_view.h"
#include "tests/support/user_screens_fixture.h"

namespace {

class LDapManagerTest : public admintest::UserScreensTest {
 protected:
  void LogInAs(int features) {
    driver->run([&] {
      core::TUniMainModule* m = core::UniMainModule();
      m->UserInfo = {};
      m->UserInfo.User_id = 2;
      m->UserInfo.Parent_ID = 1;
      core::UnpackUserRights(features, m->UserInfo);
    });
  }
  // Node ids are sorted, so the expected list does not depend on the order in which the directory
  // answers.
  std::vector<std::string> Listed() {
    std::vector<std::string> out;
    driver->run([&] {
      for (const auto& n : driver->session().get<admin::TfrmLDapManager>().trUser->nodes())
        out.push_back(n.id);
    });
    std::sort(out.begin(), out.end());
    return out;
  }
};

TEST(DirectoryGroupType, Texts) {
  EXPECT_EQ(admin::GroupTypeText(2), "Global Group");
  EXPECT_EQ(admin::GroupTypeText(4), "Local Group");
  EXPECT_EQ(admin::GroupTypeText(8), "Unknown");
}

TEST_F(LDapManagerTest, ImportsListedAccountsOnceIntoAGroup) {
  SORVALDI_REQUIRE_TEST_DIRECTORY();
  ConfigureDirectory();
  LogInAs(63);
  driver->run([] { admin::OpenLDapManager(); });
  EXPECT_EQ(driver->text("edtDomain"), "clinic");
  driver->click("btnOk");
  EXPECT_EQ(Listed(), (std::vector<std::string>{"a*b)c", "layla", "omar", "sami"}));

  // The asterisk and parenthesis are special in LDAP search filters, so finding this account's
  // full name shows they were taken literally.
  driver->selectNode("trUser", "a*b)c");
  EXPECT_EQ(driver->text("edtFullName"), "Odd Name");
  driver->selectNode("trUser", "omar");
  EXPECT_TRUE(driver->prop("chbAcctDisabled", "checked").asBool());

  driver->check("chAddAll", true);  // layla@clinic is a user already: not listed
  std::vector<std::string> entries;
  driver->run([&] { entries = driver->session().get<admin::TfrmLDapManager>().Entries(); });
  std::sort(entries.begin(), entries.end());  // in the directory's order
  // The tree lists bare account names; the entries to import carry the domain from edtDomain after
  // an @.
  EXPECT_EQ(entries, (std::vector<std::string>{"a*b)c@clinic", "omar@clinic", "sami@clinic"}));

  driver->choose("cmbGroups", 1);  // Cashiers
  driver->click("btn_Add_ExistingGr");
  EXPECT_EQ(LastBox(), "3 imported, 0 skipped");
  // Ids above 12 are the newly imported users. The empty field between two bars is the password,
  // and 4 is the Features value each of them gets.
  EXPECT_EQ(Dump("SELECT User_name, Parent_id, User_pass, Features FROM secUsers WHERE User_id > 12 ORDER BY "
                 "User_name"),
            "a*b)c@clinic|10||4|\nomar@clinic|10||4|\nsami@clinic|10||4|\n");
  // The same selection is sent again: its three names now exist, so all are skipped.
  driver->click("btn_Add_ExistingGr");
  EXPECT_EQ(LastBox(), "0 imported, 3 skipped");
}

TEST_F(LDapManagerTest, ImportNeedsTheAddUserRight) {
  SORVALDI_REQUIRE_TEST_DIRECTORY();
  ConfigureDirectory();
  // 63 - 4 = 59 leaves every right except adding users, so that one alone must cause the refusal.
  LogInAs(63 - 4);
  driver->run([] { admin::OpenLDapManager(); });
  driver->click("btnOk");
  driver->check("chAddAll", true);
  driver->choose("cmbGroups", 1);
  driver->click("btn_Add_ExistingGr");
  EXPECT_EQ(LastBox(), "You have no premission to do this task");
  EXPECT_EQ(Dump("SELECT COUNT(*) FROM secUsers"), "8|\n");
}

}  // namespace
