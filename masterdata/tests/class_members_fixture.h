// The contract terms session (two companies, contracts 1 to 3) with classes, patient files and memberships,
// for the tests of the membership dialogs.
#pragma once

#include <string>

#include "tests/support/contract_terms_fixture.h"

namespace mdtest {

// Adds two classes to contract 1 and one to contract 3. The helpers write straight to the tables,
// past the checks of the dialogs, so a test can set up any state it needs.
class ClassMembersTest : public ContractTermsTest {
 protected:
  void SetUp() override {
    ContractTermsTest::SetUp();
    // A skip in the base set-up only returns from that function, so this one must stop by itself
    // before it uses the database.
    if (IsSkipped()) return;
    AddClass(1, 1, "ذهبية", "Gold");
    AddClass(1, 2, "فضية", "Silver");
    AddClass(3, 1, "أ", "A");
  }

  // Class numbers count within a contract: class 1 exists in both contract 1 and contract 3.
  void AddClass(int contract, int cls, const std::string& nameA, const std::string& nameE) {
    Sql("INSERT INTO Contract_Classes (Class_id, Contract_id, Name_a, Name_e, Day_Coverage, Year_Coverage, "
        "Chronic_Year_Coverage, Max_Day_Bear) VALUES (?, ?, ?, ?, -1, -1, -1, -1)",
        {cls, contract, nameA, nameE});
  }
  void AddPatient(int id, int fileId, const std::string& name, bool active = true,
                  const std::string& phone = "", int fileType = 1) {
    // The one name fills both name columns, and the dates are fixed yyyymmdd numbers that the
    // details test compares with.
    Sql("INSERT INTO Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e, Reg_date, National_id, "
        "Birth_date, Phone, Is_active) VALUES (?, ?, ?, ?, ?, 20240105, 2, 19800704, ?, ?)",
        {id, fileType, fileId, name, name, phone, active ? 1 : 0});
  }
  void Enrol(int cust, int contract, int cls, const std::string& card) {
    Sql("INSERT INTO Customer_Contracts (Cust_id, Contract_id, Contract_Class_id, Contract_Card_id) VALUES "
        "(?, ?, ?, ?)",
        {cust, contract, cls, card});
  }
  // A header without lines is enough for a membership to count as invoiced.
  void AddInvoice(int bill, int cust, int contract) {
    Sql("INSERT INTO Bills_a (Bill_type, Bill_id, Bill_date, Cust_id, Contract_id) VALUES (2, ?, 20240301, "
        "?, ?)",
        {bill, cust, contract});
  }
  // The memberships of a contract as "cust:class:card" lines.
  std::string Members(int contract) {
    // A row reads as "1|1|G-1|" and a line break; a blank card leaves an empty cell, as in
    // "3|1||".
    return Dump(
        "SELECT Cust_id, Contract_Class_id, Contract_Card_id FROM Customer_Contracts "
        "WHERE Contract_id = ? ORDER BY Cust_id",
        {contract});
  }
};

}  // namespace mdtest
