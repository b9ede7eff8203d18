// The service groups screen: its opener, the contract terms a saved group gets, the reserved medicine
// group, the two deletes and the VAT push, on each engine. The starting price list has groups 1 to 15;
// group 12 holds services 314 and 315, group 11 services 294 to 313, group 15 none.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/service_openers.h"
#include "masterdata/services/list_proc_a.h"
#include "masterdata/tests/services_screen_fixture.h"
#include "platform/web/db_grid.h"

namespace masterdatatest {
namespace {

using masterdata::TListProc_a;

class ListProc_a : public ServicesScreenTest {
 protected:
  // Throws instead of using an ASSERT macro, because those need a function returning void and this
  // one returns a reference. googletest reports the exception as a failure of the test.
  TListProc_a& Open() {
    TListProc_a* form = OpenByName<TListProc_a>("OpenListProc_a");
    if (!form) throw std::runtime_error("the group list did not open");
    return *form;
  }
  // Finds the row by the group's number, so the tests don't depend on the order of the list or on
  // rows that were deleted before.
  void Select(TListProc_a& f, int group) {
    ASSERT_TRUE(driver->selectRow("G", RowOf(f.db, "Item_id", group)));
  }
};

TEST_P(ListProc_a, OpensModallyWithGroupsAndClinicNames) {
  TListProc_a& f = Open();
  EXPECT_EQ(driver->formCaption(), "Master medical services");
  EXPECT_TRUE(f.Modal());
  EXPECT_EQ(f.db.RecordCount(), 15);
  EXPECT_FALSE(driver->visible("btnRefresh"));
  const web::GridColumn* clinic = f.G->column("Clinic_id");
  ASSERT_NE(clinic, nullptr);
  ASSERT_FALSE(clinic->lookup.empty());
  // A lookup entry pairs the stored key with its text in both languages; the grid can then show a
  // clinic's name where the row holds only its number.
  EXPECT_EQ(clinic->lookup[0].first, "1");
  EXPECT_EQ(clinic->lookup[0].second.en, "Internal medicine");
}

TEST_P(ListProc_a, SavedGroupGetsUnsetTermsInEveryContractClass) {
  // Two contracts of two classes each make 2 x 2 = 4 class rows, the number of term rows expected
  // after the save.
  AddContracts(2, 2);
  TListProc_a& f = Open();
  ASSERT_TRUE(driver->click("btn_Add_db"));
  Set(f.db, "Name_e", "Physiotherapy");
  ASSERT_TRUE(driver->click("btn_Save_db"));
  EXPECT_EQ(LastBox(), "");
  // The groups end at 15, so the new one gets 16. Only the English name was typed; the save copies
  // it to the empty Arabic one.
  EXPECT_EQ(Scalar("Select Name_a From Proc_a Where Item_id = 16"), "Physiotherapy");
  EXPECT_EQ(Count("Classes_Group_Info",
                  "Group_id = 16 And Discount = -1 And Bear_Percent = -1 And "
                  "Bear_Amount = -1 And Max_Day_Bear = -1 And Coverage = -1 And Bear_Type = 0"),
            "4");

  // A number another group has is refused before anything is written.
  ASSERT_TRUE(driver->click("btn_Add_db"));
  // Overwrites the number of the new row with one that is taken. The refusal leaves the dataset in
  // Insert state with the row as typed, so it has to be cancelled at the end.
  Set(f.db, "Item_id", "3");
  Set(f.db, "Name_e", "Again");
  ASSERT_TRUE(driver->click("btn_Save_db"));
  EXPECT_EQ(LastBox(), "Group number exists.");
  EXPECT_EQ(f.db.State(), lib::DataSetState::Insert);
  ASSERT_TRUE(driver->click("btn_Cancel_db"));
}

TEST_P(ListProc_a, GroupIsNotSavedWhenItsTermsCannotBeWritten) {
  AddContracts(1, 1);
  // Makes the second half of the save fail: the group itself could be written, but its contract
  // terms have no table to go to.
  Exec("Drop Table Classes_Group_Info");
  TListProc_a& f = Open();
  ASSERT_TRUE(driver->click("btn_Add_db"));
  Set(f.db, "Name_e", "Physiotherapy");
  ASSERT_TRUE(driver->click("btn_Save_db"));
  EXPECT_NE(LastBox().find("The group's contract terms could not be added"), std::string::npos);
  EXPECT_EQ(f.db.State(), lib::DataSetState::Insert);
  // The group row must not outlive the failed terms. Group and terms are saved together or not at
  // all, and the typed row stays open for another try.
  EXPECT_EQ(Count("Proc_a", "Item_id = 16"), "0");
}

TEST_P(ListProc_a, MedicineGroupIsNeitherSavedNorDeleted) {
  TListProc_a& f = Open();
  Select(f, 15);
  // With the delete button enabled, the refusal below can only come from the rule for group 15 and
  // not from a disabled button.
  EXPECT_TRUE(driver->enabled("btn_Del_db"));  // it has no services
  ASSERT_TRUE(driver->editCell("G", RowOf(f.db, "Item_id", 15), "Name_e", "Drugs"));
  ASSERT_TRUE(driver->click("btn_Save_db"));
  EXPECT_EQ(LastBox(), "Can't delete or edit this record because it is already deployed.");
  EXPECT_EQ(f.db.State(), lib::DataSetState::Edit);
  ASSERT_TRUE(driver->click("btn_Cancel_db"));

  // The two buttons refuse at different moments: btn_Del_db asks first and refuses after the Yes,
  // while x11dbSpeedButton1 refuses without a question, so there is nothing to answer.
  for (const char* button : {"btn_Del_db", "x11dbSpeedButton1"}) {
    SCOPED_TRACE(button);
    ASSERT_TRUE(driver->click(button));
    if (std::string(button) == "btn_Del_db") {
      ASSERT_TRUE(driver->answer(web::mrYes));
    }
    EXPECT_EQ(LastBox(), "Can't delete or edit this record because it is already deployed.");
    EXPECT_EQ(Scalar("Select Name_e From Proc_a Where Item_id = 15"), "Medicine");
  }
}

TEST_P(ListProc_a, GroupWithServicesGoesOnlyWithThemAndNeverWhenInvoiced) {
  AddContracts(1, 2);
  Exec("Insert Into Classes_Group_Info (Class_id, Contract_id, Group_id) Values (1, 1, 12), (1, 1, 11)");
  Exec(
      "Insert Into Classes_Service_Info (Class_id, Contract_id, Group_id, Proc_id) Values (1, 1, 12, 314), "
      "(1, 1, 11, 294)");
  Exec("Insert Into Contract_Service_Cost (Contract_id, Group_id, Proc_id, Cost) Values (1, 12, 315, 10)");
  // Service 294 belongs to group 11, so this single invoice line blocks group 11 and leaves group
  // 12 free to be deleted.
  AddInvoiceLine(294);
  TListProc_a& f = Open();

  Select(f, 12);
  // The navigator's delete is only for groups without services. A group that has some goes through
  // the other button, which takes the services along.
  EXPECT_FALSE(driver->enabled("btn_Del_db"));
  ASSERT_TRUE(driver->click("x11dbSpeedButton1"));
  auto boxes = driver->boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Service and its medical services Details  will be deleted");
  ASSERT_TRUE(driver->answer(web::mrYes));
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Count("Proc_a", "Item_id = 12"), "0");
  EXPECT_EQ(Count("Proc_b", "Group_id = 12"), "0");
  EXPECT_EQ(Count("Classes_Group_Info", "Group_id = 12"), "0");
  // Services 314 and 315 are followed into different tables: 314 had a row in the class terms, 315
  // a contract price. Both must go with the group.
  EXPECT_EQ(Count("Classes_Service_Info", "Proc_id = 314"), "0");
  EXPECT_EQ(Count("Contract_Service_Cost", "Proc_id = 315"), "0");
  EXPECT_EQ(f.db.RecordCount(), 14);  // the list was reloaded

