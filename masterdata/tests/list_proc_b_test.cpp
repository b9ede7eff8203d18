// The services screen: the groups and their services, a new service's defaults and contract rows, the cost
// and name rules, numbers in use, renumbering, deleting and the VAT push, on each engine. Group 12 of the
// starting price list holds services 314 and 315; the largest service number is 406.
#include <gtest/gtest.h>

#include <stdexcept>
#include <string>

#include "core/service_openers.h"
#include "masterdata/services/list_proc_b.h"
#include "masterdata/tests/services_screen_fixture.h"

namespace masterdatatest {
namespace {

using masterdata::TListProc_b;

class ListProc_b : public ServicesScreenTest {
 protected:
  // Throws when the form is missing, since a function that returns a reference can't use the
  // ASSERT macros, which return nothing.
  TListProc_b& Open() {
    TListProc_b* form = OpenByName<TListProc_b>("OpenListProc_b");
    if (!form) throw std::runtime_error("the service list did not open");
    return *form;
  }
  void ShowGroup(TListProc_b& f, int group) {
    ASSERT_TRUE(driver->selectRow("G1", RowOf(f.db1, "Item_id", group)));
  }
  // Finds only services of the group on show, because db2 holds no others; call ShowGroup first.
  void Select(TListProc_b& f, int service) {
    ASSERT_TRUE(driver->selectRow("G2", RowOf(f.db2, "Proc_id", service)));
  }
};

TEST_P(ListProc_b, ListsTheServicesOfTheChosenGroupNeverTheReservedOne) {
  TListProc_b& f = Open();
  EXPECT_EQ(driver->formCaption(), "Detail medical services");
  EXPECT_TRUE(f.Modal());
  EXPECT_EQ(f.db1.RecordCount(), 15);
  // The two -1 differ in meaning: the first is the reserved number looked for, the second is
  // RowOf's answer for a row that isn't there.
  EXPECT_EQ(RowOf(f.db1, "Item_id", -1), -1);
  EXPECT_EQ(driver->caption("lblGroup"), "Consultation");
  // No group has been chosen yet; the screen opens on the first one, "Consultation", with its 8
  // services.
  EXPECT_EQ(f.db2.RecordCount(), 8);
  ShowGroup(f, 12);
  EXPECT_EQ(driver->caption("lblGroup"), "Cosmedtic surgery");
  EXPECT_EQ(f.db2.RecordCount(), 2);
  EXPECT_EQ(RowOf(f.db2, "Proc_id", -1), -1);
}

TEST_P(ListProc_b, NoGroupsMeansNothingToList) {
  Exec("Delete From Proc_b");
  Exec("Delete From Proc_a");
  TListProc_b& f = Open();
  // The form opens all the same, but with the group dataset closed and adding disabled, as a new
  // service would have no group to belong to.
  EXPECT_EQ(LastBox(), "No records for services' categories. Please run [Services' categories] function.");
  EXPECT_FALSE(f.db1.Active());
  EXPECT_FALSE(driver->enabled("btn_Add_db2"));
}

TEST_P(ListProc_b, NewServiceTakesItsGroupsDefaultsAndReachesEveryContract) {
  AddContracts(3, 2);
  // Set before the screen opens, so that the new row can take 15 from its group. Any other source
  // for the default would show as a different ratio below.
  Exec("Update Proc_a Set VAT = 15 Where Item_id = 12");
  TListProc_b& f = Open();
  ShowGroup(f, 12);
  ASSERT_TRUE(driver->click("btn_Add_db2"));
  EXPECT_EQ(f.db2.FieldByName("Group_id").AsInteger(), 12);
  EXPECT_TRUE(f.db2.FieldByName("Is_active").AsBoolean());
  EXPECT_EQ(f.db2.FieldByName("Offer_cost").AsInteger(), 0);
  EXPECT_EQ(f.db2.FieldByName("VAT").AsString(), "15");
  // Cost is left Null while the offer cost starts at 0, so a forgotten price can be told from a
  // price of zero and refused on save.
  EXPECT_TRUE(f.db2.FieldByName("Cost").IsNull());

  Set(f.db2, "Name_a", "حقن دهون");
  Set(f.db2, "Cost", "120");
  ASSERT_TRUE(driver->click("btn_Save_db2"));
  EXPECT_EQ(LastBox(), "");
  // The largest number is 406, so the new service gets 407. The English name was left empty and
  // takes the Arabic one.
  EXPECT_EQ(Scalar("Select Name_e From Proc_b Where Proc_id = 407 And Group_id = 12"), "حقن دهون");
  // Three contracts of two classes give 3 x 2 = 6 class rows, with the service excepted at first.
  // Prices are kept per contract, not per class, hence 3 of them below.
  EXPECT_EQ(Count("Classes_Service_Info", "Proc_id = 407 And Group_id = 12 And Is_Excepted = 1 And VAT = 15"),
            "6");
  EXPECT_EQ(Count("Contract_Service_Cost", "Proc_id = 407 And Cost = 120"), "3");

  // A new cash price and the active flag are saved; the contracts keep their own prices and get no rows.
  const int row = RowOf(f.db2, "Proc_id", 407);
  ASSERT_TRUE(driver->editCell("G2", row, "Cost", "200"));
  ASSERT_TRUE(driver->editCell("G2", row, "Is_active", "FALSE"));
  ASSERT_TRUE(driver->click("btn_Save_db2"));
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Count("Proc_b", "Proc_id = 407 And Cost = 200 And Is_active = 0"), "1");
  // The second save finds the contracts already supplied: still 6 class rows and 3 prices of 120,
  // although the cash price is now 200.
  EXPECT_EQ(Count("Classes_Service_Info", "Proc_id = 407"), "6");
  EXPECT_EQ(Count("Contract_Service_Cost", "Proc_id = 407 And Cost = 120"), "3");
}

TEST_P(ListProc_b, SaveNeedsANameAndACost) {
  TListProc_b& f = Open();
  ShowGroup(f, 12);
  struct Case {
    const char* name;
    const char* cost;
    const char* message;  // "" when saved
    const char* savedCost;
  } cases[] = {
      {"", "50", "Please enter Arabic or English name.", nullptr},
      {"Mesotherapy", "", "Please enter Service cost", nullptr},
      {"Mesotherapy", "-20", "", "0"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.name) + "/" + c.cost);
    ASSERT_TRUE(driver->click("btn_Add_db2"));
    Set(f.db2, "Name_e", c.name);
    Set(f.db2, "Cost", c.cost);
    ASSERT_TRUE(driver->click("btn_Save_db2"));
    EXPECT_EQ(LastBox(), c.message);
    // A non-empty message means the save was refused. The row is then still being inserted and
    // must be cancelled, or the next round's Add would start on top of it.
    if (*c.message) {
      EXPECT_EQ(f.db2.State(), lib::DataSetState::Insert);
      ASSERT_TRUE(driver->click("btn_Cancel_db2"));
    } else {
      EXPECT_EQ(Scalar("Select Cost From Proc_b Where Name_e = 'Mesotherapy'"), c.savedCost);
    }
  }
}

