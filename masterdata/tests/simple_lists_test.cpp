// The four simple lookup lists: what each counts as "in use", what each opener and loading checks, and the
// test item types' own number check and refresh.
#include <gtest/gtest.h>

#include <string>

#include "core/data_form.h"
#include "core/service_openers.h"
#include "library/tx60_ado_dataset.h"
#include "masterdata/lists/list_credit_card.h"
#include "masterdata/lists/list_file_types.h"
#include "masterdata/lists/list_national.h"
#include "masterdata/lists/test_item_type.h"
#include "masterdata/register_lists.h"
#include "platform/web/session.h"
#include "tests/support/list_screen_fixture.h"

namespace masterdatatest {
namespace {

// Drives the file type, nationality, credit card and test item type screens through the session
// driver, on a database of either engine. A table of cases carries the SQL that plants one unused
// and one used row per list, and the first test walks it from opening to deletion. The other tests
// cover a withheld open right, the numbering of test item types and which lists offer a refresh.
// Forms opened in a loop are closed before the next round, because Shown takes whatever form is on
// top.
struct ListCase {
  const char* openerName;
  const char* screenKey;
  const char* caption;
  const char* table;
  const char* keyField;
  bool modal;
  const char* newRow;  // an unused row added before opening
  int unusedKey;       // that row's key
  const char* useIt;   // makes the row of key usedKey in use
  int usedKey;
};

// The row of usedKey must already be in a new database, because useIt adds only the reference to
// it: the first case puts a customer on file type 2 and expects type 2 to be undeletable.
// unusedKey must match the number inside newRow.
const ListCase kLists[] = {
    {"OpenListFileTypes", "List_File_Types", "  Files' categories", "FileTypes", "Item_id", true,
     "Insert Into FileTypes (Item_id, Name_a, Name_e) Values (9, 'x', 'x')", 9,
     "Insert Into Customers (Cust_id, File_type, File_id) Values (1, 2, 1)", 2},
    {"OpenListNational", "List_National", "  Nationalities", "LNational", "Item_id", true,
     "Insert Into LNational (Item_id, Name_a, Name_e) Values (9, 'x', 'x')", 9,
     "Insert Into Doctors (Doctor_id, Name_a, Name_e, National_id) Values (1, 'd', 'd', 4)", 4},
    // A deleted voucher still holds its card kind.
    {"OpenListCreditCard", "List_Credit_Card", "  Credit cards", "LCreditCard", "Item_id", true,
     "Insert Into LCreditCard (Item_id, Name_a, Name_e) Values (9, 'x', 'x')", 9,
     "Insert Into Vouchers (Trans_type, Trans_id, Card_type, Deleted) Values (1, 1, 2, 1)", 2},
    {"OpenTestItemType", "Test_Item_Type", "Test item type", "Test_Item_Type", "Type_Id", false,
     "Insert Into Test_Item_Type (Type_Id, NameA, NameE) Values (9, 'x', 'x')", 9,
     "Insert Into Test_Items (Item_ID, NameA, NameE, Item_Type, Lab_ID, Test_ID) Values (9999, 'n', 'n', 2, "
     "1, 167)",
     2},
};

class SimpleLists : public ListScreenTest {
 protected:
  // The shown list form (the newest shown form) and its dataset db.
  core::TDataForm* Shown() {
    // The cast gives null for a form of another kind, so callers assert on the result before using
    // it.
    core::TDataForm* form = nullptr;
    driver->run(
        [&] { form = dynamic_cast<core::TDataForm*>(driver->session().formById(driver->topFormId())); });
    return form;
  }
  // The grid row that holds key (-1 when none).
  int RowOf(lib::Tx60ADODataSet& ds, const char* keyField, int key) {
    int row = -1;
    // RecNo counts from 1 and grid rows from 0, so record 3 is row 2. The scan does not stop at a
    // match: with a repeated key the last row would win.
    ds.ForEachRow([&](const lib::DataSetRow& r) {
      if (r.Value(keyField).AsInt() == key) row = r.RecNo() - 1;
    });
    return row;
  }
};

TEST_P(SimpleLists, EachListOpensItsTableAndGuardsRowsInUse) {
  // RunOpener is given names below, so the openers have to be registered before the loop.
  driver->run([] { masterdata::RegisterListScreens(); });
  for (const ListCase& c : kLists) {
    SCOPED_TRACE(c.table);
    // Both rows go in before the list opens, so that its first load can already see them.
    Exec(c.newRow);
    Exec(c.useIt);
    driver->run([&] { core::RunOpener(c.openerName); });  // as the main form's menu calls it

    core::TDataForm* form = Shown();
    ASSERT_NE(form, nullptr);
    EXPECT_EQ(driver->formCaption(), c.caption);
    EXPECT_EQ(form->Modal(), c.modal);
    lib::Tx60ADODataSet* db = form->FindDataSet("db");
    ASSERT_NE(db, nullptr);
    // Compared with a count taken from the table itself, so the test does not depend on how many
    // rows a new database starts with.
    EXPECT_EQ(std::to_string(db->RecordCount()), Scalar(std::string("Select Count(*) From ") + c.table));

    // The delete button must follow the current row: off on the used key, on again once the unused
    // one is selected.
    ASSERT_TRUE(driver->selectRow("G", RowOf(*db, c.keyField, c.usedKey)));
    EXPECT_FALSE(driver->enabled("btn_Del_db"));
    ASSERT_TRUE(driver->selectRow("G", RowOf(*db, c.keyField, c.unusedKey)));
    EXPECT_TRUE(driver->enabled("btn_Del_db"));
    ASSERT_TRUE(driver->click("btn_Del_db"));
    ASSERT_TRUE(driver->answer(web::mrYes));
    EXPECT_EQ(LastBox(), "");
    // The key is written out as 9, so each case in kLists has to use 9 for its unused row.
    EXPECT_EQ(Scalar(std::string("Select Count(*) From ") + c.table + " Where " + c.keyField + " = 9"), "0");
    ASSERT_TRUE(driver->click("btnClose"));
    EXPECT_TRUE(driver->formIds().empty());
  }
}

TEST_P(SimpleLists, OpenRightIsCheckedWhereEachListChecksIt) {
  struct Case {
    // Called directly as functions, where the first test goes through the registered names.
    void (*opener)();
    const char* screenKey;
    const char* refusal;  // "" when the list opens
    bool rowsLoaded;
  } cases[] = {
      {masterdata::OpenListFileTypes, "List_File_Types", "", false},  // opens empty, silently
      {masterdata::OpenListNational, "List_National", "", true},      // checks nothing
      {masterdata::OpenListCreditCard, "List_Credit_Card", "You do not have permission to do this task",
       false},
      {masterdata::OpenTestItemType, "Test_Item_Type", "You do not have permission to do this task", false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.screenKey);
    // Logs in afresh each round, because the withheld right belongs to one screen key.
    LoginWithRights(c.screenKey, {.open = false});
    RunOpener(c.opener);
    EXPECT_EQ(LastBox(), c.refusal);
    if (*c.refusal) {
      EXPECT_TRUE(driver->formIds().empty());
      continue;
    }
    core::TDataForm* form = Shown();
    ASSERT_NE(form, nullptr);
    // File types shows its form with the dataset left closed, while nationalities loads in spite
    // of the missing right; the form alone would not tell the two apart.
    EXPECT_EQ(form->FindDataSet("db")->Active(), c.rowsLoaded);
    // A form left open here would break the empty formIds check of the refused lists that come
    // later.
    ASSERT_TRUE(driver->click("btnClose"));
  }
}

TEST_P(SimpleLists, TestItemTypesRefuseATakenNumberAndRefresh) {
  RunOpener(masterdata::OpenTestItemType);
  auto* form = dynamic_cast<masterdata::TTestItemType*>(Shown());
  ASSERT_NE(form, nullptr);
  EXPECT_TRUE(driver->visible("btnRefresh"));

  ASSERT_TRUE(driver->click("btn_Add_db"));
  driver->run([&] {
    form->db.FieldByName("Type_Id").SetAsInteger(2);
    form->db.FieldByName("NameE").SetAsString("Culture");
  });
  ASSERT_TRUE(driver->click("btn_Save_db"));
  EXPECT_EQ(LastBox(), "Type Id exists.");
  // The refused row is still being inserted, so its number can be corrected and saved without
  // another Add.
  EXPECT_EQ(form->db.State(), lib::DataSetState::Insert);
  // With 0 the list picks the number itself: the row is expected under 4, with NameA filled from
  // NameE.
  driver->run([&] { form->db.FieldByName("Type_Id").SetAsInteger(0); });
  ASSERT_TRUE(driver->click("btn_Save_db"));
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Scalar("Select NameA From Test_Item_Type Where Type_Id = 4"), "Culture");

