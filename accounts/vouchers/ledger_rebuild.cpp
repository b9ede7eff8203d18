#include "accounts/vouchers/ledger_rebuild.h"

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "accounts/vouchers/ledger_posting.h"
#include "accounts/vouchers/voucher_transaction.h"
#include "core/money_sql.h"
#include "library/bidi_mode.h"
#include "library/int_date.h"
#include "library/tx11_ado_connection.h"
#include "platform/db/connection.h"

namespace accounts {
namespace {

// One ledger's movements per month (year * 100 + month): debits, credits.
using Months = std::map<int, std::pair<db::Currency, db::Currency>>;

// Month rows written many to a statement: one round trip per batch instead of one per row. On SQLite a
// batch is a multi-row VALUES list; on PostgreSQL each column goes as one array the server unnests, which
// spares it binding and planning thousands of parameters (the list took twice as long there). "Array"
// names the array types: the house SQL reads brackets as quoted names.
class MonthRowWriter {
 public:
  MonthRowWriter(db::Connection& Db, bool PerPatient)
      : db_(Db),
        perPatient_(PerPatient),
        arrays_(Db.GetEngine() == db::Engine::PostgreSQL),
        columns_(PerPatient ? 9 : 8),
        batch_(arrays_ ? 10000 : 500) {
    if (arrays_) columnTexts_.resize(columns_);
  }

  // A ledger's rows from its movements: each month opens with the closing balance of the month before it.
  // The patient's latest closing balance comes back.
  Sides Write(const db::Currency* Cust, const Months& months) {
    Sides start;
    for (const auto& [ym, moved] : months) {
      const Sides end = Sides::Net(start.Debits + moved.first, start.Credits + moved.second);
      if (Cust) Add(*Cust);
      for (db::Variant v : {db::Variant(ym / 100), db::Variant(ym % 100), db::Variant(start.Debits),
                            db::Variant(start.Credits), db::Variant(moved.first), db::Variant(moved.second),
                            db::Variant(end.Debits), db::Variant(end.Credits)})
        Add(std::move(v));
      if (++rows_ == batch_) Flush();
      start = end;
    }
    return start;
  }

  void Flush() {
    if (rows_ == 0) return;
    if (arrays_) {
      db::Row arrays;
      for (std::string& text : columnTexts_) {
        arrays.push_back(db::Variant("{" + text + "}"));
        text.clear();
      }
      db_.Execute(Statement(0), arrays);
    } else if (rows_ != batch_ || fullBatch_.empty()) {
      std::string sql = Statement(rows_);
      if (rows_ == batch_) fullBatch_ = sql;
      db_.Execute(sql, params_);
    } else {
      db_.Execute(fullBatch_, params_);
    }
    params_.clear();
    rows_ = 0;
    column_ = 0;
  }

 private:
  void Add(db::Variant v) {
    if (!arrays_) {
      params_.push_back(std::move(v));
      return;
    }
    std::string& text = columnTexts_[column_];
    if (!text.empty()) text += ',';
    text += v.AsText();
    column_ = (column_ + 1) % columns_;
  }

  // rows: the VALUES list's length (SQLite).
  std::string Statement(int rows) const {
    std::string sql = perPatient_ ? "Insert Into Cust_ledger (Cust_id, " : "Insert Into Cash_ledger (";
    sql +=
        "Year_id, Month_id, Start_debits, Start_credits, Trans_debits, Trans_credits, End_debits, "
        "End_credits) ";
    if (arrays_) {
      sql += "Select * From unnest(";
      for (int c = 0; c < columns_; ++c) {
        const bool yearOrMonth = c - (perPatient_ ? 1 : 0) < 2 && c >= (perPatient_ ? 1 : 0);
        sql += c > 0 ? ", " : "";
        sql += yearOrMonth ? "Cast(? As integer Array)" : "Cast(? As numeric Array)";
      }
      return sql + ")";
    }
    sql += "Values ";
    const char* row = perPatient_ ? "(?, ?, ?, ?, ?, ?, ?, ?, ?)" : "(?, ?, ?, ?, ?, ?, ?, ?)";
    for (int i = 0; i < rows; ++i) {
      if (i > 0) sql += ", ";
      sql += row;
    }
    return sql;
  }

