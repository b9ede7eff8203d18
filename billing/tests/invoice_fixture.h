// A logged-in session on a clinic database (each engine) with two doctors, two clinics, a consultation and
// two services, and two patients, for the invoice tests; and readers of the books an invoice save keeps:
// ledger months, balance copies, paid amounts and vouchers.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/vouchers/ledger_rebuild.h"
#include "billing/invoices/bill_record.h"
#include "billing/invoices/invoice_lines.h"
#include "billing/invoices/invoice_save.h"
#include "core/date_texts.h"
#include "core/uni_main_module.h"
#include "tests/support/books_check.h"
#include "tests/support/currency_values.h"
#include "tests/support/list_screen_fixture.h"

namespace billingtest {

using testdb::C;

// The limits of an insurance class, as SQL numbers (-1: none).
struct ClassLimits {
  const char* Year_Coverage = "-1";
  const char* Max_Day_Bear = "-1";
  bool IsMaxDayBear = false;
};

class InvoiceTest : public masterdatatest::ListScreenTest {
 protected:
  static constexpr int kAmal = 1001, kBasem = 1002;  // patients
  static constexpr int kConsult = 11, kXray = 12, kDressing = 13;
  static constexpr int kContract = 3;  // the insured tests' contract

  void SetUp() override {
    ListScreenTest::SetUp();
    if (IsSkipped()) return;
    for (const char* t : {"Doctors", "LClinic", "Proc_a", "Proc_b", "Customers"})
      Exec(std::string("Delete From ") + t);
    Exec("Insert Into Doctors (Doctor_id, Name_a, Name_e) Values (1, 'سعيد', 'Saeed'), (2, 'هالة', 'Hala')");
    Exec(
        "Insert Into LClinic (Item_id, Name_a, Name_e) Values (1, 'باطنة', 'Internal'), (2, 'أشعة', "
        "'X-ray')");
    Exec(
        "Insert Into Proc_a (Item_id, Name_a, Name_e) Values (1, 'كشف', 'Consultations'), (2, 'أشعة', "
        "'X-ray')");
    Exec(
        "Insert Into Proc_b (Proc_id, Group_id, Name_a, Name_e, Cost, Offer_cost, Is_active) Values "
        "(11, 1, 'كشف', 'Consultation', 150, 120, 1), (12, 2, 'أشعة صدر', 'Chest X-ray', 100, 0, 1), "
        "(13, 2, 'غيار', 'Dressing', 40, 0, 1)");
    Exec(
        "Insert Into Customers (Cust_id, File_type, File_id, Cust_name, Is_active, Debits, Credits) Values "
        "(1001, 1, 1, 'أمل', 1, 0, 0), (1002, 1, 2, 'باسم', 1, 0, 0)");
    today = core::TodayInt();
  }

  // A new header of the given type as the screens start one.
  billing::BillHeader NewBill(int type, int cust = kAmal, int doctor = 1, int clinic = 1) {
    billing::BillHeader h;
    h.Bill_type = type;
    h.Bill_date = today;
    h.Bill_time = 930;
    h.Cust_id = cust;
    h.Doctor_id = doctor;
    h.Clinic_id = clinic;
    h.Duty_type = 0;
    h.User_id = 2;
    return h;
  }
  billing::BillLine Line(int proc, int qty, const char* price, const char* patDisc = "0",
                         const char* vat = "0") {
    billing::BillLine l;
    l.Proc_id = proc;
    l.Qty = qty;
    l.Unit_price = C(price);
    l.Pat_disc = C(patDisc);
    l.VAT_Ratio = C(vat);
    return l;
  }

  // An insurance contract of company 1 (its insurer IC_id when not 0), running from Start to Stop, with its
  // class 1 under the given limits, and Amal enrolled in it with the card "C-77".
  void AddInsuredContract(int contract, int IC_id = 0, int Start = 20000101, int Stop = 29991231,
                          ClassLimits limits = {}) {
    const std::string id = std::to_string(contract);
    Exec(
        "Insert Into company_Contracts (Contract_id, Company_id, IC_id, Contract_Name_a, Contract_Name_e, "
        "Responsible_Name_a, Responsible_Name_e, Date_Start, Date_End, Date_Stop, Is_active, HasSpecialCost) "
        "Values (" +
        id + ", 1, " + std::to_string(IC_id) + ", 'عقد', 'Contract', 'م', 'M', " + std::to_string(Start) +
        ", " + std::to_string(Stop) + ", " + std::to_string(Stop) + ", 1, 0)");
    Exec(
        "Insert Into Contract_Classes (Contract_id, Class_id, Name_a, Name_e, Day_Coverage, Year_Coverage, "
        "Chronic_Year_Coverage, Max_Day_Bear, IsMaxdayBear) Values (" +
        id + ", 1, 'أ', 'A', -1, " + limits.Year_Coverage + ", -1, " + limits.Max_Day_Bear + ", " +
        (limits.IsMaxDayBear ? "1" : "0") + ")");
    Exec(
        "Insert Into Customer_Contracts (Cust_id, Contract_id, Contract_Class_id, Contract_Card_ID) Values "
        "(" +
        std::to_string(kAmal) + ", " + id + ", 1, 'C-77')");
  }