  // Group 11 has a service on an invoice: refused before any question, nothing deleted.
  Select(f, 11);
  ASSERT_TRUE(driver->click("x11dbSpeedButton1"));
  EXPECT_EQ(LastBox(), "Can't delete or edit this record because it is already deployed.");
  // Services 294 to 313 are 20 rows. One invoiced service keeps the whole group, including the 19
  // that no invoice uses.
  EXPECT_EQ(Count("Proc_b", "Group_id = 11"), "20");
  EXPECT_EQ(Count("Classes_Service_Info", "Proc_id = 294"), "1");
}

TEST_P(ListProc_a, NavigatorDeleteTakesTheGroupsTerms) {
  // A new group without services, because the navigator's delete is disabled for a group that has
  // some.
  Exec("Insert Into Proc_a (Item_id, Name_a, Name_e) Values (16, 'x', 'x')");
  AddContracts(1, 2);
  // Two term rows belong to group 16 and one to group 1. The last one shows that the delete is
  // limited to the chosen group.
  Exec(
      "Insert Into Classes_Group_Info (Class_id, Contract_id, Group_id) Values (1, 1, 16), (2, 1, 16), (1, "
      "1, 1)");
  TListProc_a& f = Open();
  Select(f, 16);
  ASSERT_TRUE(driver->click("btn_Del_db"));
  ASSERT_TRUE(driver->answer(web::mrYes));
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Count("Proc_a", "Item_id = 16"), "0");
  EXPECT_EQ(Count("Classes_Group_Info", "Group_id = 16"), "0");
  EXPECT_EQ(Count("Classes_Group_Info", "Group_id = 1"), "1");
}