TEST_P(ListProc_b, ServiceBeingTypedIsSavedBeforeAnotherGroupIsShown) {
  TListProc_b& f = Open();
  ShowGroup(f, 12);
  ASSERT_TRUE(driver->click("btn_Add_db2"));
  Set(f.db2, "Name_e", "Mesotherapy");
  // Without a cost it cannot be saved: the list stays on its group with the row as typed.
  driver->selectRow("G1", RowOf(f.db1, "Item_id", 11));
  // What selectRow returned is not checked, as the move is meant to fail. The message, the current
  // group and the dataset's state tell that it was refused without losing the row.
  EXPECT_EQ(LastBox(), "Please enter Service cost");
  EXPECT_EQ(f.CurrentGroup(), 12);
  EXPECT_EQ(f.db2.State(), lib::DataSetState::Insert);
  EXPECT_EQ(f.db2.FieldByName("Name_e").AsString(), "Mesotherapy");

  Set(f.db2, "Cost", "80");
  // The same move succeeds once the cost is there: the row is saved under group 12, where it was
  // typed, and only then is group 11 shown.
  ASSERT_TRUE(driver->selectRow("G1", RowOf(f.db1, "Item_id", 11)));
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(f.CurrentGroup(), 11);
  EXPECT_EQ(Count("Proc_b", "Name_e = 'Mesotherapy' And Group_id = 12 And Cost = 80"), "1");
}

