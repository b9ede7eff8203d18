// The contract rows that follow service groups and services, the VAT pushes and the group cascade, on a
// whole clinic database of each engine. Group 12 of the starting price list holds services 314 and 315.
#include <gtest/gtest.h>

#include <string>

#include "masterdata/services/run_statements.h"
#include "masterdata/services/service_contract_rows.h"
#include "masterdata/services/service_group_deletion.h"
#include "masterdata/services/service_usage.h"
#include "masterdata/services/service_vat.h"
#include "masterdata/tests/contract_data_fixture.h"
#include "masterdata/tests/service_contracts_setup.h"

namespace masterdata {
namespace {

// The parse result is dereferenced without a check, so pass only literals that are valid amounts.
db::Currency Money(const char* text) {
  return *db::Currency::Parse(text);
}

class ServiceContractRows : public mdtest::ContractDataTest {
 protected:
  void AddContracts(int contracts, int classes) {
    masterdatatest::AddContractsWithClasses(conn(), contracts, classes);
  }
  std::string Rows(const std::string& sql) { return Dump(sql); }
  void AddInvoiceLine(int procId) {
    // The service number doubles as the bill number, so lines for different services land on
    // different bills.
    conn().Execute("Insert Into Bills_b (Bill_type, Bill_id, Row_id, Proc_id) Values (1, ?, 1, ?)",
                   db::Row{procId, procId});
  }
  // One contract of two classes; groups 11 and 12 with their terms, services 294 (group 11), 314 and 315
  // (group 12) with theirs, and cash-class discounts of 294 and 314.
  void AddTwoGroupsUnderContract() {
    // Later counts rest on these amounts: 2 groups x 2 classes = 4 group terms, 3 services x 2
    // classes = 6 service terms, 3 contract prices and 2 cash-class rows.
    AddContracts(1, 2);
    for (int group : {11, 12}) ASSERT_TRUE(SeedGroupTerms(Conn, group, Money("0")));
    for (int proc : {294, 314, 315})
      ASSERT_TRUE(AddServiceToContracts(Conn, proc == 294 ? 11 : 12, proc, 10, Money("0")));
    conn().Execute("Insert Into Classes (Class_id, Name_a, Name_e) Values (1, 'ف', 'K')");
    conn().Execute(
        "Insert Into Classes_cost (Class_id, Proc_id, Group_id) Values (1, 294, 11), (1, 314, 12)");
  }
};

TEST_P(ServiceContractRows, NewServiceReachesEveryClassAndContractOnce) {
  AddContracts(3, 2);
  // With three contracts of two classes, the terms come to 3 x 2 = 6 rows, one for each class of a
  // contract, and the prices to 3, one for each contract.
  ASSERT_TRUE(AddServiceToContracts(Conn, 12, 314, 120, Money("15"))) << Conn.ErrorMessage;
  EXPECT_EQ(Count("Classes_Service_Info", "Proc_id = 314"), 6);
  EXPECT_EQ(Count("Contract_Service_Cost", "Proc_id = 314"), 3);
  // Excepted, every term "not set", no coverage, the service's VAT copied.
  EXPECT_EQ(Count("Classes_Service_Info",
                  "Proc_id = 314 And Group_id = 12 And Is_Excepted = 1 And Discount = -1 "
                  "And Bear_Percent = -1 And Bear_Amount = -1 And Coverage = 0 And VAT = 15"),
            6);
  EXPECT_EQ(Count("Contract_Service_Cost", "Proc_id = 314 And Group_id = 12 And Cost = 120 And VAT = 15"), 3);

  // Saving again adds nothing, and a changed cash price does not reach the contracts' prices.
  ASSERT_TRUE(AddServiceToContracts(Conn, 12, 314, 200, Money("15"))) << Conn.ErrorMessage;
  EXPECT_EQ(Count("Classes_Service_Info", "Proc_id = 314"), 6);
  EXPECT_EQ(Count("Contract_Service_Cost", "Proc_id = 314 And Cost = 120"), 3);
}

TEST_P(ServiceContractRows, ContractWithTheServiceInOneClassGetsNothingMore) {
  AddContracts(2, 2);
  // Contract 1 knows the service in class 1 only and, below, at a price of its own, 77. Contract 2
  // doesn't know it at all.
  conn().Execute(
      "Insert Into Classes_Service_Info (Class_id, Contract_id, Group_id, Proc_id, Is_Excepted) "
      "Values (1, 1, 12, 314, 0)");
  conn().Execute(
      "Insert Into Contract_Service_Cost (Contract_id, Group_id, Proc_id, Cost) Values (1, 12, 314, 77)");
  ASSERT_TRUE(AddServiceToContracts(Conn, 12, 314, 120, Money("0"))) << Conn.ErrorMessage;
  // The test for "has it already" is made per contract, not per class: class 2 of contract 1 is
  // left out, while contract 2 gets both classes. Dump ends each column with "|" and each row with
  // a line break.
  EXPECT_EQ(Rows("Select Contract_id, Class_id From Classes_Service_Info Where Proc_id = 314 "
                 "Order By Contract_id, Class_id"),
            "1|1|\n2|1|\n2|2|\n");
  // The 77 survives although the call passed 120; only the contract without a price takes the cash
  // price.
  EXPECT_EQ(
      Rows("Select Contract_id, Cost From Contract_Service_Cost Where Proc_id = 314 Order By Contract_id"),
      "1|77|\n2|120|\n");
}

TEST_P(ServiceContractRows, NewGroupGetsUnsetTermsInContractsWithoutIt) {
  AddContracts(2, 3);
  // Contract 2 has the group in class 1 already: its other classes are left alone.
  conn().Execute(
      "Insert Into Classes_Group_Info (Class_id, Contract_id, Group_id, Bear_Type) Values (1, 2, 12, 1)");
  ASSERT_TRUE(SeedGroupTerms(Conn, 12, Money("5"))) << Conn.ErrorMessage;
  // Contract 1 gets its three classes and contract 2 keeps its single row, so 3 + 1 = 4 rows in
  // total. Seeding a second time leaves the number at 4.
  EXPECT_EQ(Rows("Select Contract_id, Class_id, Bear_Type From Classes_Group_Info Where Group_id = 12 "
                 "Order By Contract_id, Class_id"),
            "1|1|0|\n1|2|0|\n1|3|0|\n2|1|1|\n");
  EXPECT_EQ(Count("Classes_Group_Info",
                  "Contract_id = 1 And Discount = -1 And Bear_Percent = -1 And "
                  "Bear_Amount = -1 And Max_Day_Bear = -1 And Coverage = -1 And VAT = 5"),
            3);
  ASSERT_TRUE(SeedGroupTerms(Conn, 12, Money("5")));
  EXPECT_EQ(Count("Classes_Group_Info", "Group_id = 12"), 4);
}

TEST_P(ServiceContractRows, RenumberAndDeleteMoveOnlyThatServicesRows) {
  AddContracts(1, 2);
  ASSERT_TRUE(AddServiceToContracts(Conn, 12, 314, 100, Money("0")));
  // 315 shares group and contract with 314, so a statement that matched on the group alone would
  // damage its rows and be noticed below.
  ASSERT_TRUE(AddServiceToContracts(Conn, 12, 315, 100, Money("0")));
  conn().Execute("Insert Into Classes (Class_id, Name_a, Name_e) Values (1, 'ف', 'K')");
  conn().Execute(
      "Insert Into Classes_cost (Class_id, Proc_id, Group_id, Pat_disc) Values (1, 314, 12, 10), "
      "(1, 315, 12, 20)");

  ASSERT_TRUE(RenumberServiceRows(Conn, 314, 900)) << Conn.ErrorMessage;
  for (const char* table : {"Classes_cost", "Classes_Service_Info", "Contract_Service_Cost"}) {
    // Checking both numbers shows that the rows were moved: a copy would leave some under 314, a
    // plain delete would leave none under 900.
    EXPECT_EQ(Count(table, "Proc_id = 314"), 0) << table;
    EXPECT_GT(Count(table, "Proc_id = 900"), 0) << table;
  }

  // The rows are now known only by the new number, so 900 is passed along with the unchanged group
  // 12.
  ASSERT_TRUE(DeleteServiceRows(Conn, 12, 900)) << Conn.ErrorMessage;
  for (const char* table : {"Classes_cost", "Classes_Service_Info", "Contract_Service_Cost"}) {
    EXPECT_EQ(Count(table, "Proc_id = 900"), 0) << table;
    EXPECT_GT(Count(table, "Proc_id = 315"), 0) << table;
  }
}

TEST_P(ServiceContractRows, GroupDeletedWithItsServicesAndEveryReference) {
  AddTwoGroupsUnderContract();

  EXPECT_TRUE(GroupInUse(Conn, 12));
  EXPECT_FALSE(GroupInUse(Conn, 15));
  // Being in use and being invoiced are separate questions: group 12 has services and so is in
  // use, yet none of them is on an invoice, which is what allows the delete below.
  EXPECT_FALSE(GroupHasInvoicedServices(Conn, 12));
  // Invoices a service of group 11 only. Group 12 stays free to be deleted, and 314 still counts
  // as unused.
  AddInvoiceLine(294);
  EXPECT_TRUE(GroupHasInvoicedServices(Conn, 11));
  EXPECT_TRUE(ServiceInUse(Conn, 294));
  EXPECT_FALSE(ServiceInUse(Conn, 314));

  ASSERT_TRUE(DeleteGroupWithServices(Conn, 12)) << Conn.ErrorMessage;
  EXPECT_EQ(Count("Proc_a", "Item_id = 12"), 0);
  EXPECT_EQ(Count("Proc_b", "Group_id = 12"), 0);
  EXPECT_EQ(Count("Classes_Group_Info", "Group_id = 12"), 0);
  for (const char* table : {"Classes_cost", "Classes_Service_Info", "Contract_Service_Cost"}) {
    EXPECT_EQ(Count(table, "Proc_id In (314, 315)"), 0) << table;
    // 294 of the other group keeps 2 rows in the class terms, one for each class, and 1 row in the
    // other two tables. The std::string makes this a comparison of text; two char pointers would
    // be compared by address.
    EXPECT_EQ(Count(table, "Proc_id = 294"), table == std::string("Classes_Service_Info") ? 2 : 1) << table;
  }
  EXPECT_EQ(Count("Classes_Group_Info", "Group_id = 11"), 2);
}

TEST_P(ServiceContractRows, VatReachesEveryCopy) {
  AddTwoGroupsUnderContract();

  ASSERT_TRUE(ApplyGroupVat(Conn, 12, Money("15.5"))) << Conn.ErrorMessage;
  EXPECT_EQ(Count("Proc_b", "Group_id = 12 And VAT = 15.5"), 2);
  // Of the services in group 12 only 314 has a cash-class row, hence 1. The contract side follows
  // from one contract of two classes: 2 services x 2 classes = 4 terms, 2 prices and 2 group
  // terms.
  EXPECT_EQ(Count("Classes_cost", "VAT = 15.5"), 1);
  EXPECT_EQ(Count("Classes_Service_Info", "VAT = 15.5"), 4);
  EXPECT_EQ(Count("Contract_Service_Cost", "VAT = 15.5"), 2);
  EXPECT_EQ(Count("Classes_Group_Info", "VAT = 15.5"), 2);
  EXPECT_EQ(Count("Proc_b", "Group_id = 11 And VAT <> 0"), 0);

  // A single service is pushed this time: 1 cash-class row, 2 class terms and 1 price. The terms
  // of its group 11 keep their own ratio of 0.
  ASSERT_TRUE(ApplyServiceVat(Conn, 294, Money("5"))) << Conn.ErrorMessage;
  EXPECT_EQ(Count("Classes_cost", "Proc_id = 294 And VAT = 5"), 1);
  EXPECT_EQ(Count("Classes_Service_Info", "Proc_id = 294 And VAT = 5"), 2);
  EXPECT_EQ(Count("Contract_Service_Cost", "Proc_id = 294 And VAT = 5"), 1);
  EXPECT_EQ(Count("Classes_Group_Info", "Group_id = 11 And VAT <> 0"), 0);
}

TEST_P(ServiceContractRows, FailingStatementUndoesTheWholeRun) {
  // The first statement is valid and would set the cost of 314 and 315 to 1; the second names a
  // table that doesn't exist. A count of 0 shows that the earlier success was taken back, while
  // the error text stays readable on the connection.
  ASSERT_FALSE(RunStatements(Conn, {{"Update Proc_b Set Cost = 1 Where Group_id = ?", {12}},
                                    {"Update No_such_table Set X = 1", {}}}));
  EXPECT_FALSE(Conn.ErrorMessage.empty());
  EXPECT_EQ(Count("Proc_b", "Group_id = 12 And Cost = 1"), 0);
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(ServiceContractRows);

}  // namespace
}  // namespace masterdata