TEST_P(ListProc_a, ApplyVatSavesTheTypedRatioAndPushesIt) {
  AddContracts(1, 1);
  Exec("Insert Into Classes_Service_Info (Class_id, Contract_id, Group_id, Proc_id) Values (1, 1, 12, 314)");
  TListProc_a& f = Open();
  const int row = RowOf(f.db, "Item_id", 12);
  ASSERT_TRUE(driver->selectRow("G", row));
  ASSERT_TRUE(driver->editCell("G", row, "VAT", "15"));  // not saved yet
  ASSERT_TRUE(driver->click("btnApplyVat"));
  auto boxes = driver->boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Affet vat ratio to all procedures in this group");
  // Read while the question is still open: the click has already saved the group's own ratio, and
  // the answer decides only about pushing it on to the services.
  EXPECT_EQ(Scalar("Select VAT From Proc_a Where Item_id = 12"), "15");
  ASSERT_TRUE(driver->answer(web::mrYes));
  EXPECT_EQ(LastBox(), "");
  // Both services of group 12 take the ratio, and so does the contract row of 314. Group 11 is
  // checked as the neighbour that must stay at 0.
  EXPECT_EQ(Count("Proc_b", "Group_id = 12 And VAT = 15"), "2");
  EXPECT_EQ(Count("Classes_Service_Info", "Proc_id = 314 And VAT = 15"), "1");
  EXPECT_EQ(Count("Proc_b", "Group_id = 11 And VAT <> 0"), "0");
  EXPECT_EQ(f.db.FieldByName("Item_id").AsInteger(), 12);  // back on the same group

  // The list opened earlier stays in use while the rights change, so the refusal shows that the
  // click goes by the rights held at that moment.
  LoginWithRights("List_Proc_a", {.edit = false});
  ASSERT_TRUE(driver->click("btnApplyVat"));
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(ListProc_a);

}  // namespace
}  // namespace masterdatatest
