// A clinic database on each engine with helpers that make companies, contracts and the rows below a
// contract, for the tests of the contract rules, copies and extensions.
#pragma once

#include <string>

#include "tests/support/clinic_database_test.h"

namespace mdtest {

class ContractDataTest : public admintest::ClinicDatabaseTest {
 protected:
  void AddCompany(int id, const std::string& nameA, const std::string& nameE, bool active = true) {
    conn().Execute("INSERT INTO Company (Company_id, Name_a, Name_e, Is_active) VALUES (?, ?, ?, ?)",
                   db::Row{id, nameA, nameE, active ? 1 : 0});
  }
  void AddContract(int id, int company, int start, int end, int stop = 0, bool active = true) {
    conn().Execute(
        "INSERT INTO company_Contracts (Contract_id, Company_id, Is_active, IC_id, Policy_id, "
        "Contract_Name_a, "
        "Contract_Name_e, Responsible_Name_a, Responsible_Name_e, Date_Contract, Date_Start, Date_End, "
        "Date_Stop, "
        "Payment_type, Bear_Type, HasSpecialCost, Notes, ExtendedContract_id, ShowWarning) "
        "VALUES (?, ?, ?, 3, 'P-7', 'عقد', 'Contract', 'مسؤول', 'Officer', ?, ?, ?, ?, 1, 1, 1, 'note', -1, "
        "1)",
        db::Row{id, company, active ? 1 : 0, start, start, end, stop ? stop : end});
  }
  // One class (with one group term and one service term), one special price and one member.
  void AddDetails(int contract, int cust = 5, const std::string& card = "C-1") {
    conn().Execute(
        "INSERT INTO Contract_Classes (Class_id, Contract_id, Name_a, Name_e, Day_Coverage, Year_Coverage, "
        "Chronic_Year_Coverage, Max_Day_Bear, Must_pay, IsMaxDayBear) VALUES (1, ?, 'أ', 'A', 100, 5000, -1, "
        "20, 1, 1)",
        db::Row{contract});
    conn().Execute(
        "INSERT INTO Classes_Group_Info (Class_id, Contract_id, Group_id, Discount, Bear_Percent, "
        "Bear_Amount, "
        "Max_Day_Bear, Coverage, Bear_Type, VAT) VALUES (1, ?, 2, 10, 20, -1, 50, -1, 1, 15)",
        db::Row{contract});
    conn().Execute(
        "INSERT INTO Classes_Service_Info (Class_id, Contract_id, Group_id, Proc_id, Is_Excepted, Discount, "
        "Bear_Percent, Bear_Amount, Coverage, VAT) VALUES (1, ?, 2, 7, 1, 5, -1, 30, -1, 15)",
        db::Row{contract});
    conn().Execute(
        "INSERT INTO Contract_Service_Cost (Contract_id, Group_id, Proc_id, Cost, VAT) VALUES (?, 2, 7, 90, "
        "15)",
        db::Row{contract});
    conn().Execute(
        "INSERT INTO Customer_Contracts (Cust_id, Contract_id, Contract_Class_id, Contract_Card_id) "
        "VALUES (?, ?, 1, ?)",
        db::Row{cust, contract, card});
  }
  int64_t Count(const std::string& table, const std::string& where) {
    return conn().Query("SELECT COUNT(*) FROM " + table + " WHERE " + where).rows[0][0].AsInt();
  }
  // The rows of a query as text ("a|b|\n" per row), for comparisons of whole tables.
  std::string Dump(const std::string& sql) {
    std::string out;
    for (const auto& row : conn().Query(sql).rows) {
      for (const auto& v : row) out += (v.IsNull() ? "<null>" : v.AsText()) + "|";
      out += "\n";
    }
    return out;
  }
  int64_t Value(const std::string& sql) { return conn().Query(sql).rows[0][0].AsInt(); }
};

}  // namespace mdtest
