// The class list of the cash discount classes, driven as a user drives it, once per engine.
#include "masterdata/discounts/list_normal_classes.h"

#include <gtest/gtest.h>

#include <string>

#include "core/named_commands.h"
#include "masterdata/register_discounts.h"
#include "tests/support/list_screen_fixture.h"

namespace masterdatatest {
namespace {

// Checks that saving, refusing and deleting classes keeps Classes and the per-service discount
// rows in Classes_cost in step. SetUp registers the screen and plants a company's class 7; the
// tests then open the form through its named command, act on it by clicks and cell edits, and
// compare the outcome with direct SQL counts. Statements run while the form is open change the
// tables behind its back, as another user would. Form, State and AddClass reach the form through
// the session, so the command must have opened it first.
class ListNormalClassesTest : public ListScreenTest {
 protected:
  void SetUp() override {
    ListScreenTest::SetUp();
    // A skip raised in the base SetUp only returns from that function, so this one has to stop by
    // itself before it touches the database.
    if (IsSkipped()) return;
    masterdata::RegisterDiscountScreens();
    // A class of an insurance company: kept in the same table, never shown here.
    Exec("Insert Into Classes (Class_id, Company_id, Name_a, Name_e) Values (7, 3, 'شركة', 'Company class')");
    // Kept as text because Scalar returns text, and taken before a test changes Proc_b: a class
    // with one discount row per service must match this count.
    services = Scalar("Select Count(*) From Proc_b");
  }
  // As the main form's "Normal classes" button calls it.
  void OpenByCommand() {
    driver->run([] { core::CallProc("ListNormalClasses"); });
  }
  // Looked up on every call, not stored. Callers use it inside driver->run, so that the form is
  // reached in its session's context.
  masterdata::TListNormalClasses& Form() { return driver->session().get<masterdata::TListNormalClasses>(); }
  std::string Count(const std::string& table, const std::string& where) {
    return Scalar("Select Count(*) From " + table + " Where " + where);
  }
  // Adds a class with the names given and saves it. The names go straight into the new record: the grid
  // shows a record being inserted only once it is saved.
  void AddClass(const std::string& arabic, const std::string& english) {
    ASSERT_TRUE(driver->click("btn_Add_db")) << driver->lastRejection();
    driver->run([&] {
      Form().db.FieldByName("Name_a").SetAsString(arabic);
      Form().db.FieldByName("Name_e").SetAsString(english);
    });
    ASSERT_TRUE(driver->click("btn_Save_db")) << driver->lastRejection();
  }
  // The state is copied out of the driver->run callback, so the test can compare it outside the
  // session.
  lib::DataSetState State() {
    lib::DataSetState s{};
    driver->run([&] { s = Form().db.State(); });
    return s;
  }
  std::string services;
};

TEST_P(ListNormalClassesTest, TheCommandChecksTheOpenRightAndListsTheCashClassesOnly) {
  LoginWithRights("List_Normal_Classes", {.open = false});
  OpenByCommand();
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
  EXPECT_EQ(driver->formIds().size(), 0u);

  // Added before the form opens, so the first load already finds it: of classes 2 and 7 only class
  // 2 has Company_id 0, hence one row.
  Exec("Insert Into Classes (Class_id, Company_id, Name_a, Name_e) Values (2, 0, 'موظفون', 'Staff')");
  LoginWithRights("List_Normal_Classes", {.open = true, .add = false, .edit = false, .del = false});
  OpenByCommand();
  ASSERT_EQ(driver->formIds().size(), 1u);
  EXPECT_EQ(driver->formCaption(), "  Normal classes");
  int rows = 0;
  driver->run([&] { rows = Form().db.RecordCount(); });
  EXPECT_EQ(rows, 1) << "the company's class stays out of the list";
  EXPECT_TRUE(driver->visible("btnRefresh"));
  EXPECT_TRUE(driver->visible("btnDiscount"));
}

TEST_P(ListNormalClassesTest, SavingAClassGivesItADiscountForEveryServiceAndKeepsThemInStep) {
  OpenByCommand();
  AddClass("", "Staff");
  EXPECT_TRUE(driver->boxes().empty()) << LastBox();
  EXPECT_EQ(Scalar("Select Name_a || '/' || Name_e || '/' || Company_id From Classes Where Class_id = 8"),
            "Staff/Staff/0")
      << "the next number after the company's class 7, the Arabic name taken from the English one";
  EXPECT_EQ(Count("Classes_cost", "Class_id = 8"), services);
  // New discount rows start at 0, which lets the 15 set below show whether a later save rewrites
  // them.
  EXPECT_EQ(Count("Classes_cost", "Class_id = 8 And Pat_disc <> 0"), "0");
  int current = 0;
  driver->run([&] { current = static_cast<int>(Form().db.FieldByName("Class_id").AsInteger()); });
  EXPECT_EQ(current, 8) << "the list is reloaded on the saved class";

  // Saved again after a service was added and one removed: the new one gets its row, the gone one loses
  // its rows, and the discounts given meanwhile stay.
  Exec("Update Classes_cost Set Pat_disc = 15 Where Class_id = 8 And Proc_id = 2");
  Exec(
      "Insert Into Proc_b (Proc_id, Group_id, Name_a, Name_e, Cost) Values (900, 2, 'خدمة', 'New service', "
      "40)");
  // One service added and one removed leave the total equal to services, so the count alone proves
  // little; the checks on services 900 and 3 show that the right rows changed.
  Exec("Delete From Proc_b Where Proc_id = 3");
  // The edit gives the second save a changed record to post. Row 0 is class 8, since company class
  // 7 is not listed.
  ASSERT_TRUE(driver->editCell("G", 0, "Name_a", "موظفون"));
  ASSERT_TRUE(driver->click("btn_Save_db"));
  EXPECT_EQ(Count("Classes_cost", "Class_id = 8"), services);
  EXPECT_EQ(Count("Classes_cost", "Class_id = 8 And Proc_id = 900"), "1");
  EXPECT_EQ(Count("Classes_cost", "Proc_id = 3"), "0");
  EXPECT_EQ(Count("Classes_cost", "Class_id = 8 And Proc_id = 2 And Pat_disc = 15"), "1");
}

TEST_P(ListNormalClassesTest, AClassWithoutNamesIsRefusedAndStaysBeingTyped) {
  OpenByCommand();
  // AddClass still passes here, because the Save click itself is accepted; the refusal shows only
  // in the message box and the state.
  AddClass("", "");
  EXPECT_EQ(LastBox(), "Please enter Arabic or English name.");
  EXPECT_EQ(State(), lib::DataSetState::Insert);
  EXPECT_EQ(Count("Classes", "Company_id = 0"), "0");
  // Count needs a condition, so an always-true one counts the whole table.
  EXPECT_EQ(Count("Classes_cost", "1 = 1"), "0");
}

TEST_P(ListNormalClassesTest, ASaveWhoseDiscountRowsFailWritesNothing) {
  OpenByCommand();
  // Dropped only after the form is open, so the failure comes from the save. The class row must
  // not outlive the failed discount rows, which the final count of 0 checks.
  Exec("Drop Table Classes_cost");
  AddClass("", "Staff");
  EXPECT_NE(LastBox(), "");
  EXPECT_EQ(State(), lib::DataSetState::Insert) << "the typed class is kept for another try";
  EXPECT_EQ(Count("Classes", "Company_id = 0"), "0");
}

TEST_P(ListNormalClassesTest, DeletingAClassTakesItsDiscountsAndAClassInUseStays) {
  OpenByCommand();
  AddClass("", "Staff");
  // Numbering continues from the company's class 7, so Staff becomes 8 in row 0 and Family 9 in
  // row 1.
  AddClass("", "Family");
  // Inserted before row 0 is selected, so the selection finds class 8 in use and the Delete button
  // is off.
  Exec(
      "Insert Into Customers (Cust_id, File_type, File_id, Cust_name, Class_id) Values (1, 1, 1, 'Layla', "
      "8)");
  ASSERT_TRUE(driver->selectRow("G", 0));
  EXPECT_FALSE(driver->enabled("btn_Del_db")) << "class 8 is given to a patient file";
  ASSERT_TRUE(driver->selectRow("G", 1));
  EXPECT_TRUE(driver->enabled("btn_Del_db"));

  // Given to a patient between the question and the answer: refused, with every row kept.
  ASSERT_TRUE(driver->click("btn_Del_db"));
  Exec(
      "Insert Into Customers (Cust_id, File_type, File_id, Cust_name, Class_id) Values (2, 1, 2, 'Omar', 9)");
  ASSERT_TRUE(driver->answer(web::mrYes));
  EXPECT_EQ(LastBox(), "Can't delete this record because it is already deployed.");
  // A refused delete must leave the discounts too, not just the class row.
  EXPECT_EQ(Count("Classes_cost", "Class_id = 9"), services);

  Exec("Delete From Customers Where Cust_id = 2");
  // The patient was removed by direct SQL, so moving off class 9 and back lets the screen look at
  // the row afresh before Delete is clicked.
  ASSERT_TRUE(driver->selectRow("G", 0));
  ASSERT_TRUE(driver->selectRow("G", 1));
  ASSERT_TRUE(driver->click("btn_Del_db"));
  ASSERT_TRUE(driver->answer(web::mrYes));
  EXPECT_TRUE(driver->boxes().empty()) << LastBox();
  EXPECT_EQ(Count("Classes", "Class_id = 9"), "0");
  EXPECT_EQ(Count("Classes_cost", "Class_id = 9"), "0");
  EXPECT_EQ(Count("Classes_cost", "Class_id = 8"), services) << "the other class keeps its discounts";
}

// Add and edit are judged separately: with only the edit right, Add leaves the dataset in Browse
// while a change to an existing class is still saved.
TEST_P(ListNormalClassesTest, ChangesFollowTheRightsOfTheClassList) {
  Exec("Insert Into Classes (Class_id, Company_id, Name_a, Name_e) Values (2, 0, 'موظفون', 'Staff')");
  LoginWithRights("List_Normal_Classes", {.open = true, .add = false, .edit = true, .del = false});
  OpenByCommand();
  ASSERT_TRUE(driver->click("btn_Add_db"));
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
  EXPECT_EQ(State(), lib::DataSetState::Browse);
  ASSERT_TRUE(driver->editCell("G", 0, "Name_e", "Staff members"));
  ASSERT_TRUE(driver->click("btn_Save_db"));
  EXPECT_EQ(Scalar("Select Name_e From Classes Where Class_id = 2"), "Staff members");
}

TEST_P(ListNormalClassesTest, RefreshAndDiscountSaveAClassBeingTypedFirst) {
  OpenByCommand();
  ASSERT_TRUE(driver->click("btn_Add_db"));
  driver->run([&] { Form().db.FieldByName("Name_e").SetAsString("Staff"); });
  // Arrives while the new class is still unsaved. The number is taken at the save, so it is 20 + 1
  // = 21; fixed at the Add click it would have been 7 + 1 = 8.
  Exec("Insert Into Classes (Class_id, Company_id, Name_a, Name_e) Values (20, 0, 'عائلات', 'Family')");
  ASSERT_TRUE(driver->click("btnRefresh"));
  int rows = 0, current = 0;
  driver->run([&] {
    rows = Form().db.RecordCount();
    current = static_cast<int>(Form().db.FieldByName("Class_id").AsInteger());
  });
  // Classes 20 and 21 are listed; company class 7 stays out.
  EXPECT_EQ(rows, 2) << "the class another user added is shown";
  EXPECT_EQ(current, 21) << "the typed class was saved (after the other user's 20) and stays the current one";
  EXPECT_EQ(Count("Classes_cost", "Class_id = 21"), services);

  // Same rule for the discount button: the pending class is saved first, as 21 + 1 = 22, so its
  // discount rows exist when the second form opens with the class name in its caption.
  ASSERT_TRUE(driver->click("btn_Add_db"));
  driver->run([&] { Form().db.FieldByName("Name_e").SetAsString("Retired"); });
  ASSERT_TRUE(driver->click("btnDiscount"));
  EXPECT_TRUE(driver->boxes().empty()) << LastBox();
  EXPECT_EQ(Count("Classes_cost", "Class_id = 22"), services);
  ASSERT_EQ(driver->formIds().size(), 2u);
  EXPECT_EQ(driver->caption("Info"), "Retired");
}

// TEST_P bodies run only through an instantiation, so this line is what makes the tests above
// execute.
SORVALDI_INSTANTIATE_BOTH_ENGINES(ListNormalClassesTest);

}  // namespace
}  // namespace masterdatatest
