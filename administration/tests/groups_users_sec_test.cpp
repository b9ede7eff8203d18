/*
 * Drives the groups-and-users tree and the user and group detail screens through a test driver,
 * the way a browser would, and checks what they show and store. A test first sets the viewer's
 * rights, then opens a screen, sends clicks and typed text, and reads the result from message
 * boxes or from the database. Code that touches session objects runs inside driver->run, while
 * clicks and typing go straight to the driver. The tests share the fixture's sample rows, so the
 * ids and row counts they expect depend on that data.
 */
#include "administration/groups_users_sec.h"

#include <gtest/gtest.h>

#include <string>

#include "administration/group_details.h"
#include "administration/user_details.h"
#include "core/screen_registry.h"
#include "core/screen_rights.h"
#include "core/uni_main_module.h"
#include "platform/web/button.h"
#include "platform/web/test_driver.h"
#include "platform/web/tree_view.h"
#include "tests/support/user_screens_fixture.h"

namespace {

// The logged-in viewer is a member of the administrators' group (so every screen opens) whose six
// group-level rights are set one by one: each action of the tree must follow its own right only.
class GroupsUsersTest : public admintest::UserScreensTest {
 protected:
  // Clears the whole user record before unpacking, so a right from an earlier call in the same
  // session cannot linger. features is a bit set: 63 (1+2+4+8+16+32) grants all six rights.
  void LogInAs(int userId, int features) {
    driver->run([&] {
      core::TUniMainModule* m = core::UniMainModule();
      m->UserInfo = {};
      m->UserInfo.User_id = userId;
      m->UserInfo.Parent_ID = 1;
      m->UserInfo.User_name = "viewer";
      core::UnpackUserRights(features, m->UserInfo);
    });
  }
  void OpenTree() {
    driver->run([] { admin::OpenGroupsUsersSec(); });
  }
  // Closes whatever the action opened, answering its boxes.
  void CleanUp() {
    LastBox();
    while (driver->formIds().size() > 1) driver->closeTopForm();
  }
};

TEST_F(GroupsUsersTest, EachActionNeedsItsOwnRight) {
  const std::string refused = "You don't have permission to do this task";
  const std::string noEdit = "You have no premission to do this task";
  struct Action {
    const char* button;
    const char* node;  // what is selected first
    int right;         // the Features bit it needs
    std::string refusal;
  } actions[] = {
      {"btnAddGroup", "1", 1, refused}, {"btnDelete", "10", 2, refused}, {"btnAddUser", "10", 4, refused},
      {"btnDelete", "12", 8, refused},  {"btnEdit", "12", 16, noEdit},   {"btnLog", "12", 32, refused},
  };
  for (const auto& a : actions) {
    // Walks the single bits 1, 2, 4, 8, 16 and 32, so the viewer holds exactly one right at a
    // time. btnDelete appears twice in the table because the right it needs follows the selected
    // node: 2 for group 10, 8 for user 12.
    for (int bit = 1; bit <= 32; bit <<= 1) {
      LogInAs(2, bit);
      OpenTree();
      driver->selectNode("Tree", a.node);
      // The buttons' visibility is a convenience; the handler decides. A hidden button cannot be clicked
      // by the browser, so the event is sent as a stale page would send it.
      driver->run([&] {
        auto& f = driver->session().get<admin::TGroupsUsersSec>();
        for (auto* b : {f.btnAddGroup, f.btnAddUser, f.btnLog}) b->setVisible(true);
      });
      ASSERT_TRUE(driver->click(a.button)) << driver->lastRejection();
      // An allowed action may open a form and no box. back() on an empty list would be undefined,
      // so that case becomes an empty text, which matches neither refusal.
      std::string box = driver->boxes().empty() ? "" : driver->boxes().back().text;
      bool wasRefused = box == a.refusal;
      // Checks both directions: btnEdit must be refused with its own message for the five other
      // bits and must not be for 16. Any other box, such as a delete question, counts as allowed.
      EXPECT_EQ(wasRefused, bit != a.right)
          << a.button << " on " << a.node << " with right " << bit << ": " << box;
      // Boxes and forms left by this round would otherwise be there in the next one, where the
      // last box decides the result.
      CleanUp();
    }
  }
  // Dump ends each value with a bar and each row with a newline, so a single count of eight reads
  // "8|\n".
  EXPECT_EQ(Dump("SELECT COUNT(*) FROM secUsers"), "8|\n") << "nothing was deleted: every question was left";
}

TEST_F(GroupsUsersTest, DeletingAUserTakesItsRightsAlong) {
  LogInAs(2, 63);
  OpenTree();
  driver->selectNode("Tree", "11");
  driver->click("btnDelete");
  // Stops the test here if no question was asked, since the answer below needs a box to go to.
  ASSERT_EQ(driver->boxes().size(), 1u);
  driver->answer(web::mrYes);
  EXPECT_EQ(Dump("SELECT COUNT(*) FROM secUsers WHERE User_id = 11"), "0|\n");
  EXPECT_EQ(Dump("SELECT COUNT(*) FROM secUsersList WHERE User_id = 11"), "0|\n");
  // Group 10 still has a member after user 11 is gone, so deleting it is turned down with a
  // message instead of a question.
  driver->selectNode("Tree", "10");
  driver->click("btnDelete");
  EXPECT_EQ(LastBox(), "This Group contain groups or users");
}

TEST_F(GroupsUsersTest, RightsGridRoundTrip) {
  LogInAs(2, 63);
  driver->run([] {
    auto& conn = core::UniMainModule()->Conn;
    ASSERT_TRUE(
        conn.Exec("INSERT INTO Doctors (Doctor_id, Name_a, Name_e, Is_active) VALUES (7, 'د', 'Dr Old', 0)"));
    // The user is tied to an inactive doctor, so the comparison after saving would catch a save
    // that drops such a link.
    ASSERT_TRUE(conn.Exec("UPDATE secUsers SET Doctor_id = 7, Phone = NULL WHERE User_id = 11"));
  });
  // SELECT * takes in the stored password hash too, so saving with the password box left blank
  // must keep it. Ordering by Sec_ID keeps the two texts comparable.
  const std::string before = Dump("SELECT * FROM secUsers WHERE User_id = 11") +
                             Dump("SELECT * FROM secUsersList WHERE User_id = 11 ORDER BY Sec_ID");
  driver->run([] { admin::OpenUserDetails(11, 10, 0); });
  // The stored hash must not reach the browser: the box starts empty and the response holds no
  // hash prefix.
  EXPECT_EQ(driver->text("xUser_pass"), "");
  EXPECT_EQ(driver->text("xUser_name"), "Huda");
  EXPECT_EQ(driver->lastResponse().dump().find("$argon2id$"), std::string::npos);

  // The grid shows every registered screen once, with exactly the stored rights.
  web::MemoryGridSource* grid = nullptr;
  // The pointer leads into the open form's own grid, so it is used only before that form is saved.
  driver->run([&] { grid = &driver->session().get<admin::TUserDetails>().dbScrPerm; });
  // -1 stands for not found; the assertions after the loop stop the test before it could be used
  // as a row index.
  int frontDesk = -1, custNew = -1, ticked = 0;
  for (int r = 0; r < grid->rowCount(); ++r) {
    const auto& row = grid->row(r);
    if (row[0] == "Front_Desk") frontDesk = r;
    if (row[0] == "Cust_New") custNew = r;
    // Cells 3 to 6 hold the rights, and each comparison adds 1 when the cell is ticked.
    for (int f = 3; f < 7; ++f) ticked += row[f] == "1";
  }
  ASSERT_GE(frontDesk, 0);
  ASSERT_GE(custNew, 0);
  // Front_Desk is stored as 1, one tick, and Cust_New as 3 (1+2), two ticks: three in all.
  EXPECT_EQ(ticked, 3) << "Front_Desk open, Cust_New open and add";
  EXPECT_EQ(grid->row(custNew)[4], "1");

  driver->click("btnSave");
  EXPECT_TRUE(driver->boxes().empty()) << LastBox();
  const std::string after = Dump("SELECT * FROM secUsers WHERE User_id = 11") +
                            Dump("SELECT * FROM secUsersList WHERE User_id = 11 ORDER BY Sec_ID");
  EXPECT_EQ(after, before) << "saving an unchanged user changes nothing";

  // A right given on the grid is stored; the password is still the old one.
  driver->run([] { admin::OpenUserDetails(11, 10, 0); });
  // Uses the row number found on the earlier form, which relies on the reopened grid listing the
  // screens in the same order.
  ASSERT_TRUE(driver->editCell("G", frontDesk, "CanEdit", "1")) << driver->lastRejection();
  driver->click("btnSave");
  // The edit right is worth 4, so Front_Desk goes from 1 to 5 while Cust_New keeps its 3.
  EXPECT_EQ(Dump("SELECT Sec_name, Features FROM secUsersList WHERE User_id = 11 ORDER BY Sec_ID"),
            "Front_Desk|5|\nCust_New|3|\n");
  // rfind with position 0 can match only at the very start, so 0 means the text begins with the
  // prefix.
  EXPECT_EQ(Dump("SELECT User_pass FROM secUsers WHERE User_id = 11").rfind("$argon2id$", 0), 0u);
}

TEST_F(GroupsUsersTest, GroupRightsGoToEveryMember) {
  LogInAs(2, 63);
  driver->run([] { admin::OpenGroupDetailsWithCallback({}, 10); });
  EXPECT_EQ(driver->text("xUser_name"), "Cashiers");
  // Both refused names leave the form open, so the same form takes the next one. A lone space
  // counts as no name.
  driver->type("xUser_name", "administrators");
  driver->click("btnSave");
  EXPECT_EQ(LastBox(), "Group name already Exist");
  driver->type("xUser_name", " ");
  driver->click("btnSave");
  EXPECT_EQ(LastBox(), "Invalid group name");
  driver->type("xUser_name", "Cashiers");
  driver->check("GGAdd", true);
  driver->check("GGDelete", true);
  driver->check("GAddUser", true);
  driver->check("GDeleteUser", false);
  driver->check("GEditPerm", true);
  driver->check("GViewUserLog", true);
  driver->click("btnSave");
  EXPECT_TRUE(driver->boxes().empty()) << LastBox();
  // Every right but deleting users gives 63 - 8 = 55, stored on the group and copied to users 11
  // and 12.
  EXPECT_EQ(Dump("SELECT User_id, Features FROM secUsers WHERE User_id >= 10 ORDER BY User_id"),
            "10|55|\n11|55|\n12|55|\n");
}

// A group named in both languages (as the first group of a new database is) shows each session its own
// words, in the tree and on its users' details.
TEST_F(GroupsUsersTest, AGroupNamedInBothLanguagesShowsEachSessionItsOwn) {
  driver->run([] {
    core::UniMainModule()->Conn.Exec(
        "UPDATE secUsers SET User_name = 'Cashiers أمناء الصندوق' WHERE User_id = 10");
  });
  LogInAs(2, 63);
  OpenTree();
  web::Text caption;
  driver->run([&] {
    for (const auto& node : driver->session().find<admin::TGroupsUsersSec>()->Tree->nodes())
      if (node.id == "10") caption = node.caption;
  });
  // The id is put before each language's part of the name, not once before the whole stored name.
  EXPECT_EQ(caption, (web::Text{.en = "10:Cashiers", .ar = "10:أمناء الصندوق"}));
  driver->run([] { admin::OpenUserDetails(11, 10, 0); });
  EXPECT_EQ(driver->caption("lbgroupName"), "Cashiers");
}

TEST_F(GroupsUsersTest, ANewGroupStartsWithEveryRight) {
  LogInAs(2, 63);
  // Id 0 opens the form for a new group, where the call with 10 opened an existing one.
  driver->run([] { admin::OpenGroupDetailsWithCallback({}, 0); });
  for (const char* box : {"GGAdd", "GGDelete", "GAddUser", "GDeleteUser", "GEditPerm", "GViewUserLog"})
    EXPECT_TRUE(driver->prop(box, "checked").asBool()) << box;
  driver->type("xUser_name", "Nurses");
  driver->check("GGAdd", false);
  driver->check("GDeleteUser", false);
  driver->click("btnSave");
  // Without 1 and 8 the rights come to 63 - 9 = 54. The new id follows 12, the highest in use, and
  // parent 0 marks a group.
  EXPECT_EQ(Dump("SELECT User_id, Parent_id, Features FROM secUsers WHERE User_name = 'Nurses'"),
            "13|0|54|\n");
}

TEST_F(GroupsUsersTest, NewUserNeedsMatchingPasswordsAndAFreeName) {
  LogInAs(2, 63);
  // Id 0 means a new user, here in group 10. Each save below has one thing wrong, so each message
  // is tied to its cause: no password, two different ones, then a taken name with matching
  // passwords.
  driver->run([] { admin::OpenUserDetails(0, 10, 4); });
  driver->type("xUser_name", "Nadia");
  driver->click("btnSave");
  EXPECT_EQ(LastBox(), "Password is empty");
  driver->type("xUser_pass", "Nadia pass 7");
  driver->type("xpass", "Nadia pass 8");
  driver->click("btnSave");
  EXPECT_EQ(LastBox(), "Password not the same");
  driver->type("xUser_name", "ALI");
  driver->type("xUser_pass", "Nadia pass 7");
  driver->type("xpass", "Nadia pass 7");
  driver->click("btnSave");
  EXPECT_EQ(LastBox(), "User name already exist");
  driver->type("xUser_name", "Nadia");
  driver->type("xUser_pass", "Nadia pass 7");
  driver->type("xpass", "Nadia pass 7");
  driver->click("btnSave");
  EXPECT_TRUE(driver->boxes().empty()) << LastBox();
  EXPECT_EQ(Dump("SELECT User_id, Parent_id, Features FROM secUsers WHERE User_name = 'Nadia'"),
            "13|10|4|\n");
}

}  // namespace
