// The per-service discounts of one cash class and the dialog that gives one discount to many services,
// driven as a user drives them, once per engine.
#include "masterdata/discounts/list_normal_discount.h"

#include <gtest/gtest.h>

#include <string>

#include "masterdata/discounts/discount_class_rules.h"
#include "masterdata/discounts/list_normal_classes.h"
#include "masterdata/register_discounts.h"
#include "tests/support/list_screen_fixture.h"

namespace masterdatatest {
namespace {

// Classes 2 ("Staff") and 3 ("Family") with a discount row for every service; the discounts form is
// opened for class 2 from the class list's "Discount" button.
class ListNormalDiscountTest : public ListScreenTest {
 protected:
  void SetUp() override {
    ListScreenTest::SetUp();
    // A skip raised in the base SetUp returns only from that function, so it has to be asked for
    // here; otherwise the inserts below would still run for a test that is already skipped.
    if (IsSkipped()) return;
    masterdata::RegisterDiscountScreens();
    Exec(
        "Insert Into Classes (Class_id, Company_id, Name_a, Name_e) Values (2, 0, 'موظفون', 'Staff'), "
        "(3, 0, 'عائلات', 'Family')");
    // The classes must exist before their discount rows are made, so this follows the insert. An
    // ASSERT inside the lambda leaves only the lambda, but the fatal failure it records still
    // keeps googletest from running the test body.
    driver->run([] {
      auto& conn = core::UniMainModule()->Conn;
      ASSERT_TRUE(masterdata::FollowServices(conn, 2)) << conn.ErrorMessage;
      ASSERT_TRUE(masterdata::FollowServices(conn, 3)) << conn.ErrorMessage;
    });
  }
  // Goes the user's way, through the class list, so two forms are open afterwards: the list and
  // the discounts. Row 0 of the list is class 2, which the "Staff" caption confirms in the first
  // test.
  void OpenForStaff() {
    RunOpener(masterdata::OpenListNormalClasses);
    ASSERT_TRUE(driver->selectRow("G", 0));
    ASSERT_TRUE(driver->click("btnDiscount")) << driver->lastRejection();
  }
  masterdata::TListNormalDiscount& Form() { return driver->session().get<masterdata::TListNormalDiscount>(); }
  // Returns the count as text, so callers compare it with "1" or with another Count, and use
  // std::stoi where a number is needed. The condition goes into the SQL exactly as given.
  std::string Count(const std::string& where) {
    return Scalar("Select Count(*) From Classes_cost Where " + where);
  }
  // The discount column of a row as the grid shows it.
  std::string Cell(int row, int column) {
    return driver->prop("G2", "rows").at(static_cast<size_t>(row)).at(static_cast<size_t>(column)).asString();
  }
  int Rows() { return static_cast<int>(driver->prop("G2", "rows").size()); }
};

TEST_P(ListNormalDiscountTest, ShowsTheClassAndTheDiscountsOfTheCurrentGroup) {
  OpenForStaff();
  ASSERT_EQ(driver->formIds().size(), 2u);
  EXPECT_EQ(driver->formCaption(), "  Normal class discounts");
  EXPECT_EQ(driver->caption("Info"), "Staff");
  // The expected number is read from the table, so the test doesn't depend on how many services
  // the price list gives group 1.
  EXPECT_EQ(Rows(), std::stoi(Count("Class_id = 2 And Group_id = 1")));
  EXPECT_EQ(Cell(0, 0), "1");
  EXPECT_EQ(Cell(0, 1), Scalar("Select Name_e From Proc_b Where Proc_id = 1")) << "the service's name";
  EXPECT_EQ(static_cast<int>(driver->prop("G2", "columns").at(1).get("options").size()), Rows())
      << "the names of the rows shown only";

  ASSERT_TRUE(driver->selectRow("G1", 1));
  EXPECT_EQ(Rows(), std::stoi(Count("Class_id = 2 And Group_id = 2")));
  int group = 0, classId = 0;
  // Form and dataset are read inside driver->run; the values are copied to locals and checked
  // after it. They show that moving in G1 changes the group but leaves the form on class 2.
  driver->run([&] {
    group = Form().CurrentGroup();
    classId = static_cast<int>(Form().db2.FieldByName("Class_id").AsInteger());
  });
  EXPECT_EQ(group, 2);
  EXPECT_EQ(classId, 2);
}

TEST_P(ListNormalDiscountTest, ATypedDiscountIsKeptWithinZeroAndOneHundred) {
  OpenForStaff();
  struct Case {
    const char* typed;
    const char* stored;
  } cases[] = {{"120", "100"}, {"-5", "0"}, {"12.5", "12.5"}, {"100", "100"}, {"", "0"}};
  // The same cell is typed over in each round, so every case starts from the value the one before
  // it stored. "120" is cut to 100 and "-5" raised to 0 without a message, and an empty cell is
  // stored as 0, not Null, because a Null would not match "Pat_disc = 0".
  for (const auto& c : cases) {
    ASSERT_TRUE(driver->editCell("G2", 0, "Pat_disc", c.typed)) << driver->lastRejection();
    ASSERT_TRUE(driver->click("btn_Save_db2"));
    EXPECT_TRUE(driver->boxes().empty()) << c.typed << ": " << LastBox();
    EXPECT_EQ(Count("Class_id = 2 And Proc_id = 1 And Pat_disc = " + std::string(c.stored)), "1") << c.typed;
  }
  // Class 3 has a row for service 1 as well, so a save that matched on the service alone would
  // show up here.
  EXPECT_EQ(Count("Class_id = 3 And Pat_disc <> 0"), "0");
}

TEST_P(ListNormalDiscountTest, ADiscountTypedBeforeMovingToAnotherGroupIsSaved) {
  OpenForStaff();
  ASSERT_TRUE(driver->editCell("G2", 0, "Pat_disc", "30"));
  // No save button is clicked: choosing another group has to post the pending edit before G2 is
  // filled with that group's rows.
  ASSERT_TRUE(driver->selectRow("G1", 1));
  EXPECT_EQ(Count("Class_id = 2 And Proc_id = 1 And Pat_disc = 30"), "1");
  // Row 0 is now a service of group 2, since G2 was refilled. This edit is left for the closing of
  // the form to save.
  ASSERT_TRUE(driver->editCell("G2", 0, "Pat_disc", "40"));
  ASSERT_TRUE(driver->click("btnClose"));
  EXPECT_EQ(Count("Class_id = 2 And Group_id = 2 And Pat_disc = 40"), "1");
}

TEST_P(ListNormalDiscountTest, ChangingDiscountsNeedsTheEditRightOfTheClassList) {
  // The rights are those of the class list, not of the discounts form. Open, add and delete are
  // granted so that the missing edit right alone can explain the refusals below.
  LoginWithRights("List_Normal_Classes", {.open = true, .add = true, .edit = false, .del = true});
  OpenForStaff();
  // The driver accepts the typing and returns true; the refusal shows in the message box and in
  // the dataset, which is still in Browse state and so has nothing to save.
  EXPECT_TRUE(driver->editCell("G2", 0, "Pat_disc", "30"));
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
  lib::DataSetState state{};
  driver->run([&] { state = Form().db2.State(); });
  EXPECT_EQ(state, lib::DataSetState::Browse);
  ASSERT_TRUE(driver->click("btnDiscount"));
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
  EXPECT_EQ(driver->formIds().size(), 2u) << "no dialog";
  EXPECT_EQ(Count("Pat_disc <> 0"), "0");
}

TEST_P(ListNormalDiscountTest, TheDialogGivesOneDiscountToTheGroupOrToEveryService) {
  OpenForStaff();
  ASSERT_TRUE(driver->selectRow("G1", 1));  // group 2

  // Cancel changes nothing; a text that is not a number is refused and the dialog stays.
  ASSERT_TRUE(driver->click("btnDiscount"));
  ASSERT_TRUE(driver->type("xDiscount", "25"));
  ASSERT_TRUE(driver->click("btnCancel"));
  ASSERT_TRUE(driver->click("btnDiscount"));
  // The second character is the letter "o". The zero count below covers both attempts: the
  // cancelled 25 and this refused text.
  ASSERT_TRUE(driver->type("xDiscount", "2o"));
  ASSERT_TRUE(driver->click("btnOk"));
  EXPECT_EQ(LastBox(), "Please enter the discount as a number from 0 to 100.");
  // Three forms are open: the class list, the discounts and the dialog, which waits for a
  // corrected value.
  ASSERT_EQ(driver->formIds().size(), 3u);
  EXPECT_EQ(Count("Pat_disc <> 0"), "0");

  ASSERT_TRUE(driver->type("xDiscount", "20"));
  ASSERT_TRUE(driver->click("btnOk"));
  EXPECT_EQ(driver->formIds().size(), 2u);
  // The two counts together pin down the target. This one shows that each row of group 2 got 20;
  // the next has no class on its left side, so a change in class 3 or in another group would make
  // it too large.
  EXPECT_EQ(Count("Class_id = 2 And Pat_disc = 20"), Count("Class_id = 2 And Group_id = 2"));
  EXPECT_EQ(Count("Pat_disc <> 0"), Count("Class_id = 2 And Group_id = 2")) << "only this class's group";
  EXPECT_EQ(Cell(0, 2), "20") << "the group's rows are shown again";

  // Ticked: every service of the class; a percent above 100 is given as 100.
  ASSERT_TRUE(driver->click("btnDiscount"));
  ASSERT_TRUE(driver->type("xDiscount", "120"));
  ASSERT_TRUE(driver->check("xAllServices", true));
  ASSERT_TRUE(driver->click("btnOk"));
  // The rows of group 2 go from 20 to 100 too: the dialog overwrites discounts given earlier and
  // doesn't only fill those at 0.
  EXPECT_EQ(Count("Class_id = 2 And Pat_disc = 100"), Count("Class_id = 2"));
  EXPECT_EQ(Count("Class_id = 3 And Pat_disc <> 0"), "0") << "another class keeps its discounts";
}

TEST_P(ListNormalDiscountTest, NobodyLoggedInGetsNoForm) {
  LogOut();
  // The opener is called directly because no form is open from which a button could be clicked.
  driver->run([] { masterdata::OpenListNormalDiscount(2); });
  EXPECT_EQ(driver->formIds().size(), 0u);
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(ListNormalDiscountTest);

}  // namespace
}  // namespace masterdatatest