  db::Connection& db_;
  bool perPatient_;
  bool arrays_;  // PostgreSQL
  int columns_;
  // Rows a statement: the VALUES list stays well inside SQLite's limit on a statement's parameters.
  int batch_;
  db::Row params_;
  std::vector<std::string> columnTexts_;
  int rows_ = 0, column_ = 0;
  std::string fullBatch_;
};

db::Currency Money(const db::Variant& v) {
  return v.IsEmptyOrNull() ? db::Currency() : v.AsCurrency();
}

// A stored row's kind, as a refusal of the rebuild names it in each language.
struct RowKind {
  const char* english;
  const char* arabic;
};
constexpr RowKind kInvoiceRow{.english = "invoice", .arabic = "الفاتورة"};
constexpr RowKind kVoucherRow{.english = "voucher", .arabic = "السند"};

// The ledger month of a stored row's date. A date that is not one stops the rebuild, naming the row
// ("voucher 2/12") so that it can be put right: the user's data to mend, told in the session's language.
int MonthOf(const db::Row& r, const RowKind& kind) {
  const int date = static_cast<int>(r[2].AsInt());
  if (lib::IsValidIntDate(date)) return lib::IntDateYear(date) * 100 + lib::IntDateMonth(date);
  const std::string row = r[0].AsText() + "/" + r[1].AsText(), stored = std::to_string(date);
  throw db::Error(failure::Kind::Refusal,
                  lib::IsProgramRightToLeft()
                      ? "تاريخ " + std::string(kind.arabic) + " " + row + " غير صالح (" + stored + ")."
                      : std::string(kind.english) + " " + row + " has no valid date (" + stored + ").");
}

VoucherResult Rebuild(db::Connection& db, int64_t cust) {
  const bool all = cust <= 0;
  const std::string scope = all ? "" : " And Cust_id = ?";
  const db::Row scopeParams = all ? db::Row{} : db::Row{cust};
  // Every ledger: no other writer of money meanwhile. One patient's: that patient's postings wait.
  if (all)
    LockAllBooks(db);
  else
    LockPatients(db, {cust});

  db.Execute("Delete From Cust_ledger" + std::string(all ? "" : " Where Cust_id = ?"), scopeParams);
  if (all) db.Execute("Delete From Cash_ledger");
  db.Execute("Update Vouchers Set Debits = 0 Where Debits Is Null");
  db.Execute("Update Vouchers Set Credits = 0 Where Credits Is Null");

  // The movements per patient and month, and the cash box's per month, summed here to the exact cent.
  std::map<int64_t, Months> patients;  // by raw Cust_id
  Months cash;
  db::Result bills = db.Query(
      "Select Bill_type, Bill_id, Bill_date, Cust_id, Total_Cost, Co_disc, Pat_disc From Bills_a "
      "Where Coalesce(Deleted, 0) = 0 And Cust_id > 0" +
          scope,
      scopeParams);
  for (const auto& b : bills.rows)
    patients[Money(b[3]).Raw()][MonthOf(b, kInvoiceRow)].first += Money(b[4]) - Money(b[5]) - Money(b[6]);
  bills = {};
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
    const int ym = MonthOf(v, kVoucherRow);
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
  vouchers = {};

  MonthRowWriter patientRows(db, true);
  for (const auto& [raw, months] : patients) {
    const db::Currency id = db::Currency::FromRaw(raw);
    patientRows.Write(&id, months);
  }
  patientRows.Flush();
  if (all) {
    MonthRowWriter cashRows(db, false);
    cashRows.Write(nullptr, cash);
    cashRows.Flush();
    CopyAllPatientBalances(db);
  } else {
    CopyPatientBalance(db, cust);
  }

  // Paid amounts: the receipts, payments and adjustments of each invoice, whoever's they are. Rows that
  // already hold their amount are left alone (on SQLite a sum of doubles may differ from it by noise only).
  const std::string paying = "Coalesce(v.Deleted, 0) = 0 And v.Trans_type In (0, 1, 2)";
  const std::string billScope = all ? "" : " And Bills_a.Cust_id = ?";
  db.Execute(
      "Update Bills_a Set Amount = 0 Where (Amount Is Null Or Amount <> 0) And Not Exists (Select 1 "
      "From Vouchers v Where v.Bill_type = Bills_a.Bill_type And v.Bill_id = Bills_a.Bill_id And " +
          paying + ")" + billScope,
      scopeParams);
  db::Row paidParams = scopeParams;
  if (!all) paidParams.push_back(cust);
  db.Execute(
      "Update Bills_a Set Amount = p.Paid From (Select v.Bill_type, v.Bill_id, Sum(v.Credits - v.Debits) As "
      "Paid "
      "From Vouchers v" +
          std::string(all ? ""
                          : " Join Bills_a b On b.Bill_type = v.Bill_type And b.Bill_id = v.Bill_id And "
                            "b.Cust_id = ?") +
          " Where " + paying +
          " Group By v.Bill_type, v.Bill_id) p Where Bills_a.Bill_type = p.Bill_type And "
          "Bills_a.Bill_id = p.Bill_id And (Bills_a.Amount Is Null Or " +
          core::MoneyCompare("Bills_a.Amount", "<>", "p.Paid") + ")" + billScope,
      paidParams);
  // A voucher of an invoice belongs to the invoice's doctor and clinic.
  db.Execute(
      "Update Vouchers Set Doctor_id = Coalesce(b.Doctor_id, 0), Clinic_id = Coalesce(b.Clinic_id, 0) "
      "From Bills_a b Where b.Bill_type = Vouchers.Bill_type And b.Bill_id = Vouchers.Bill_id" +
          std::string(all ? "" : " And Vouchers.Cust_id = ?") +
          " And (Vouchers.Doctor_id Is Null Or Vouchers.Doctor_id <> Coalesce(b.Doctor_id, 0) Or "
          "Vouchers.Clinic_id Is Null Or Vouchers.Clinic_id <> Coalesce(b.Clinic_id, 0))",
      scopeParams);
  return VoucherResult::Ok();
}

}  // namespace

VoucherResult RecalculateCustLedger(lib::Tx11AdoConnection& Conn, int64_t Cust_id) {
  return InOneTransaction(Conn, "RecalculateCustLedger",
                          [&](db::Connection& db) { return Rebuild(db, Cust_id); });
}

}  // namespace accounts
