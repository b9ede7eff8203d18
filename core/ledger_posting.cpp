#include "core/ledger_posting.h"

#include <string>

#include "core/date_texts.h"
#include "core/log_file.h"
#include "library/int_date.h"

namespace core {
namespace {

// One ledger's table and the patient part of its key (none for the cash box).
struct LedgerRows {
  std::string table;
  bool perPatient;
  db::Currency cust;

  std::string Where(const std::string& monthTest) const {
    return " Where " + std::string(perPatient ? "Cust_id = ? And " : "") + monthTest;
  }
  db::Row Params(std::initializer_list<db::Variant> more) const {
    db::Row p;
    if (perPatient) p.push_back(cust);
    p.insert(p.end(), more);
    return p;
  }
};

Sides Read(const db::Row& row, size_t at) {
  return Sides::Net(row[at].AsCurrency(), row[at + 1].AsCurrency());
}
Sides Plus(const Sides& s, db::Currency debits, db::Currency credits) {
  return Sides::Net(s.Debits + debits, s.Credits + credits);
}

// Posts into month Ym and carries the amounts into every later month; the closing balance of the ledger's
// latest month comes back.
Sides Post(db::Connection& db, const LedgerRows& l, int ym, db::Currency debits, db::Currency credits) {
  const int year = ym / 100, month = ym % 100;
  db::Transaction tx(db, db::Transaction::Joined);
  LockLedgers(db);
  db::Result rows = db.Query(
      "Select Year_id, Month_id, Start_debits, Start_credits, Trans_debits, Trans_credits, "
      "End_debits, End_credits From " +
          l.table + l.Where("(Year_id * 100 + Month_id) >= ?") + " Order By Year_id, Month_id",
      l.Params({ym}));
  const std::string setRow = "Update " + l.table +
                             " Set Start_debits = ?, Start_credits = ?, Trans_debits = ?, Trans_credits = ?, "
                             "End_debits = ?, End_credits = ?" +
                             l.Where("Year_id = ? And Month_id = ?");
  Sides latest;
  auto write = [&](int y, int m, const Sides& start, db::Currency td, db::Currency tc, const Sides& end) {
    latest = end;
    db.Execute(setRow, [&] {
      db::Row p{start.Debits, start.Credits, td, tc, end.Debits, end.Credits};
      for (const auto& v : l.Params({y, m})) p.push_back(v);
      return p;
    }());
  };
  size_t later = 0;
  if (!rows.rows.empty() && rows.rows[0][0].AsInt() == year && rows.rows[0][1].AsInt() == month) {
    const db::Row& r = rows.rows[0];
    const Sides start = Read(r, 2);
    const db::Currency td = r[4].AsCurrency() + debits, tc = r[5].AsCurrency() + credits;
    write(year, month, start, td, tc, Plus(start, td, tc));
    later = 1;
  } else {
    // A new month opens with the closing balance of the latest earlier month.
    db::Result before = db.Query("Select End_debits, End_credits From " + l.table +
                                     l.Where("(Year_id * 100 + Month_id) < ?") +
                                     " Order By Year_id Desc, Month_id Desc Limit 1",
                                 l.Params({ym}));
    const Sides start = before.rows.empty() ? Sides{} : Read(before.rows[0], 0);
    const Sides end = Plus(start, debits, credits);
    latest = end;
    db.Execute(
        "Insert Into " + l.table + " (" + (l.perPatient ? "Cust_id, " : "") +
            "Year_id, Month_id, Start_debits, Start_credits, Trans_debits, Trans_credits, End_debits, "
            "End_credits) Values (" +
            (l.perPatient ? "?, " : "") + "?, ?, ?, ?, ?, ?, ?, ?)",
        l.Params({year, month, start.Debits, start.Credits, debits, credits, end.Debits, end.Credits}));
  }
  for (size_t i = later; i < rows.rows.size(); ++i) {
    const db::Row& r = rows.rows[i];
    write(static_cast<int>(r[0].AsInt()), static_cast<int>(r[1].AsInt()), Plus(Read(r, 2), debits, credits),
          r[4].AsCurrency(), r[5].AsCurrency(), Plus(Read(r, 6), debits, credits));
  }
  tx.Commit();
  return latest;
}

void WriteBalanceCopy(db::Connection& Db, db::Currency Cust_id, const Sides& latest) {
  Db.Execute("Update Customers Set Debits = ?, Credits = ? Where Cust_id = ?",
             db::Row{latest.Debits, latest.Credits, Cust_id});
}

}  // namespace

Sides Sides::Net(db::Currency Debits, db::Currency Credits) {
  if (Debits > Credits) return {Debits - Credits, db::Currency()};
  return {db::Currency(), Credits - Debits};
}

int LedgerMonth(int Date, const char* What) {
  if (!lib::IsValidIntDate(Date))
    throw db::Error(std::string(What) + " has no valid date (" + std::to_string(Date) + ")");
  return lib::IntDateYear(Date) * 100 + lib::IntDateMonth(Date);
}

void LockLedgers(db::Connection& Db) {
  // The voucher numbers' own lock: one lock for every writer of money, so no two of them can wait for each
  // other crosswise.
  Db.LockKeys("Vouchers");
}

void PostPatientLedger(db::Connection& Db, db::Currency Cust_id, int Date, db::Currency Debits,
                       db::Currency Credits) {
  if (Cust_id <= db::Currency()) return;
  WriteLogQueued("DoUpdateCustLedger (" + Cust_id.ToString() + ", " + IntDateToDashText(Date) + ", " +
                 Debits.ToString() + ", " + Credits.ToString() + "):" + IntDateToStr(TodayInt()));
  db::Transaction tx(Db, db::Transaction::Joined);
  // The posting knows the closing balance of the patient's latest month: no need to read it back.
  WriteBalanceCopy(Db, Cust_id,
                   Post(Db, LedgerRows{"Cust_ledger", true, Cust_id},
                        LedgerMonth(Date, "the patient posting"), Debits, Credits));
  tx.Commit();
}

void PostCashLedger(db::Connection& Db, int Date, db::Currency MoneyIn, db::Currency MoneyOut) {
  WriteLogQueued("DoUpdateCashLedger (" + IntDateToDashText(Date) + ", " + MoneyIn.ToString() + ", " +
                 MoneyOut.ToString() + "):" + IntDateToStr(TodayInt()));
  Post(Db, LedgerRows{"Cash_ledger", false, {}}, LedgerMonth(Date, "the cash posting"), MoneyIn, MoneyOut);
}

void CopyPatientBalance(db::Connection& Db, db::Currency Cust_id) {
  if (Cust_id <= db::Currency()) return;
  db::Result last = Db.Query(
      "Select End_debits, End_credits From Cust_ledger Where Cust_id = ? "
      "Order By Year_id Desc, Month_id Desc Limit 1",
      db::Row{Cust_id});
  WriteBalanceCopy(Db, Cust_id, last.rows.empty() ? Sides{} : Read(last.rows[0], 0));
}

void CopyAllPatientBalances(db::Connection& Db) {
  // Two set-based statements whatever the number of patients; rows that already hold their balance are
  // left alone.
  Db.Execute(
      "Update Customers Set Debits = 0, Credits = 0 Where (Debits Is Null Or Debits <> 0 Or Credits Is Null "
      "Or "
      "Credits <> 0) And Not Exists (Select 1 From Cust_ledger l Where l.Cust_id = Customers.Cust_id)");
  Db.Execute(
      "Update Customers Set Debits = l.End_debits, Credits = l.End_credits From Cust_ledger l Join (Select "
      "Cust_id, Max(Year_id * 100 + Month_id) As Latest From Cust_ledger Group By Cust_id) m On m.Cust_id = "
      "l.Cust_id And (l.Year_id * 100 + l.Month_id) = m.Latest Where Customers.Cust_id = l.Cust_id And "
      "(Customers.Debits Is Null Or Customers.Debits <> l.End_debits Or Customers.Credits Is Null Or "
      "Customers.Credits <> l.End_credits)");
}

db::Currency CashMonthClosing(db::Connection& Db, int Date) {
  const int ym = LedgerMonth(Date, "the cash month");
  db::Result r =
      Db.Query("Select End_debits, End_credits From Cash_ledger Where Year_id = ? And Month_id = ?",
               db::Row{ym / 100, ym % 100});
  return r.rows.empty() ? db::Currency() : r.rows[0][0].AsCurrency() - r.rows[0][1].AsCurrency();
}

}  // namespace core
