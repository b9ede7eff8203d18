/*
 * Checks the functions that fill, delete and copy the terms of a contract class and that spread
 * one contract's prices to others. No screen is involved: each test prepares rows with SQL, calls
 * the function on the fixture's connection and compares what the tables then hold. Proc_a and
 * Proc_b supply the groups and services, and Classes_Group_Info and Classes_Service_Info hold a
 * class's terms for them. A term of -1 means that it is not set. AddClass writes the class row
 * alone, so SeedClassTerms has to follow before there are terms to change, copy or delete.
 */
#include "masterdata/contract_classes/contract_class_terms.h"

#include <gtest/gtest.h>

#include "masterdata/contract_classes/contract_prices_apply.h"
#include "tests/support/contract_terms_fixture.h"

namespace {

class ContractClassTermsTest : public mdtest::ContractTermsTest {
 protected:
  // The arguments come contract first, but the statement takes the class number first, hence the
  // swapped order of the values.
  void AddClass(int contract, int cls) {
    Sql("INSERT INTO Contract_Classes (Class_id, Contract_id, Name_a, Name_e) VALUES (?, ?, 'أ', 'A')",
        {cls, contract});
  }
  // Counted when asked, so the expectations follow the groups and services the fixture loads and
  // not fixed numbers.
  int64_t Groups() { return Count("SELECT COUNT(*) FROM Proc_a"); }
  int64_t Services() { return Count("SELECT COUNT(*) FROM Proc_b"); }
};

TEST_P(ContractClassTermsTest, ANewClassGetsEveryGroupOnFullBearAndEveryServiceNotExcepted) {
  AddClass(1, 1);
  // Set before seeding, because the ratio is copied into the class's rows at that moment. Groups
  // and services each have their own VAT column, so both are changed.
  Sql("UPDATE Proc_a SET VAT = 15 WHERE Item_id = 2");
  Sql("UPDATE Proc_b SET VAT = 15 WHERE Group_id = 2");
  masterdata::SeedClassTerms(conn(), 1, 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Classes_Group_Info WHERE Contract_id = 1 AND Class_id = 1"),
            Groups());
  // DISTINCT folds equal rows together, so a single line proves that all groups got the same
  // starting terms.
  EXPECT_EQ(Dump("SELECT DISTINCT Discount, Bear_Percent, Bear_Amount, Max_Day_Bear, Coverage, Bear_Type "
                 "FROM Classes_Group_Info"),
            "-1|-1|-1|-1|-1|0|\n");
  // Each row with its group's or service's VAT ratio.
  EXPECT_EQ(Dump("SELECT DISTINCT Group_id FROM Classes_Group_Info WHERE VAT = 15"), "2|\n");
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Classes_Service_Info S JOIN Proc_b P ON P.Proc_id = S.Proc_id "
                  "WHERE S.VAT <> P.VAT"),
            0);
  // Guards the check above: zero differing rows would say little if no service had a ratio of its
  // own.
  EXPECT_GT(Count("SELECT COUNT(*) FROM Classes_Service_Info WHERE VAT = 15"), 0);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Classes_Service_Info WHERE Contract_id = 1 AND Class_id = 1"),
            Services());
  EXPECT_EQ(Dump("SELECT DISTINCT Is_Excepted, Discount, Bear_Percent, Bear_Amount, Coverage "
                 "FROM Classes_Service_Info"),
            "0|-1|-1|-1|-1|\n");
  // Each service under its own group.
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Classes_Service_Info S JOIN Proc_b P ON P.Proc_id = S.Proc_id "
                  "WHERE S.Group_id <> P.Group_id"),
            0);
}

TEST_P(ContractClassTermsTest, SeedingAgainAddsOnlyWhatTheClassLacks) {
  AddClass(1, 1);
  masterdata::SeedClassTerms(conn(), 1, 1);
  // Three situations for the second seeding: a group whose terms were edited, a service missing
  // and a whole group missing. The edited row must survive and the other two must come back, with
  // the totals showing that nothing was doubled.
  Sql("UPDATE Classes_Group_Info SET Discount = 10 WHERE Group_id = 2");
  Sql("DELETE FROM Classes_Service_Info WHERE Proc_id = 2");
  Sql("DELETE FROM Classes_Group_Info WHERE Group_id = 3");
  masterdata::SeedClassTerms(conn(), 1, 1);
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Classes_Group_Info"), Groups());
  EXPECT_EQ(Count("SELECT COUNT(*) FROM Classes_Service_Info"), Services())
      << "a service missing from a group that has other services is added";
  EXPECT_EQ(Dump("SELECT Discount FROM Classes_Group_Info WHERE Group_id = 2"), "10|\n") << "kept as it was";
}