TEST_P(ListProc_b, InvoicedServiceKeepsItsNumberOthersCarryTheirContractRows) {
  AddContracts(1, 2);
  Exec("Insert Into Classes (Class_id, Name_a, Name_e) Values (1, 'ف', 'K')");
  Exec("Insert Into Classes_cost (Class_id, Proc_id, Group_id) Values (1, 315, 12)");
  AddInvoiceLine(314);
  TListProc_b& f = Open();
  ShowGroup(f, 12);

  Select(f, 314);
  // An invoice line fixes the service's number: it can't be deleted, and the number field is
  // read-only, so the grid rejects the typing itself.
  EXPECT_FALSE(driver->enabled("btn_Del_db2"));
  EXPECT_TRUE(f.db2.FieldByName("Proc_id").ReadOnly);
  EXPECT_FALSE(driver->editCell("G2", RowOf(f.db2, "Proc_id", 314), "Proc_id", "901"));

  Select(f, 315);
  EXPECT_TRUE(driver->enabled("btn_Del_db2"));
  // The read-only mark follows the current row. If it were not lifted again on moving to 315, no
  // other service could be renumbered after 314 had been visited.
  EXPECT_FALSE(f.db2.FieldByName("Proc_id").ReadOnly);
  ASSERT_TRUE(driver->editCell("G2", RowOf(f.db2, "Proc_id", 315), "Proc_id", "314"));
  ASSERT_TRUE(driver->click("btn_Save_db2"));
  EXPECT_EQ(LastBox(), "Service number exists.");
  // The refused save left the row in edit, so only the number is replaced here and the same edit
  // is saved again.
  Set(f.db2, "Proc_id", "900");
  ASSERT_TRUE(driver->click("btn_Save_db2"));
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Count("Proc_b", "Proc_id = 900 And Group_id = 12"), "1");
  EXPECT_EQ(Count("Classes_cost", "Proc_id = 900"), "1");
  // The setup gives 315 a cash-class row but no contract rows; the save supplies those for a
  // contract without the service. One contract of two classes makes 2 rows here and 1 price below.
  EXPECT_EQ(Count("Classes_Service_Info", "Proc_id = 900"), "2");
  EXPECT_EQ(Count("Contract_Service_Cost", "Proc_id = 900"), "1");
  for (const char* table : {"Classes_cost", "Classes_Service_Info", "Contract_Service_Cost"})
    EXPECT_EQ(Count(table, "Proc_id = 315"), "0") << table;

  // Deleting it takes its rows everywhere.
  Select(f, 900);
  ASSERT_TRUE(driver->click("btn_Del_db2"));
  ASSERT_TRUE(driver->answer(web::mrYes));
  EXPECT_EQ(LastBox(), "");
  for (const char* table : {"Proc_b", "Classes_cost", "Classes_Service_Info", "Contract_Service_Cost"})
    EXPECT_EQ(Count(table, "Proc_id = 900"), "0") << table;
}

