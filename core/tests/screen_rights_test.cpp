/*
 * Checks the whole path from stored rights to a yes or no. Account and screen rows, or their
 * packed text form, are loaded into a session module, and CheckPermission then answers from that
 * module's user and rights list. The screen registry supplies the known keys and captions, and it
 * is also the source of the full list given to administrators. The tests therefore start with the
 * registry, go on to hand-filled modules and packed texts, and end with real tables on both
 * engines. A user must be in the module before any right counts.
 */
#include "core/screen_rights.h"

#include <gtest/gtest.h>

#include <set>

#include "core/screen_registry.h"
#include "core/service_openers.h"
#include "core/stored_account.h"
#include "core/uni_main_module.h"
#include "platform/db/connection.h"
#include "tests/support/test_database.h"

namespace core {
namespace {

TEST(ScreenRegistry, KeepsOrderAndDuplicatesAndAnswersTheFirstCaption) {
  const auto& registry = ScreenRegistry();
  // Fatal on purpose: front() on an empty vector is undefined, so the test must stop here if the
  // registry came out empty.
  ASSERT_GE(registry.size(), 151u);
  EXPECT_EQ(registry.front().Key, "Group_Details");
  EXPECT_EQ(registry.front().ScreenNameA, "بيانات مجموعة");
  std::set<std::string> keys;
  int repeated = 0;
  for (const auto& e : registry) {
    if (!keys.insert(e.Key).second) ++repeated;
  }
  // Counts entries beyond the first of their key, so a key listed three times adds two. Adding or
  // removing a repeated entry changes this number.
  EXPECT_EQ(repeated, 13);
  // The second argument picks the language: false gives the English caption, true the Arabic one.
  EXPECT_EQ(ScreenCaption("Rep_402", false), "Bills for a specific day");
  EXPECT_EQ(ScreenCaption("Cash_Deposit", true), "إيداع نقدي بالصندوق");
  EXPECT_EQ(ScreenCaption("Front_Desk", true), "إستقبال المرضى");
  EXPECT_EQ(ScreenCaption("rep_402", false), "");  // keys are exact
  // Every screen has captions in words in both languages: no stored key stands in for an English one.
  for (const auto& e : registry) {
    EXPECT_FALSE(e.ScreenNameA.empty()) << e.Key;
    EXPECT_NE(e.ScreenNameE, e.Key) << e.Key;
    EXPECT_EQ(e.ScreenNameE.find('_'), std::string::npos) << e.Key << ": " << e.ScreenNameE;
  }
  EXPECT_EQ(ScreenCaption("Group_Details", false), "Group details");
  EXPECT_EQ(ScreenCaption("L_Dap_Manager", false), "Directory users import");
  EXPECT_EQ(ScreenCaption("No_Such_Screen", false), "");
  // Keys that screens check without owning a screen are registered too, so they can be granted.
  for (const char* key :
       {"User_Log", "Cust_Edit", "Rep_418b", "117", "122", "Voucher_Deposit", "Voucher_Draw", "Rep_444",
        "Recalculatecustomerledger", "Mail_Sender", "List_Company"}) {
    EXPECT_TRUE(IsScreenRegistered(key)) << key;
  }
  // Ties the openers to the registry: an opener that checks a key missing from it fails here by
  // name.
  auto checked = DefaultOpenerKeys();
  EXPECT_GE(checked.size(), 20u);
  for (const auto& key : checked) EXPECT_TRUE(IsScreenRegistered(key)) << key;
}

struct RightsCase {
  const char* key;
  const char* operation;
  bool expected;
};

TEST(ScreenRights, OnlyStoredRightsOfALoggedInUser) {
  TUniMainModule module("/tmp/core3-rights/", "127.0.0.1");
  // The four flags are open, add, edit and delete, in that order. Front_Desk can be opened and
  // edited; Rep_402 can be added to and deleted from, but not opened.
  module.ScreenRights = {{"Front_Desk", "", "", true, false, true, false},
                         {"Rep_402", "", "", false, true, false, true}};
  // Nobody logged in: the stored list does not matter.
  for (const char* op : {"Open", "Add", "Edit", "Delete"})
    EXPECT_FALSE(CheckPermission(module, "Front_Desk", op));

  // A non-zero User_id is what makes the session count as logged in. Group 3 is an ordinary group,
  // so from here the stored list decides.
  module.UserInfo.User_id = 5;
  module.UserInfo.Parent_ID = 3;
  // The operation is matched without regard to case, the screen key exactly: "OPEN" passes while
  // "front_desk" does not. An unknown operation such as "Print" and a screen without an entry are
  // both refused.
  const RightsCase cases[] = {
      {"Front_Desk", "Open", true},   {"Front_Desk", "open", true},   {"Front_Desk", "OPEN", true},
      {"Front_Desk", "Add", false},   {"Front_Desk", "edit", true},   {"Front_Desk", "Delete", false},
      {"Front_Desk", "Print", false}, {"Rep_402", "Open", false},     {"Rep_402", "DELETE", true},
      {"front_desk", "Open", false},  {"List_Clinic", "Open", false}, {"Cust_Edit", "Edit", false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(CheckPermission(module, c.key, c.operation), c.expected) << c.key << " " << c.operation;
  }

  module.UserInfo.Parent_ID = kAdministratorsGroupId;  // the administrators hold every right
  EXPECT_TRUE(CheckPermission(module, "List_Clinic", "Open"));
  // The list still holds Rep_402 with its open flag off, so group membership overrides a stored
  // refusal and not just a missing entry.
  EXPECT_TRUE(CheckPermission(module, "Rep_402", "Open"));
  // The administrators' shortcut covers the four known operations only; an unknown one is refused
  // for them too.
  EXPECT_FALSE(CheckPermission(module, "List_Clinic", "Print"));
}

TEST(AccountToken, RoundTripKeepsSeparatorsInsideNames) {
  TzSecUserInfo user;
  user.User_id = 12;
  user.Doctor_id = 4;
  user.IS_Radiology = true;
  // Holds the separator itself and also the text "%7C". If the percent sign were not escaped as
  // well, that text would come back as a separator and the name would change.
  user.User_name = "Sara|0|TRUE%7C|x";
  user.Parent_ID = 3;
  user.secUser.CanAddUser = true;
  user.secUser.CanViewUserLog = true;
  std::vector<TzSecUsersFormPreviliges> screens = {{"Front_Desk", "", "", true, false, true, false},
                                                   {"Odd|Key", "", "", false, true, false, true}};
  std::string userText, screenText;
  PackAccountInfo(user, screens, userText, screenText);
  // The fields run id, doctor, analyzes, radiology, name. The 22 characters end inside the first
  // escaped separator, which shows that the bar in the name is not written as it is.
  EXPECT_EQ(userText.substr(0, 22), "12|4|FALSE|TRUE|Sara%7");

  TzSecUserInfo back;
  std::vector<TzSecUsersFormPreviliges> rights;
  UnpackAccountInfo(userText, screenText, back, rights, false);
  EXPECT_EQ(back.User_id, 12);
  EXPECT_EQ(back.Doctor_id, 4);
  EXPECT_FALSE(back.IS_Analyzes);
  EXPECT_TRUE(back.IS_Radiology);
  EXPECT_EQ(back.User_name, user.User_name);
  EXPECT_EQ(back.Parent_ID, 3);
  EXPECT_TRUE(back.secUser.CanAddUser);
  EXPECT_TRUE(back.secUser.CanViewUserLog);
  EXPECT_FALSE(back.secUser.CanAddGroup);
  ASSERT_EQ(rights.size(), 2u);
  EXPECT_EQ(rights[0].ScreenKey, "Front_Desk");
  // The caption was empty in the entry that was packed, so it has been filled in on the way.
  EXPECT_EQ(rights[0].ScreenNameE, "Front Desk");
  EXPECT_TRUE(rights[0].CanOperate);
  EXPECT_TRUE(rights[0].CanEdit);
  EXPECT_FALSE(rights[0].CanAdd);
  EXPECT_EQ(rights[1].ScreenKey, "Odd|Key");
  EXPECT_TRUE(rights[1].CanDel);

  int32_t features = 0;
  PackUserRights(user, features);
  // CanAddUser is bit 4 and CanViewUserLog is bit 32, so the two together give 36. The same bits
  // are read from the Features column of secUsers.
  EXPECT_EQ(features, 4 | 32);
}

TEST(AccountToken, MalformedAndEmptyTexts) {
  TzSecUserInfo user;
  std::vector<TzSecUsersFormPreviliges> rights;
  // A number that cannot be read becomes 0, "true" counts in either case, and any other word, here
  // "no", is false. The screen text stops after its second flag.
  UnpackAccountInfo("x|7|true|no|Ali|3", "Front_Desk|TRUE|true", user, rights, true);
  EXPECT_EQ(user.User_id, 0);
  EXPECT_EQ(user.Doctor_id, 7);
  EXPECT_TRUE(user.IS_Analyzes);
  EXPECT_FALSE(user.IS_Radiology);
  ASSERT_EQ(rights.size(), 1u);
  EXPECT_EQ(rights[0].ScreenNameA, "إستقبال المرضى");
  EXPECT_TRUE(rights[0].CanAdd);
  EXPECT_FALSE(rights[0].CanEdit);  // cut short
  EXPECT_FALSE(rights[0].CanDel);

  // No stored rights: nothing for an ordinary user, everything registered for an administrator.
  UnpackAccountInfo("5|0|FALSE|FALSE|Ali|3", "", user, rights, false);
  // The list still held Front_Desk from the call above, so an empty result also proves that old
  // rights are cleared and not added to.
  EXPECT_TRUE(rights.empty());
  UnpackAccountInfo("2|0|FALSE|FALSE|Admin|1", "", user, rights, false);
  EXPECT_EQ(rights.size(), ScreenRegistry().size());
}

// Rights stored in the security tables, granted to a user or through the administrators' group.
class StoredRights : public testdb::BothEngines {
 protected:
  void SetUp() override {
    BothEngines::SetUp();
    // A skip in the base SetUp only returns from that function, so without this check the
    // statements below would run with no database.
    if (IsSkipped()) return;
    conn().Execute(
        "CREATE TABLE secUsers (User_id INTEGER NOT NULL PRIMARY KEY, Parent_id INTEGER DEFAULT 0, User_name "
        "VARCHAR(50) NOT NULL, User_pass VARCHAR(30), Features INTEGER DEFAULT 4095, Doctor_id SMALLINT "
        "DEFAULT 0, "
        "IS_Analyzes SMALLINT DEFAULT 0, IS_Radiology SMALLINT DEFAULT 0)");
    conn().Execute(
        "CREATE TABLE secUsersList (User_id INTEGER NOT NULL, Sec_ID SMALLINT NOT NULL, Sec_name VARCHAR(50) "
        "NOT "
        "NULL, Features INTEGER DEFAULT 0, PRIMARY KEY (User_id, Sec_ID))");
    // Groups and users share this table. Rows 1 and 3 have parent 0 and are groups; the others
    // name their group in Parent_id.
    conn().Execute(
        "INSERT INTO secUsers (User_id, Parent_id, User_name, Features) VALUES (1, 0, 'Administrators', "
        "4095), "
        "(2, 1, 'Admin', 4095), (3, 0, 'Reception', 4095), (4, 3, 'Huda|1|TRUE', 4), (5, 3, 'Omar', 0)");
    // Features is a bit set for one screen: 1 is open and 4 is edit, so 5 gives both and 15 sets
    // all four bits. User_id may also hold a group's id, as in the last row.
    conn().Execute(
        "INSERT INTO secUsersList (User_id, Sec_ID, Sec_name, Features) VALUES (4, 1, 'Front_Desk', 1), "
        "(4, 2, 'Cust_Edit', 5), (3, 1, 'List_Clinic', 15)");
  }
};

TEST_P(StoredRights, RefusedWithoutAGrantAndGrantedThroughTheGroup) {
  TUniMainModule module("/tmp/core3-rights/", "127.0.0.1");
  EXPECT_FALSE(LogInStoredUser(conn(), 3, module));  // a group is no user
  EXPECT_FALSE(LogInStoredUser(conn(), 99, module));
  // A refused login must leave the module without a user, since any other id would count as logged
  // in.
  EXPECT_EQ(module.UserInfo.User_id, 0);

  ASSERT_TRUE(LogInStoredUser(conn(), 4, module));
  EXPECT_EQ(module.UserInfo.User_name, "Huda|1|TRUE");
  EXPECT_EQ(module.UserInfo.Parent_ID, 3);
  EXPECT_TRUE(module.UserInfo.secUser.CanAddUser);
  EXPECT_TRUE(CheckPermission(module, "Front_Desk", "Open"));
  EXPECT_FALSE(CheckPermission(module, "Front_Desk", "Edit"));
  EXPECT_TRUE(CheckPermission(module, "Cust_Edit", "Edit"));
  EXPECT_FALSE(CheckPermission(module, "List_Clinic", "Open"));  // the group's own rows are not the user's
  EXPECT_FALSE(CheckPermission(module, "Rep_402", "Open"));

  // The module still carries the previous user's rights, so this login has to replace them;
  // otherwise Front_Desk would stay open.
  ASSERT_TRUE(LogInStoredUser(conn(), 5, module));  // nothing stored
  EXPECT_TRUE(module.ScreenRights.empty());
  EXPECT_FALSE(CheckPermission(module, "Front_Desk", "Open"));

  ASSERT_TRUE(LogInStoredUser(conn(), 2, module));  // the administrators' group
  // User 2 has no row in secUsersList. The full list comes from the registry, repeated keys
  // included, which is why the sizes match exactly.
  EXPECT_EQ(module.ScreenRights.size(), ScreenRegistry().size());
  for (const char* key : {"Front_Desk", "Options_Edit", "Recalculatecustomerledger", "117"}) {
    for (const char* op : {"Open", "Add", "Edit", "Delete"}) EXPECT_TRUE(CheckPermission(module, key, op));
  }
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(StoredRights);

}  // namespace
}  // namespace core
