/*
 * Checks how the period of a follow-up contract is worked out and how the rows below one contract
 * are copied to another. The period test is plain arithmetic. The others insert contracts through
 * the fixture, run one copy or extension, then read the tables back as text and compare source
 * with target. Rows of a third contract or another company serve as controls that must not move.
 */
#include "masterdata/contracts/contract_copy.h"

#include <gtest/gtest.h>

#include "masterdata/tests/contract_data_fixture.h"
#include "platform/db/connection.h"

namespace masterdata {
namespace {

// The new period starts the day after the stop day and spans the same number of days, not the same
// calendar dates. From 20240101 to 20241231 is 365 days, so 20250101 plus 365 gives 20260101, one
// day past the year's end. The third case counts 181 days to the stop day and adds them to
// 20240701, giving 20241229.
TEST(ContractExtension, PeriodFollowsWithTheSameLength) {
  struct Case {
    int start, stop, newStart, newEnd;
  } cases[] = {
      {20250101, 20251231, 20260101, 20261231},
      {20240101, 20241231, 20250101, 20260101},  // 365 days apart in a leap year
      {20240101, 20240630, 20240701, 20241229},  // stopped early: 181 days
  };
  for (const auto& c : cases) {
    ContractPeriod p = ExtendedPeriod(c.start, c.stop);
    EXPECT_EQ(p.Start, c.newStart) << c.start;
    EXPECT_EQ(p.End, c.newEnd) << c.start;
  }
}

class ContractCopy : public mdtest::ContractDataTest {
 protected:
  // Everything below a contract except its id.
  std::string Details(int contract) {
    const std::string id = std::to_string(contract);
    return Dump(
               "SELECT Class_id, Name_a, Name_e, Day_Coverage, Year_Coverage, Chronic_Year_Coverage, "
               "Max_Day_Bear, "
               "Must_pay, IsMaxDayBear FROM Contract_Classes WHERE Contract_id = " +
               id + " ORDER BY Class_id") +
           Dump(
               "SELECT Class_id, Group_id, Discount, Bear_Percent, Bear_Amount, Max_Day_Bear, Coverage, "
               "Bear_Type, VAT "
               "FROM Classes_Group_Info WHERE Contract_id = " +
               id + " ORDER BY Class_id, Group_id") +
           Dump(
               "SELECT Class_id, Group_id, Proc_id, Is_Excepted, Discount, Bear_Percent, Bear_Amount, "
               "Coverage, VAT "
               "FROM Classes_Service_Info WHERE Contract_id = " +
               id + " ORDER BY Class_id, Proc_id") +
           Dump("SELECT Group_id, Proc_id, Cost, VAT FROM Contract_Service_Cost WHERE Contract_id = " + id +
                " ORDER BY Proc_id") +
           Dump(
               "SELECT Cust_id, Contract_Class_id, Contract_Card_id FROM Customer_Contracts WHERE "
               "Contract_id = " +
               id + " ORDER BY Cust_id");
  }
};

TEST_P(ContractCopy, HasDetailsCountsEverythingButSpecialPrices) {
  if (IsSkipped()) return;
  AddCompany(1, "أ", "A");
  AddContract(1, 1, 20240101, 20241231);
  conn().Execute(
      "INSERT INTO Contract_Service_Cost (Contract_id, Group_id, Proc_id, Cost) VALUES (1, 2, 7, 90)");
  // A special price is the sole row below the contract here, and it does not count as a detail.
  // One member is then enough to turn the answer to true.
  EXPECT_FALSE(ContractHasDetails(conn(), 1));
  conn().Execute("INSERT INTO Customer_Contracts (Cust_id, Contract_id, Contract_Class_id) VALUES (5, 1, 1)");
  EXPECT_TRUE(ContractHasDetails(conn(), 1));
}

TEST_P(ContractCopy, ReplaceCopiesTermsPricesAndOptionallyPatients) {
  if (IsSkipped()) return;
  AddCompany(1, "أ", "A");
  AddCompany(2, "ب", "B");
  AddContract(1, 1, 20240101, 20241231);
  AddContract(2, 2, 20240101, 20241231);
  // AddContract sets this flag to 1, so it is cleared first; otherwise the check for 1 after the
  // copy would prove nothing.
  conn().Execute("UPDATE company_Contracts SET HasSpecialCost = 0 WHERE Contract_id = 2");
  AddDetails(1, 5, "C-1");
  // The target gets member 9 with its own card. Equal details afterwards therefore mean that its
  // old rows were removed, not merely joined by the source's.
  AddDetails(2, 9, "OWN");

  ReplaceContractDetails(conn(), 1, 2, true);
  EXPECT_EQ(Details(2), Details(1));
  EXPECT_EQ(Value("SELECT HasSpecialCost FROM company_Contracts WHERE Contract_id = 2"), 1);
  // The VAT ratios come along (the fixture's rows carry 15).
  EXPECT_EQ(Value("SELECT COUNT(*) FROM Classes_Group_Info WHERE Contract_id = 2 AND VAT = 15"), 1);
  EXPECT_EQ(Value("SELECT COUNT(*) FROM Classes_Service_Info WHERE Contract_id = 2 AND VAT = 15"), 1);
  EXPECT_EQ(Value("SELECT COUNT(*) FROM Contract_Service_Cost WHERE Contract_id = 2 AND VAT = 15"), 1);

  // Without the patients the target's own members go too.
  AddDetails(1 + 2, 0, "");  // a third contract's rows must stay as they are
  ReplaceContractDetails(conn(), 1, 2, false);
  EXPECT_EQ(Count("Customer_Contracts", "Contract_id = 2"), 0);
  // One class, not two: the second copy replaces what the first one left.
  EXPECT_EQ(Count("Contract_Classes", "Contract_id = 2"), 1);
  EXPECT_EQ(Count("Customer_Contracts", "Contract_id = 3"), 1);
  EXPECT_EQ(Count("Customer_Contracts", "Contract_id = 1"), 1);
}

// Replacing removes the target's rows, so with source and target the same it could wipe out the
// very rows it is to copy. The dump taken beforehand must come back unchanged.
TEST_P(ContractCopy, ACopyOntoItselfChangesNothing) {
  if (IsSkipped()) return;
  AddCompany(1, "أ", "A");
  AddContract(1, 1, 20240101, 20241231);
  AddDetails(1);
  std::string before = Details(1);
  ReplaceContractDetails(conn(), 1, 1, true);
  EXPECT_EQ(Details(1), before);
}

TEST_P(ContractCopy, ExtensionCreatesTheFollowingContractWithAllDetails) {
  if (IsSkipped()) return;
  AddCompany(1, "أ", "A");
  AddCompany(2, "ب", "B");
  AddContract(4, 2, 20200101, 20201231);  // the largest id so far belongs to another company
  AddContract(1, 1, 20250101, 20251231);
  AddDetails(1, 5, "C-1");
  // The contract still holds the names AddContract gave it, so the new names in the expected row
  // can only come from the company as it is now.
  conn().Execute("UPDATE Company SET Name_a = 'جديد', Name_e = 'Renamed' WHERE Company_id = 1");

  ExtendResult r;
  {
    db::Transaction tx(Conn.Database());
    r = ExtendContract(Conn, 1, 20251215);
    tx.Commit();
  }
  // The new id is one above the largest in the whole table, 4 + 1, not one above the company's
  // own. The checks below read contract 5 by number, hence an assertion that ends the test.
  ASSERT_EQ(r.NewContractId, 5);
  EXPECT_FALSE(r.Overlaps);
  EXPECT_EQ(
      Dump("SELECT Company_id, Is_active, IC_id, Policy_id, Contract_Name_a, Contract_Name_e, "
           "Responsible_Name_a, Responsible_Name_e, Date_Contract, Date_Start, Date_End, Date_Stop, "
           "Payment_type, Bear_Type, Notes, ExtendedContract_id, ShowWarning, HasSpecialCost "
           "FROM company_Contracts WHERE Contract_id = 5"),
      "1|TRUE|3|P-7|جديد|Renamed|مسؤول|Officer|20251215|20260101|20261231|20261231|1|1|note|-1|TRUE|TRUE|\n");
  // The old contract now points to its successor and no longer warns, while the new one starts
  // with -1 and the warning on.
  EXPECT_EQ(Dump("SELECT ExtendedContract_id, ShowWarning FROM company_Contracts WHERE Contract_id = 1"),
            "5|FALSE|\n");
  EXPECT_EQ(Details(5), Details(1));
  // Two empty dumps would also be equal, so this makes sure that something was copied.
  EXPECT_NE(Details(5), "");
}

// The follow-up of contract 1 would run from 20240701 to 20241229 and meet contract 2. The
// transaction is committed all the same, so unchanged tables show that nothing was written, not
// that it was rolled back.
TEST_P(ContractCopy, AnOverlappingExtensionWritesNothing) {
  if (IsSkipped()) return;
  AddCompany(1, "أ", "A");
  AddContract(1, 1, 20240101, 20240630);
  AddContract(2, 1, 20240701, 20240710);  // starts the day after the first one's stop day
  AddDetails(1);
  std::string before = Dump("SELECT * FROM company_Contracts ORDER BY Contract_id");
  ExtendResult r;
  {
    db::Transaction tx(Conn.Database());
    r = ExtendContract(Conn, 1, 20240601);
    tx.Commit();
  }
  EXPECT_TRUE(r.Overlaps);
  EXPECT_EQ(r.NewContractId, 0);
  EXPECT_EQ(Dump("SELECT * FROM company_Contracts ORDER BY Contract_id"), before);
  EXPECT_EQ(Count("Contract_Classes", "Contract_id = 3"), 0);

  // A contract without a stop day has no period to follow.
  AddContract(4, 1, 20250101, 20251231);
  // Set by hand, because AddContract turns a stop day of 0 into the end day. The refusal is
  // reported through the same Overlaps flag.
  conn().Execute("UPDATE company_Contracts SET Date_Stop = 0 WHERE Contract_id = 4");
  {
    db::Transaction tx(Conn.Database());
    r = ExtendContract(Conn, 4, 20240601);
    tx.Commit();
  }
  EXPECT_TRUE(r.Overlaps);
  EXPECT_EQ(Count("company_Contracts", "1 = 1"), 3);
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(ContractCopy);

}  // namespace
}  // namespace masterdata
