/*
 * Checks the rules that keep contracts consistent: stop days, date checks, overlaps, renaming,
 * missing prices, deletion and the search for invoices. The date rules are pure functions tested
 * from tables of cases. The rest run against a database that starts with companies and contracts
 * from the fixture, and are judged by their return value or by the rows left behind. Many tests
 * add a second company or contract that has to stay untouched.
 */
#include "masterdata/contracts/contract_rules.h"

#include <gtest/gtest.h>

#include "masterdata/tests/contract_data_fixture.h"

namespace masterdata {
namespace {

// A stop day equal to the old end day means the contract was never stopped early, so it moves with
// the end. A differing one was set on purpose and is kept: 20240630 stays although the end moves
// to 20250630.
TEST(ContractDates, StopDayAndDateMessages) {
  // Inserting, old end, old stop, new end, current stop -> saved stop.
  struct StopCase {
    bool inserting;
    int oldEnd, oldStop, newEnd, stop, expected;
  } stops[] = {
      {true, 0, 0, 20241231, 0, 20241231},                        // a new contract stops on its end day
      {false, 20241231, 20241231, 20250630, 20241231, 20250630},  // never stopped: follows the end
      {false, 20241231, 20240630, 20250630, 20240630, 20240630},  // stopped early: stays
      {false, 20241231, 20241231, 20241231, 20241231, 20241231},  // end unchanged
  };
  for (const auto& c : stops)
    EXPECT_EQ(AdjustedDateStop(c.inserting, c.oldEnd, c.oldStop, c.newEnd, c.stop), c.expected) << c.newEnd;

  // Message 0 accepts the dates, 2 reports a missing one and 3 an end that is not after the start.
  // The missing date is tested first: 20240101 with end 0 gives 2, although 0 is also before the
  // start. A contract of a single day is refused.
  struct DateCase {
    int start, end, message;
  } dates[] = {{20240101, 20241231, 0},
               {20240101, 0, 2},
               {0, 20241231, 2},
               {20240101, 20240101, 3},
               {20240102, 20240101, 3}};
  for (const auto& c : dates)
    EXPECT_EQ(ContractDatesMessage(c.start, c.end), c.message) << c.start << ".." << c.end;
}

class ContractRules : public mdtest::ContractDataTest {};

// Both ends of a period belong to it, so sharing one day is already an overlap. The contract's own
// id is left out of the count, or saving an existing contract would always collide with its stored
// row.
TEST_P(ContractRules, PeriodsOfOneCompanyMayNotShareADay) {
  if (IsSkipped()) return;
  AddCompany(1, "أ", "A");
  AddCompany(2, "ب", "B");
  AddContract(1, 1, 20240101, 20241231);
  struct Case {
    int company, contract, start, stop;
    bool overlaps;
  } cases[] = {
      {1, 2, 20241231, 20251230, true},   // starts on the other's stop day
      {1, 2, 20250101, 20251231, false},  // the day after
      {1, 2, 20230101, 20240101, true},   // ends on the other's first day
      {1, 2, 20240301, 20240401, true},   // inside
      {1, 2, 20230101, 20250101, true},   // around
      {2, 2, 20240101, 20241231, false},  // another company
      {1, 1, 20240101, 20241231, false},  // the contract itself
  };
  for (const auto& c : cases)
    EXPECT_EQ(CountContractOverlaps(conn(), c.company, c.contract, c.start, c.stop) > 0, c.overlaps)
        << c.company << ": " << c.start << ".." << c.stop;
}

// The new stop day must lie before the current one. The same day or a later one returns false and
// leaves the row as it was. Date_End keeps its value on success, and that difference is what
// AdjustedDateStop later takes as an early stop.
TEST_P(ContractRules, StopContractOnlyBeforeItsStopDay) {
  if (IsSkipped()) return;
  AddCompany(1, "أ", "A");
  AddContract(1, 1, 20240101, 20241231);
  EXPECT_FALSE(StopContract(conn(), 1, 20241231));
  EXPECT_FALSE(StopContract(conn(), 1, 20250105));
  EXPECT_EQ(Value("SELECT Date_Stop FROM company_Contracts WHERE Contract_id = 1"), 20241231);
  EXPECT_TRUE(StopContract(conn(), 1, 20240630));
  EXPECT_EQ(Value("SELECT Date_Stop FROM company_Contracts WHERE Contract_id = 1"), 20240630);
  EXPECT_EQ(Value("SELECT Date_End FROM company_Contracts WHERE Contract_id = 1"), 20241231);
}

TEST_P(ContractRules, RenamingACompanyRenamesItsContractsOnly) {
  if (IsSkipped()) return;
  AddCompany(1, "أ", "A");
  AddCompany(2, "ب", "B");
  AddContract(1, 1, 20240101, 20241231);
  AddContract(2, 1, 20250101, 20251231);
  AddContract(3, 2, 20250101, 20251231);
  // The quotes inside the names must reach the table unchanged and not end an SQL string.
  RenameCompanyContracts(conn(), 1, "شركة 'س'", "Company 'S'");
  EXPECT_EQ(
      Dump(
          "SELECT Contract_id, Contract_Name_a, Contract_Name_e FROM company_Contracts ORDER BY Contract_id"),
      "1|شركة 'س'|Company 'S'|\n2|شركة 'س'|Company 'S'|\n3|عقد|Contract|\n");
}

TEST_P(ContractRules, MissingServicesGetListPricesOnce) {
  if (IsSkipped()) return;
  AddCompany(1, "أ", "A");
  AddContract(1, 1, 20240101, 20241231);
  // The service list is emptied first, so that only services 7 and 8 can be added and the dump is
  // predictable.
  conn().Execute("DELETE FROM Proc_b");
  conn().Execute(
      "INSERT INTO Proc_b (Proc_id, Group_id, Name_a, Name_e, Cost) VALUES "
      "(7, 2, 'س', 'S7', 120), (8, 2, 'ص', 'S8', 80)");
  conn().Execute(
      "INSERT INTO Contract_Service_Cost (Contract_id, Group_id, Proc_id, Cost) VALUES (1, 2, 7, 99)");
  AddMissingContractServices(conn(), 1);
  // The second call must find nothing missing. Service 7 keeps its agreed 99 instead of the list
  // price 120, and service 8 appears once, at 80.
  AddMissingContractServices(conn(), 1);
  EXPECT_EQ(Dump("SELECT Proc_id, Cost FROM Contract_Service_Cost WHERE Contract_id = 1 ORDER BY Proc_id"),
            "7|99|\n8|80|\n");
}

// Contract 1 points to contract 2 as its extension. When 2 goes, that link must return to -1 and
// the warning must come back on, or contract 1 would refer to a contract that is gone. Both have
// member 5, so the member rows must be deleted by contract, not by customer.
TEST_P(ContractRules, DeletingAContractTakesItsDetailsAndReleasesTheContractItExtended) {
  if (IsSkipped()) return;
  AddCompany(1, "أ", "A");
  AddContract(1, 1, 20240101, 20241231);
  AddContract(2, 1, 20250101, 20251231);
  AddDetails(1, 5);
  AddDetails(2, 5);
  conn().Execute(
      "UPDATE company_Contracts SET ExtendedContract_id = 2, ShowWarning = 0 WHERE Contract_id = 1");
  DeleteContract(conn(), 2);
  for (const char* t : {"company_Contracts", "Contract_Classes", "Classes_Group_Info", "Classes_Service_Info",
                        "Contract_Service_Cost", "Customer_Contracts"}) {
    EXPECT_EQ(Count(t, "Contract_id = 2"), 0) << t;
    // AddDetails writes one row per detail table, so exactly one must be left for contract 1.
    EXPECT_EQ(Count(t, "Contract_id = 1"), 1) << t;
  }
  EXPECT_EQ(Dump("SELECT ExtendedContract_id, ShowWarning FROM company_Contracts WHERE Contract_id = 1"),
            "-1|TRUE|\n");
}

TEST_P(ContractRules, DeletingACompanyTakesAllItsContractsAndNothingElse) {
  if (IsSkipped()) return;
  AddCompany(1, "أ", "A");
  AddCompany(2, "ب", "B");
  AddContract(1, 1, 20240101, 20241231);
  AddContract(2, 1, 20250101, 20251231);
  AddContract(3, 2, 20250101, 20251231);
  // Contract 3 of the other company gets the same details, which shows that the deletion stays
  // within the company's own contracts.
  for (int c : {1, 2, 3}) AddDetails(c, 5);
  DeleteCompany(conn(), 1);
  EXPECT_EQ(Count("Company", "1 = 1"), 1);
  for (const char* t : {"company_Contracts", "Contract_Classes", "Classes_Group_Info", "Classes_Service_Info",
                        "Contract_Service_Cost", "Customer_Contracts"}) {
    EXPECT_EQ(Count(t, "Contract_id IN (1, 2)"), 0) << t;
    EXPECT_EQ(Count(t, "Contract_id = 3"), 1) << t;
  }
}

// The inserted invoice names a contract but no company, so the company's answer has to be found
// through its contracts: invoice, contract 1, company 1.
TEST_P(ContractRules, InvoicesAreFoundByContractAndByCompany) {
  if (IsSkipped()) return;
  AddCompany(1, "أ", "A");
  AddCompany(2, "ب", "B");
  AddContract(1, 1, 20240101, 20241231);
  AddContract(2, 2, 20240101, 20241231);
  // An invoice of contract 1 only; company 2's id equals that contract's id, which must not count.
  conn().Execute("INSERT INTO Bills_a (Bill_type, Bill_id, Contract_id) VALUES (1, 1, 1)");
  EXPECT_TRUE(ContractHasInvoices(conn(), 1));
  EXPECT_FALSE(ContractHasInvoices(conn(), 2));
  EXPECT_TRUE(CompanyHasInvoices(conn(), 1));
  EXPECT_FALSE(CompanyHasInvoices(conn(), 2));
}

// GoogleTest runs TEST_P bodies only for a suite that is instantiated, so a new fixture class here
// needs a line of its own.
SORVALDI_INSTANTIATE_BOTH_ENGINES(ContractRules);

}  // namespace
}  // namespace masterdata