TEST_P(ContractClassTermsTest, DeletingAClassTakesItsTermsAndMembershipsOnly) {
  // Class 2 of contract 1 shares the contract with the deleted class, and class 1 of contract 3
  // shares its number. A delete that matched just one of the two keys would take one of them too.
  for (auto [contract, cls] : {std::pair{1, 1}, {1, 2}, {3, 1}}) {
    AddClass(contract, cls);
    masterdata::SeedClassTerms(conn(), contract, cls);
  }
  Sql("INSERT INTO Customer_Contracts (Cust_id, Contract_id, Contract_Class_id, Contract_Card_id) VALUES "
      "(100, 1, 1, 'A1'), (101, 1, 2, 'A2'), (102, 3, 1, 'B1')");
  masterdata::DeleteContractClass(conn(), 1, 1);
  for (const char* table : {"Classes_Group_Info", "Classes_Service_Info", "Contract_Classes"}) {
    EXPECT_EQ(Dump(std::string("SELECT DISTINCT Contract_id, Class_id FROM ") + table + " ORDER BY 1, 2"),
              "1|2|\n3|1|\n")
        << table;
  }
  EXPECT_EQ(Dump("SELECT Cust_id FROM Customer_Contracts ORDER BY Cust_id"), "101|\n102|\n");
}

TEST_P(ContractClassTermsTest, CopyingGroupTermsReachesEveryGroupOfTheClassButNotItsVat) {
  AddClass(1, 1);
  AddClass(1, 2);
  masterdata::SeedClassTerms(conn(), 1, 1);
  masterdata::SeedClassTerms(conn(), 1, 2);
  // Only group 4 gets a ratio, so a copy that also wrote VAT would change it.
  Sql("UPDATE Classes_Group_Info SET VAT = 15 WHERE Group_id = 4");
  masterdata::TGroupTerms terms;
  terms.Discount = *db::Currency::Parse("12.5");
  terms.Bear_Percent = db::Currency::FromUnits(20);
  // Terms that are not set are copied as well: -1 is written over whatever the other groups held.
  terms.Bear_Amount = db::Currency::FromUnits(-1);
  terms.Max_Day_Bear = db::Currency::FromUnits(150);
  terms.Coverage = db::Currency::FromUnits(-1);
  terms.Bear_Type = masterdata::btBearPercent;
  masterdata::CopyGroupTermsToAllGroups(conn(), 1, 1, terms);
  // The bear type btBearPercent is stored as 1, the last value of the line.
  EXPECT_EQ(Dump("SELECT DISTINCT Discount, Bear_Percent, Bear_Amount, Max_Day_Bear, Coverage, Bear_Type "
                 "FROM Classes_Group_Info WHERE Class_id = 1"),
            "12.5|20|-1|150|-1|1|\n");
  EXPECT_EQ(Dump("SELECT DISTINCT Discount, Bear_Type FROM Classes_Group_Info WHERE Class_id = 2"),
            "-1|0|\n");
  EXPECT_EQ(Dump("SELECT VAT FROM Classes_Group_Info WHERE Class_id = 1 AND Group_id = 4"), "15|\n");
}

TEST_P(ContractClassTermsTest, PricesReachOnlyRunningActiveContractsAndOnlyServicesTheyHave) {
  AddContract(4, 2, 20200101, Today);            // stops today: ended
  AddContract(5, 2, 20200101, 20991231, false);  // inactive
  AddContract(6, 2, 20200101, 20991231);         // running, lacks service 2
  // Prices are given as contract, service and cost; the group is 1 throughout.
  auto price = [&](int contract, int proc, int cost) {
    Sql("INSERT INTO Contract_Service_Cost (Contract_id, Group_id, Proc_id, Cost) VALUES (?, 1, ?, ?)",
        {contract, proc, cost});
  };
  // The source contract costs 40 and 60 where the others start at 30 and 50, so each changed price
  // can be told from an untouched one.
  price(1, 1, 40);
  price(1, 2, 60);
  for (int contract : {2, 3, 4, 5}) {
    price(contract, 1, 30);
    price(contract, 2, 50);
    price(contract, 3, 90);
  }
  price(6, 1, 30);
  // Contract 1 is the source and Today decides which contracts are running. The end date itself is
  // outside the term, so contract 4, which stops today, keeps its prices.
  masterdata::ApplyPricesToAllContracts(conn(), 1, Today);
  EXPECT_EQ(
      Dump("SELECT Contract_id, Proc_id, Cost FROM Contract_Service_Cost ORDER BY Contract_id, Proc_id"),
      "1|1|40|\n1|2|60|\n"
      "2|1|30|\n2|2|50|\n2|3|90|\n"  // ended long ago
      "3|1|40|\n3|2|60|\n3|3|90|\n"  // running: the source's prices, its own for service 3
      "4|1|30|\n4|2|50|\n4|3|90|\n"  // stops today
      "5|1|30|\n5|2|50|\n5|3|90|\n"  // inactive
      "6|1|40|\n");                  // no row added for service 2
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(ContractClassTermsTest);

}  // namespace
