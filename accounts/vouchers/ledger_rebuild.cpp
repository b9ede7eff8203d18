#include "accounts/vouchers/ledger_rebuild.h"

#include <map>
#include <string>
#include <utility>

#include "accounts/vouchers/ledger_posting.h"
#include "accounts/vouchers/voucher_transaction.h"
#include "library/tx11_ado_connection.h"
#include "platform/db/connection.h"

namespace accounts {
namespace {

// One ledger's movements per month (year * 100 + month), and its rows written from them: each month opens
// with the closing balance of the month before it.
using Months = std::map<int, std::pair<db::Currency, db::Currency>>;

void WriteMonths(db::Connection& db, const Months& months, const db::Currency* cust) {
  const std::string sql =
      cust ? "Insert Into Cust_ledger (Cust_id, Year_id, Month_id, Start_debits, Start_credits, "
             "Trans_debits, Trans_credits, End_debits, End_credits) Values (?, ?, ?, ?, ?, ?, ?, ?, ?)"
           : "Insert Into Cash_ledger (Year_id, Month_id, Start_debits, Start_credits, "
             "Trans_debits, Trans_credits, End_debits, End_credits) Values (?, ?, ?, ?, ?, ?, ?, ?)";
  Sides start;
  for (const auto& [ym, moved] : months) {
    const Sides end = Sides::Net(start.Debits + moved.first, start.Credits + moved.second);
    db::Row p;
    if (cust) p.push_back(*cust);
    for (db::Variant v : {db::Variant(ym / 100), db::Variant(ym % 100), db::Variant(start.Debits),
                          db::Variant(start.Credits), db::Variant(moved.first), db::Variant(moved.second),
                          db::Variant(end.Debits), db::Variant(end.Credits)})
      p.push_back(v);
    db.Execute(sql, p);
    start = end;
  }
}

db::Currency Money(const db::Variant& v) {
  return v.IsEmptyOrNull() ? db::Currency() : v.AsCurrency();
}

VoucherResult Rebuild(db::Connection& db, db::Currency cust) {
  const bool all = cust <= db::Currency();
  const std::string scope = all ? "" : " And Cust_id = ?";
  const db::Row scopeParams = all ? db::Row{} : db::Row{cust};
  LockLedgers(db);

  db.Execute("Delete From Cust_ledger" + std::string(all ? "" : " Where Cust_id = ?"), scopeParams);
  if (all) db.Execute("Delete From Cash_ledger");
  db.Execute("Update Vouchers Set Debits = 0 Where Debits Is Null");
  db.Execute("Update Vouchers Set Credits = 0 Where Credits Is Null");

  std::map<int64_t, Months> patients;  // by raw Cust_id
  Months cash;
  db::Result bills = db.Query(
      "Select Bill_type, Bill_id, Bill_date, Cust_id, Total_Cost, Co_disc, Pat_disc From Bills_a "
      "Where Coalesce(Deleted, 0) = 0 And Cust_id > 0" +
          scope,
      scopeParams);
  for (const auto& b : bills.rows) {
    const std::string what = "invoice " + b[0].AsText() + "/" + b[1].AsText();
    const int ym = LedgerMonth(static_cast<int>(b[2].AsInt()), what.c_str());
    patients[Money(b[3]).Raw()][ym].first += Money(b[4]) - Money(b[5]) - Money(b[6]);
  }
  db::Result vouchers = db.Query(
      "Select Trans_type, Trans_id, Trans_date, Cust_id, Debits, Credits, "
      "Coalesce(Pay_method, 0) From Vouchers Where Coalesce(Deleted, 0) = 0" +
          scope,
      scopeParams);
  for (const auto& v : vouchers.rows) {
    const int64_t kind = v[0].AsInt();
    const bool patient = (kind == 0 || kind == 1 || kind == 2) && Money(v[3]) > db::Currency();
    const bool box = all && v[6].AsInt() == 0 && (kind == 0 || kind == 1 || kind == 3 || kind == 4);
    if (!patient && !box) continue;
    const std::string what = "voucher " + v[0].AsText() + "/" + v[1].AsText();
    const int ym = LedgerMonth(static_cast<int>(v[2].AsInt()), what.c_str());
    const db::Currency debits = Money(v[4]), credits = Money(v[5]);
    if (patient) {
      auto& month = patients[Money(v[3]).Raw()][ym];
      month.first += debits;
      month.second += credits;
    }
    if (box) {
      auto& month = cash[ym];
      month.first += credits;  // money in
      month.second += debits;  // money out
    }
  }
  for (const auto& [raw, months] : patients) {
    const db::Currency id = db::Currency::FromRaw(raw);
    WriteMonths(db, months, &id);
  }
  if (all) {
    WriteMonths(db, cash, nullptr);
    CopyAllPatientBalances(db);
  } else {
    CopyPatientBalance(db, cust);
  }

  // Paid amounts: the receipts, payments and adjustments of each invoice.
  db.Execute(
      "Update Bills_a Set Amount = Coalesce((Select Sum(v.Credits - v.Debits) From Vouchers v "
      "Where v.Bill_type = Bills_a.Bill_type And v.Bill_id = Bills_a.Bill_id And Coalesce(v.Deleted, 0) = 0 "
      "And v.Trans_type In (0, 1, 2)), 0)" +
          std::string(all ? "" : " Where Cust_id = ?"),
      scopeParams);
  // A voucher of an invoice belongs to the invoice's doctor and clinic.
  const std::string sameBill =
      "From Bills_a b Where b.Bill_type = Vouchers.Bill_type And b.Bill_id = Vouchers.Bill_id";
  db.Execute("Update Vouchers Set Doctor_id = (Select Coalesce(b.Doctor_id, 0) " + sameBill +
                 "), Clinic_id = (Select Coalesce(b.Clinic_id, 0) " + sameBill + ") Where Exists (Select 1 " +
                 sameBill + ")" + scope,
             scopeParams);
  return VoucherResult::Ok();
}

}  // namespace

VoucherResult RecalculateCustLedger(lib::Tx11AdoConnection& Conn, db::Currency Cust_id) {
  return InOneTransaction(Conn, "RecalculateCustLedger",
                          [&](db::Connection& db) { return Rebuild(db, Cust_id); });
}

}  // namespace accounts
