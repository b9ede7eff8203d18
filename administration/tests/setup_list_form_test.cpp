/*
 * Checks the filling of the setup list tables directly on a database, on both engines, and then
 * the editor for those lists through a driven web session. The session tests follow one path: log
 * in, open the form, select a list in the left grid, click or edit, then compare the item
 * dataset's state, the message boxes and the stored rows. Logging in comes before opening because
 * the open right decides whether the form appears. Code that touches the form or the session's
 * module goes through driver->run, and the helpers of the fixture wrap this.
 */
#include "administration/setup_list_form.h"

#include <gtest/gtest.h>

#include "administration/register_setup_list.h"
#include "administration/setup_list_seeds.h"
#include "core/screen_rights.h"
#include "core/service_openers.h"
#include "core/uni_main_module.h"
#include "platform/web/db_grid.h"
#include "platform/web/test_driver.h"
#include "tests/support/clinic_database_test.h"
#include "tests/support/user_screens_fixture.h"

namespace {

// ---- the seeds, on both engines ----

class SetupListSeeds : public admintest::ClinicDatabaseTest {
 protected:
  int64_t Count(const char* table) { return Conn.DCount(table, ""); }
};

// Seeding is decided table by table, on whether the table has rows. LNational is therefore emptied
// first to be filled, and Clock_Types gets one row so that it is passed over.
TEST_P(SetupListSeeds, EmptyTablesAreFilledOnceAndFilledTablesLeftAlone) {
  ASSERT_TRUE(Conn.Exec("Delete From LNational"));
  ASSERT_TRUE(Conn.Exec("Insert Into Clock_Types (Type_ID, Type_Name) Values (42, 'Own make')"));
  auto result = admin::SeedSetupLists(Conn);
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_EQ(Count("Clock_Types"), 1) << "a table with rows is not seeded";
  EXPECT_EQ(Count("List_Names"), 7);
  EXPECT_EQ(Count("Lists"), 18);
  EXPECT_EQ(Count("LNational"), 184);
  EXPECT_EQ(Conn.DLookup("LNational", "Name_e", "Item_id=966").AsText(), "Saudi Arabia");
  EXPECT_EQ(Conn.DLookup("LNational", "Name_a", "Item_id=20").AsText(), "مصر");
  // One of the seven seeded lists is a system list, which is why the editor further down shows
  // six.
  EXPECT_EQ(Conn.DCount("List_Names", "Is_system<>0"), 1);
  // The leading blank belongs to the stored text, and the comparison is exact.
  EXPECT_EQ(Conn.DLookup("Lists", "Name_e", "List_Id=6 And Item_Id=2").AsText(), " Feb");

  // List 8 holds four of the 18 items, so 14 remain. Since the table still has rows, the next run
  // does not bring back what a user deleted.
  ASSERT_TRUE(Conn.Exec("Delete From Lists Where List_Id=8"));
  EXPECT_TRUE(admin::SeedSetupLists(Conn).ok);
  EXPECT_EQ(Count("Lists"), 14) << "a second run adds nothing to a table that has rows";
}

// Shows that a table's rows are stored together or not at all, and that one failing table does not
// stop the rest.
TEST_P(SetupListSeeds, AFailingSeedLeavesItsTableEmptyAndTheOthersAreSeeded) {
  // A time-clock table that refuses the fifth make: none of the makes may stay behind.
  ASSERT_TRUE(Conn.Exec("Drop Table Clock_Types"));
  // The check accepts numbers 1 to 4 and refuses 5. A count of 0 afterwards proves that the rows
  // already inserted were undone, since leftovers would make the next run take the table for
  // filled.
  ASSERT_TRUE(
      Conn.Exec("Create Table Clock_Types (Type_ID smallint Primary Key Check (Type_ID < 5), "
                "Type_Name varchar(50))"));
  auto result = admin::SeedSetupLists(Conn);
  EXPECT_FALSE(result.ok);
  // The error has to name the table, because the other tables are seeded in the same call.
  EXPECT_NE(result.error.find("Clock_Types"), std::string::npos) << result.error;
  EXPECT_EQ(Count("Clock_Types"), 0);
  EXPECT_EQ(Count("List_Names"), 7);

  // A database without the table: passed over without a word.
  ASSERT_TRUE(Conn.Exec("Drop Table Clock_Types"));
  // Lists was filled by the run above. Emptying it gives the second run work to do, so that 18
  // rows show the missing table did not end the seeding.
  ASSERT_TRUE(Conn.Exec("Delete From Lists"));
  result = admin::SeedSetupLists(Conn);
  EXPECT_TRUE(result.ok) << result.error;
  EXPECT_EQ(Count("Lists"), 18);
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(SetupListSeeds);

// ---- the editor in a session ----

class SetupListForm : public admintest::UserScreensTest {
 protected:
  // The base class goes first because it prepares the session. Registering the screen is what
  // gives core::OpenSetupList, called by Open(), something to run.
  void SetUp() override {
    UserScreensTest::SetUp();
    admin::RegisterSetupListScreen();
  }
  // Undoes SetUp in reverse order, so the opener is withdrawn while the base fixture still stands.
  void TearDown() override {
    core::Withdraw(core::OpenSetupList);
    UserScreensTest::TearDown();
  }
  // Layla is an administrator; Ali a cashier holding exactly the given rights on the editor.
  void LogInAdministrator() {
    // The rights list is cleared, so whatever this user may do comes from the administrators group
    // alone.
    driver->run([] {
      auto* m = core::UniMainModule();
      m->UserInfo = {};
      m->UserInfo.User_id = 2;
      m->UserInfo.Parent_ID = core::kAdministratorsGroupId;
      m->ScreenRights.clear();
    });
  }
  // The four flags fill the single rights entry in the order open, add, edit, delete. The user
  // record is reset first, so that nothing is left of an earlier login in the same test.
  void LogInCashier(bool open, bool add, bool edit, bool del) {
    driver->run([&] {
      auto* m = core::UniMainModule();
      m->UserInfo = {};
      m->UserInfo.User_id = 12;
      m->UserInfo.Parent_ID = 10;
      m->ScreenRights = {{"Setup_list_Form", "", "", open, add, edit, del}};
    });
  }
  // Only inside driver->run.
  admin::TSetupList* Form() { return driver->session().find<admin::TSetupList>(); }
  // Opens through the same entry point as the program and reports whether the form is on screen.
  // Form() gives null when the opening was refused, hence the test before Showing().
  bool Open() {
    driver->run([] { core::OpenSetupList(); });
    bool shown = false;
    driver->run([&] { shown = Form() && Form()->Showing(); });
    return shown;
  }
  // Selects the list of that number in the left grid.
  void SelectList(int listId) {
    // Dataset rows count from 1 and grid rows from 0, so record r is grid row r - 1: list 6, the
    // third one shown, is row 2. The value -1 means the list was not found. A failed ASSERT here
    // leaves this helper but not the calling test.
    int row = -1;
    driver->run([&] {
      auto& db = Form()->DB;
      for (int r = 1; r <= db.RecordCount(); ++r)
        if (db.Row(r).Value("List_Id").AsInt() == listId) row = r - 1;
    });
    ASSERT_GE(row, 0) << listId;
    ASSERT_TRUE(driver->selectRow("G", row)) << driver->lastRejection();
  }
  // Reads the item dataset's current record, which can be a row not yet saved.
  std::string Field(const char* name) {
    std::string v;
    driver->run([&] { v = Form()->DB2.FieldByName(name).AsString(); });
    return v;
  }
  lib::DataSetState ItemState() {
    lib::DataSetState s{};
    driver->run([&] { s = Form()->DB2.State(); });
    return s;
  }
  // Gives one digit per button in the order add, delete, save, cancel. "1100" is the state with
  // nothing pending and "0011" the state with an unsaved item.
  std::string Buttons() {
    std::string s;
    for (const char* b : {"btnAdd", "btnDel", "btnSave", "btnCancel"}) s += driver->enabled(b) ? "1" : "0";
    return s;
  }
};

// Opening the form seeds the empty tables, hides the system list and loads the items of the first
// list without a click.
TEST_F(SetupListForm, OpeningSeedsAndShowsTheListsThatAreNotSystemLists) {
  LogInAdministrator();
  ASSERT_TRUE(Open());
  EXPECT_EQ(Dump("SELECT Count(*) FROM List_Names"), "7|\n");
  std::string shown;
  driver->run([&] {
    Form()->DB.ForEachRow([&](const lib::DataSetRow& r) { shown += r.Value("List_Id").AsText() + " "; });
  });
  EXPECT_EQ(shown, "1 2 6 8 9 10 ");
  int itemsOf = 0;
  // The first parameter of the item query is the list number. It is read only while the dataset is
  // open, and 0 stands for no items loaded.
  driver->run(
      [&] { itemsOf = Form()->DB2.Active() ? static_cast<int>(Form()->DB2.Parameters.at(0).AsInt()) : 0; });
  EXPECT_EQ(itemsOf, 1) << "the first list's items are loaded";
  EXPECT_EQ(Buttons(), "1100");
}

// A cashier with the other three rights but not the open right gets no form and no message. The
// second login holds the open right alone, which is enough to see the form.
TEST_F(SetupListForm, OpeningNeedsTheOpenRightAndRefusesSilently) {
  LogInCashier(false, true, true, true);
  EXPECT_FALSE(Open());
  EXPECT_TRUE(driver->boxes().empty());
  LogInCashier(true, false, false, false);
  EXPECT_TRUE(Open());
}

TEST_F(SetupListForm, AddedItemsTakeTheNextNumberOfTheirListAndOneNameServesForBoth) {
  LogInAdministrator();
  ASSERT_TRUE(Open());
  SelectList(6);  // the months, items 1 to 12
  ASSERT_TRUE(driver->click("btnAdd"));
  EXPECT_EQ(ItemState(), lib::DataSetState::Insert);
  // The twelve months take 1 to 12, so the new item is offered 13.
  EXPECT_EQ(Field("Item_Id"), "13");
  EXPECT_EQ(Buttons(), "0011");

  // Both names blank: refused, and the row stays for the user to complete.
  ASSERT_TRUE(driver->click("btnSave"));
  EXPECT_EQ(LastBox(), " Lis name  required");
  EXPECT_EQ(ItemState(), lib::DataSetState::Insert);

  // Only one of the two names is filled in. The saved row below carries it in both columns.
  driver->run([&] { Form()->DB2.FieldByName("Name_e").SetAsString("Nurse"); });
  ASSERT_TRUE(driver->click("btnSave"));
  EXPECT_TRUE(driver->boxes().empty()) << LastBox();
  EXPECT_EQ(Dump("SELECT Item_Id, Name_a, Name_e FROM Lists WHERE List_Id=6 AND Item_Id=13"),
            "13|Nurse|Nurse|\n");
  EXPECT_EQ(Buttons(), "1100");

  // Another session took 14 meanwhile: the number is taken again when the item is saved.
  ASSERT_TRUE(driver->click("btnAdd"));
  // The row goes in through the connection, past the form's dataset, so the form still holds the
  // 14 it took when the item was added.
  driver->run([] {
    ASSERT_TRUE(
        core::UniMainModule()->Conn.Exec("INSERT INTO Lists (List_Id, Item_Id, Name_a, Name_e) "
                                         "VALUES (6, 14, 'x', 'x')"));
  });
  driver->run([&] { Form()->DB2.FieldByName("Name_a").SetAsString("ممرض"); });
  ASSERT_TRUE(driver->click("btnSave"));
  EXPECT_TRUE(driver->boxes().empty()) << LastBox();
  // This time Name_a was given and Name_e is copied from it, the opposite direction to the first
  // item.
  EXPECT_EQ(Dump("SELECT Name_e FROM Lists WHERE List_Id=6 AND Item_Id=15"), "ممرض|\n");
}

// Selecting another list first tries to save the unsaved item. If that fails, the item dataset
// must stay on the old list, or the user's input would be lost.
TEST_F(SetupListForm, MovingToAnotherListSavesThePendingItemOrStaysPut) {
  LogInAdministrator();
  ASSERT_TRUE(Open());
  SelectList(8);
  ASSERT_TRUE(driver->click("btnAdd"));
  SelectList(9);  // a blank item cannot be saved: the move is refused and the item stays
  EXPECT_EQ(LastBox(), " Lis name  required");
  EXPECT_EQ(ItemState(), lib::DataSetState::Insert);
  EXPECT_EQ(Field("List_Id"), "8");
  driver->run([&] { Form()->DB2.FieldByName("Name_e").SetAsString("Buddhist"); });
  SelectList(9);
  // List 8 has four seeded items, so the one saved by the move is number 5 and belongs to the list
  // that was left.
  EXPECT_EQ(Dump("SELECT Item_Id FROM Lists WHERE List_Id=8 AND Name_e='Buddhist'"), "5|\n");
}

TEST_F(SetupListForm, ChangesFollowTheRights) {
  // The first three flags are the rights given, the last three the actions expected to work.
  // Adding and editing both need the add and edit rights together, while deleting needs its own
  // right alone.
  struct Case {
    const char* what;
    bool add, edit, del;
    bool canAdd, canEdit, canDelete;
  } cases[] = {
      {"every right", true, true, true, true, true, true},
      {"edit without add edits nothing", false, true, false, false, false, false},
      {"add without edit adds nothing", true, false, false, false, false, false},
      {"delete alone", false, false, true, false, false, true},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    LogInCashier(true, c.add, c.edit, c.del);
    ASSERT_TRUE(Open());
    SelectList(8);

    ASSERT_TRUE(driver->click("btnAdd"));
    EXPECT_EQ(ItemState() == lib::DataSetState::Insert, c.canAdd);
    if (!c.canAdd) {
      EXPECT_EQ(LastBox(), "You do not have permission to do this task");
    }
    // Clears a pending new row, so that the edit check starts from a dataset at rest. The click's
    // result is not asserted, because after a refused add there is nothing to cancel.
    driver->click("btnCancel");

    driver->editCell("G2", 0, "Name_e", "Muslim");
    EXPECT_EQ(ItemState() == lib::DataSetState::Edit, c.canEdit);
    if (!c.canEdit) {
      EXPECT_EQ(LastBox(), "You do not have permission to do this task");
    }
    driver->click("btnCancel");

    // The count is taken afresh for each case, since the "every right" case really deletes an
    // item: four rows become three for the cases after it.
    const std::string before = Dump("SELECT Count(*) FROM Lists WHERE List_Id=8");
    ASSERT_TRUE(driver->click("btnDel"));
    if (c.canDelete) {
      // Nothing is deleted until the question is answered. Without the right, the refusal comes in
      // place of the question.
      ASSERT_EQ(driver->boxes().size(), 1u);
      EXPECT_EQ(driver->boxes()[0].text, "Delete this record");
      driver->answer(web::mrYes);
      EXPECT_NE(Dump("SELECT Count(*) FROM Lists WHERE List_Id=8"), before);
    } else {
      EXPECT_EQ(LastBox(), "You do not have permission to do this task");
      EXPECT_EQ(Dump("SELECT Count(*) FROM Lists WHERE List_Id=8"), before);
    }
    // Closes the form so that the next case opens it again under its own login.
    driver->closeTopForm();
  }
}

// List 1 is protected even from an administrator. Here the question is asked first and the refusal
// follows the answer Yes.
TEST_F(SetupListForm, ItemsOfTheJobTitlesListAreNeverDeletedHere) {
  // The row is inserted before the form opens, so Lists already has rows and its seeding is
  // skipped. List_Names is still empty and gets seeded, which puts list 1 in the grid.
  driver->run([] {
    ASSERT_TRUE(core::UniMainModule()->Conn.Exec(
        "INSERT INTO Lists (List_Id, Item_Id, Name_a, Name_e) VALUES (1, 1, 'طبيب', 'Doctor')"));
  });
  LogInAdministrator();
  ASSERT_TRUE(Open());
  SelectList(1);
  ASSERT_TRUE(driver->click("btnDel"));
  driver->answer(web::mrYes);
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
  EXPECT_EQ(Dump("SELECT Name_e FROM Lists WHERE List_Id=1"), "Doctor|\n");
}

// Shows the form directly instead of through the opener, so the form's own check for a user is
// what closes it, before the seeding starts.
TEST_F(SetupListForm, WithoutALoggedInUserTheFormClosesAtOnce) {
  driver->run([] {
    core::UniMainModule()->UserInfo = {};
    web::CurrentSession().get<admin::TSetupList>().ShowModal();
  });
  bool shown = true;
  // A closed form may be gone from the session altogether, so a null pointer counts as not shown.
  driver->run([&] {
    auto* f = driver->session().find<admin::TSetupList>();
    shown = f && f->Showing();
  });
  EXPECT_FALSE(shown);
  EXPECT_EQ(Dump("SELECT Count(*) FROM List_Names"), "0|\n") << "nothing is seeded for nobody";
}

}  // namespace
