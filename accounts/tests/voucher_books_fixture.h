// A clinic database on each engine with two patients, and readers of the books the voucher record keeps:
// ledger months, balance copies, paid amounts, and a whole-books snapshot.
#pragma once

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "accounts/vouchers/ledger_posting.h"
#include "accounts/vouchers/voucher_record.h"
#include "tests/support/books_check.h"
#include "tests/support/clinic_database_test.h"
#include "tests/support/currency_values.h"

namespace accountstest {

using testdb::C;

class VoucherBooks : public admintest::ClinicDatabaseTest {
 protected:
  using V = std::vector<db::Currency>;
  static constexpr int kAmal = 1001, kBasem = 1002;  // patients

  void SetUp() override {
    ClinicDatabaseTest::SetUp();
    if (IsSkipped()) return;
    conn().Execute(
        "Insert Into Customers (Cust_id, File_type, File_id, Debits, Credits) Values (?, 1, 1, 0, 0), "
        "(?, 1, 2, 0, 0)",
        db::Row{kAmal, kBasem});
  }

  // An invoice, and its net debit posted to its patient as the invoice screens post it.
  void Bill(int type, int id, int cust, int date, const char* total, const char* coDisc = "0",
            const char* patDisc = "0", int doctor = 0, int clinic = 0) {
    conn().Execute(
        "Insert Into Bills_a (Bill_type, Bill_id, Bill_date, Cust_id, Total_Cost, Co_disc, Pat_disc, "
        "Amount, Deleted, Doctor_id, Clinic_id) Values (?, ?, ?, ?, ?, ?, ?, 0, 0, ?, ?)",
        db::Row{type, id, date, cust, C(total), C(coDisc), C(patDisc), doctor, clinic});
    accounts::PostPatientLedger(conn(), cust, date, C(total) - C(coDisc) - C(patDisc), db::Currency());
  }

  accounts::Voucher Make(accounts::VoucherKind kind, int date, const char* amount, int cust = 0,
                         int billType = 0, int billId = 0,
                         accounts::PayMethod method = accounts::PayMethod::Cash, int user = 7) {
    accounts::Voucher v = accounts::Voucher::New(kind, date);
    const bool in = kind == accounts::VoucherKind::Receipt || kind == accounts::VoucherKind::Deposit;
    (in ? v.Credits : v.Debits) = C(amount);
    v.Cust_id = cust;
    v.Bill_type = billType;
    v.Bill_id = billId;
    v.Pay_method = method;
    v.User_id = user;
    return v;
  }
  // Inserts and expects success; the voucher's number.
  int Insert(accounts::Voucher v) {
    accounts::VoucherResult r = accounts::InsertVoucher(Conn, v);
    EXPECT_TRUE(r.Done) << r.English;
    return v.Trans_id;
  }

  // Start, Trans and End debits and credits of a month; empty without a row.
  V PatientMonth(int cust, int year, int month) {
    return Row("Cust_ledger", "Cust_id = ? And Year_id = ? And Month_id = ?", db::Row{cust, year, month});
  }
  V CashMonth(int year, int month) {
    return Row("Cash_ledger", "Year_id = ? And Month_id = ?", db::Row{year, month});
  }
  V Balance(int cust) {
    db::Result r = conn().Query("Select Debits, Credits From Customers Where Cust_id = ?", db::Row{cust});
    return {r.rows[0][0].AsCurrency(), r.rows[0][1].AsCurrency()};
  }
  db::Currency Paid(int type, int id) {
    db::Result r =
        conn().Query("Select Amount From Bills_a Where Bill_type = ? And Bill_id = ?", db::Row{type, id});
    return r.rows[0][0].AsCurrency();
  }
  int64_t Count(const std::string& table) {
    return conn().Query("Select Count(*) From " + table).rows[0][0].AsInt();
  }

  // Every row of the derived books as text, in key order (books_check.h).
  std::vector<std::string> Books() { return testdb::Books(conn()); }

 private:
  V Row(const std::string& table, const std::string& where, const db::Row& params) {
    db::Result r = conn().Query(
        "Select Start_debits, Start_credits, Trans_debits, Trans_credits, End_debits, "
        "End_credits From " +
            table + " Where " + where,
        params);
    V v;
    if (!r.rows.empty())
      for (const auto& x : r.rows[0]) v.push_back(x.AsCurrency());
    return v;
  }
};

}  // namespace accountstest