TEST_P(ListProc_b, NumberOfAServiceInvoicedSinceItWasShownIsKept) {
  TListProc_b& f = Open();
  ShowGroup(f, 11);
  Select(f, 294);
  // The order matters: with the invoice line written before the row was selected, the number would
  // be read-only and the edit below rejected. This way only the check made on saving can catch it.
  AddInvoiceLine(294);  // another session's invoice, after the row was shown as unused
  ASSERT_TRUE(driver->editCell("G2", RowOf(f.db2, "Proc_id", 294), "Proc_id", "950"));
  ASSERT_TRUE(driver->click("btn_Save_db2"));
  EXPECT_EQ(LastBox(), "Can't edit proc number because it is used.");
  EXPECT_EQ(f.db2.State(), lib::DataSetState::Edit);
  ASSERT_TRUE(driver->click("btn_Cancel_db2"));
  EXPECT_EQ(Count("Proc_b", "Proc_id = 294"), "1");
  EXPECT_EQ(Count("Proc_b", "Proc_id = 950"), "0");
}

TEST_P(ListProc_b, ServiceIsNotSavedWhenItsContractRowsCannotBeWritten) {
  AddContracts(1, 2);
  // The save writes to Classes_Service_Info and Contract_Service_Cost. Without the second table it
  // fails part of the way through, which puts the undoing of the earlier writes to the test.
  Exec("Drop Table Contract_Service_Cost");
  TListProc_b& f = Open();
  ShowGroup(f, 12);
  ASSERT_TRUE(driver->click("btn_Add_db2"));
  Set(f.db2, "Name_e", "Mesotherapy");
  Set(f.db2, "Cost", "90");
  ASSERT_TRUE(driver->click("btn_Save_db2"));
  EXPECT_EQ(LastBox(), "Error While Saving data.");
  EXPECT_EQ(f.db2.State(), lib::DataSetState::Insert);
  EXPECT_EQ(Count("Proc_b", "Name_e = 'Mesotherapy'"), "0");
  EXPECT_EQ(Count("Classes_Service_Info", "Proc_id = 407"), "0");  // the first insert was undone too
}

TEST_P(ListProc_b, ApplyVatPushesTheServicesRatio) {
  AddContracts(2, 1);
  // The columns are class, contract, group, service: 315 stands in both contracts and 314 only in
  // the first. The push must reach 2 rows and leave the one of 314 at 0.
  Exec(
      "Insert Into Classes_Service_Info (Class_id, Contract_id, Group_id, Proc_id) Values (1, 1, 12, 315), "
      "(1, 2, 12, 315), (1, 1, 12, 314)");
  TListProc_b& f = Open();
  ShowGroup(f, 12);
  const int row = RowOf(f.db2, "Proc_id", 315);
  ASSERT_TRUE(driver->selectRow("G2", row));
  ASSERT_TRUE(driver->editCell("G2", row, "VAT", "5"));
  // The ratio was typed but not saved by hand; the click saves the row as well, which is also how
  // the contracts come by their price rows.
  ASSERT_TRUE(driver->click("btnApplyVat"));
  auto boxes = driver->boxes();
  ASSERT_EQ(boxes.size(), 1u);
  EXPECT_EQ(boxes[0].text, "Affet vat ratio to this procedure");
  ASSERT_TRUE(driver->answer(web::mrYes));
  EXPECT_EQ(LastBox(), "");
  EXPECT_EQ(Count("Proc_b", "Proc_id = 315 And VAT = 5"), "1");
  EXPECT_EQ(Count("Classes_Service_Info", "Proc_id = 315 And VAT = 5"), "2");
  EXPECT_EQ(Count("Contract_Service_Cost", "Proc_id = 315 And VAT = 5"), "2");  // rows the save added
  EXPECT_EQ(Count("Classes_Service_Info", "Proc_id = 314 And VAT <> 0"), "0");

  LoginWithRights("List_Proc_b", {.edit = false});
  ASSERT_TRUE(driver->click("btnApplyVat"));
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(ListProc_b);

}  // namespace
}  // namespace masterdatatest