  // Renumbering an existing type to another's number is refused as well; keeping its own number is not.
  ASSERT_TRUE(driver->selectRow("G", RowOf(form->db, "Type_Id", 4)));
  ASSERT_TRUE(driver->editCell("G", RowOf(form->db, "Type_Id", 4), "NameE", "Cultures"));
  ASSERT_TRUE(driver->click("btn_Save_db"));
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Scalar("Select NameE From Test_Item_Type Where Type_Id = 4"), "Cultures");
  driver->run([&] {
    form->db.Edit();
    form->db.FieldByName("Type_Id").SetAsInteger(1);
  });
  ASSERT_TRUE(driver->click("btn_Save_db"));
  EXPECT_EQ(LastBox(), "Type Id exists.");
  // Drops the refused renumbering, so the refresh below starts with no edit pending.
  ASSERT_TRUE(driver->click("btn_Cancel_db"));

  // Written straight to the table, past the open list, so that the refresh has something new to
  // bring in. The 5 is three types from the new database, the added type 4 and this type 20.
  Exec("Insert Into Test_Item_Type (Type_Id, NameA, NameE) Values (20, 'y', 'y')");
  ASSERT_TRUE(driver->click("btnRefresh"));
  EXPECT_EQ(form->db.RecordCount(), 5);
}

TEST_P(SimpleLists, OnlyTestItemTypesShowRefresh) {
  for (void (*opener)() :
       {masterdata::OpenListFileTypes, masterdata::OpenListNational, masterdata::OpenListCreditCard}) {
    RunOpener(opener);
    EXPECT_FALSE(driver->visible("btnRefresh"));
    ASSERT_TRUE(driver->click("btnClose"));
  }
}

// TEST_P only defines a pattern; this line makes the tests run, once per engine.
SORVALDI_INSTANTIATE_BOTH_ENGINES(SimpleLists);

}  // namespace
}  // namespace masterdatatest