  // Class 1 of contract 3 covers the X-ray group: the patient bears 20 percent of it, the X-ray (12) taking
  // its group's terms.
  void AddXrayTerms() {
    Exec(
        "Insert Into Classes_Group_Info (Class_id, Contract_id, Group_id, Discount, Bear_Percent, "
        "Bear_Amount, "
        "Max_Day_Bear, Coverage, Bear_Type, VAT) Values (1, 3, 2, -1, 20, -1, -1, -1, 1, 0)");
    Exec(
        "Insert Into Classes_Service_Info (Class_id, Contract_id, Group_id, Proc_id, Is_Excepted, Discount, "
        "Bear_Percent, Bear_Amount, Coverage, VAT) Values (1, 3, 2, 12, 0, -1, 0, -1, -1, 0)");
  }

  // Runs an invoice operation in the session; the result's English text, "" when done.
  template <class Op>
  std::string Run(Op op) {
    std::string refused;
    driver->run([&] {
      billing::InvoiceResult r = op(core::UniMainModule()->Conn);
      if (!r) refused = r.English.empty() ? "(silent)" : r.English;
    });
    return refused;
  }
  std::string Post(billing::BillHeader& h, billing::BillLine l, int stored = -1) {
    billing::SaveOutcome out;
    return Run([&](lib::Tx11AdoConnection& c) {
      return billing::PostBillLine(c, h, stored < 0 ? h.Bill_id : stored, l, out);
    });
  }
  std::string Save(billing::BillHeader& h, int stored, billing::SaveOutcome* outcome = nullptr) {
    billing::SaveOutcome out;
    std::string r = Run([&](lib::Tx11AdoConnection& c) { return billing::SaveBill(c, h, stored, out); });
    if (outcome) *outcome = out;
    return r;
  }

  // Everything an invoice save writes, for "nothing changed" checks.
  std::vector<std::string> All() {
    std::vector<std::string> out = testdb::Books(conn());
    for (const char* sql : {"Select * From Bills_a Order By Bill_type, Bill_id",
                            "Select * From Bills_b Order By Bill_type, Bill_id, Row_id",
                            "Select * From Vouchers Order By Trans_type, Trans_id"})
      for (const auto& row : conn().Query(sql).rows) {
        std::string line;
        for (const auto& v : row) line += (v.IsEmptyOrNull() ? std::string("-") : v.AsText()) + "|";
        out.push_back(line);
      }
    return out;
  }
  // Brings the books in step with bills written straight into the tables, as the rebuild does.
  void RebuildBooks() {
    driver->run([&] {
      accounts::VoucherResult r = accounts::RecalculateCustLedger(core::UniMainModule()->Conn, 0);
      ASSERT_TRUE(r.Done) << r.English;
    });
  }
  std::vector<db::Currency> PatientMonth(int cust) {
    return Sides("Cust_ledger", "Cust_id = " + std::to_string(cust) +
                                    " And Year_id = " + std::to_string(today / 10000) +
                                    " And Month_id = " + std::to_string(today / 100 % 100));
  }
  std::vector<db::Currency> CashMonth() {
    return Sides("Cash_ledger", "Year_id = " + std::to_string(today / 10000) +
                                    " And Month_id = " + std::to_string(today / 100 % 100));
  }
  db::Currency Money(const std::string& sql) {
    auto rows = conn().Query(sql).rows;
    return rows.empty() ? db::Currency() : rows[0][0].AsCurrency();
  }

  int today = 0;

 private:
  // Trans_debits, Trans_credits, End_debits, End_credits of a month row; empty without one.
  std::vector<db::Currency> Sides(const std::string& table, const std::string& where) {
    auto rows = conn()
                    .Query("Select Trans_debits, Trans_credits, End_debits, End_credits From " + table +
                           " Where " + where)
                    .rows;
    std::vector<db::Currency> v;
    if (!rows.empty())
      for (const auto& x : rows[0]) v.push_back(x.AsCurrency());
    return v;
  }
};

}  // namespace billingtest
