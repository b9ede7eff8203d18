#include "core/ledger_posting.h"

#include <algorithm>
#include <string>
#include <vector>

#include "core/date_texts.h"
#include "core/log_file.h"
#include "library/int_date.h"

namespace core {
namespace {

// One ledger's table and the patient part of its key (none for the cash box).
struct LedgerRows {
  std::string table;
  bool perPatient;
  int64_t cust = 0;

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

// The netted sides of a balance B (an SQL expression that may be read twice), rounded to the money's four
// decimals: SQLite keeps money as a double, whose sums may carry a trace below them.
std::string NetDebit(const std::string& b) {
  return "Round(Case When (" + b + ") > 0 Then (" + b + ") Else 0 End, 4)";
}
std::string NetCredit(const std::string& b) {
  return "Round(Case When (" + b + ") > 0 Then 0 Else -(" + b + ") End, 4)";
}
std::string Zeroed(const std::string& column) {
  return "Coalesce(" + column + ", 0)";
}

// Posts into month Ym and carries the amounts into every later month, in two statements that read nothing
// back (the caller holds the ledger's lock). The month row is made when missing, opening with the closing
// balance of the latest earlier month; its opening is netted as stored, its movements added, its closing
// made anew.
void Post(db::Connection& db, const LedgerRows& l, int ym, db::Currency debits, db::Currency credits) {
  const int year = ym / 100, month = ym % 100;
  db::Transaction tx(db, db::Transaction::Joined);
  const std::string t = l.table;
  const std::string key = l.perPatient ? "Cust_id, Year_id, Month_id" : "Year_id, Month_id";
  const std::string opening = "Coalesce(o.d, 0) - Coalesce(o.c, 0)";
  const std::string newEnd = opening + " + ? - ?";
  const std::string start = Zeroed(t + ".Start_debits") + " - " + Zeroed(t + ".Start_credits");
  const std::string end = start + " + " + Zeroed(t + ".Trans_debits") + " + excluded.Trans_debits - " +
                          Zeroed(t + ".Trans_credits") + " - excluded.Trans_credits";
  db::Row params = l.Params({year, month, debits, credits});
  for (int i = 0; i < 4; ++i) {
    params.push_back(debits);
    params.push_back(credits);
  }
  for (const db::Variant& v : l.Params({ym})) params.push_back(v);
  db.ExecuteLater(
      "Insert Into " + t + " (" + key +
          ", Start_debits, Start_credits, Trans_debits, Trans_credits, End_debits, End_credits) "
          "Select " +
          std::string(l.perPatient ? "?, " : "") + "?, ?, " + NetDebit(opening) + ", " + NetCredit(opening) +
          ", ?, ?, " + NetDebit(newEnd) + ", " + NetCredit(newEnd) +
          " From (Select 0 As z) one Left Join (Select End_debits As d, End_credits As c From " + t +
          l.Where("(Year_id * 100 + Month_id) < ?") +
          " Order By Year_id Desc, Month_id Desc Limit 1) o On 1 = 1 Where 1 = 1 "
          "On Conflict (" +
          key + ") Do Update Set Start_debits = " + NetDebit(start) +
          ", Start_credits = " + NetCredit(start) + ", Trans_debits = " + Zeroed(t + ".Trans_debits") +
          " + excluded.Trans_debits, Trans_credits = " + Zeroed(t + ".Trans_credits") +
          " + excluded.Trans_credits, End_debits = " + NetDebit(end) + ", End_credits = " + NetCredit(end),
      params);
  const std::string later = Zeroed("Start_debits") + " - " + Zeroed("Start_credits") + " + ?";
  const std::string laterEnd = Zeroed("End_debits") + " - " + Zeroed("End_credits") + " + ?";
  const db::Currency change = debits - credits;
  db::Row carry;
  for (int i = 0; i < 8; ++i) carry.push_back(change);
  for (const db::Variant& v : l.Params({ym})) carry.push_back(v);
  db.ExecuteLater("Update " + t + " Set Start_debits = " + NetDebit(later) +
                      ", Start_credits = " + NetCredit(later) + ", Trans_debits = " + Zeroed("Trans_debits") +
                      ", Trans_credits = " + Zeroed("Trans_credits") +
                      ", End_debits = " + NetDebit(laterEnd) + ", End_credits = " + NetCredit(laterEnd) +
                      l.Where("(Year_id * 100 + Month_id) > ?"),
                  carry);
  tx.Commit();
}

// The names of the locks (see the header): apart from one another and from the key series' names, which
// are a table's name or a table's name with its criteria.
constexpr const char* kBooksLock = "books of money";

// Taken with the action's next statement: every action reads or writes under them at once.
void Lock(db::Connection& Db, const std::string& name) {
  LockBooks(Db);
  Db.LockKeysLater(name);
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

void LockBooks(db::Connection& Db) {
  Db.LockKeysLater(kBooksLock, db::Connection::LockMode::Shared);
}

void LockAllBooks(db::Connection& Db) {
  Db.LockKeysLater(kBooksLock);
}

void LockVoucher(db::Connection& Db, int Trans_type, int32_t Trans_id) {
  Lock(Db, "voucher " + std::to_string(Trans_type) + "/" + std::to_string(Trans_id));
}

void LockBill(db::Connection& Db, int32_t Bill_type, int32_t Bill_id) {
  Lock(Db, "bill " + std::to_string(Bill_type) + "/" + std::to_string(Bill_id));
}

void LockPatients(db::Connection& Db, std::initializer_list<int64_t> Cust_ids) {
  std::vector<int64_t> patients;
  for (int64_t c : Cust_ids)
    if (c > 0) patients.push_back(c);
  std::sort(patients.begin(), patients.end());
  for (int64_t c : patients) Lock(Db, "patient ledger " + std::to_string(c));
}

void LockCashBox(db::Connection& Db) {
  Lock(Db, "cash box");
}

void PostPatientLedger(db::Connection& Db, int64_t Cust_id, int Date, db::Currency Debits,
                       db::Currency Credits) {
  if (Cust_id <= 0) return;
  WriteLogQueued("DoUpdateCustLedger (" + std::to_string(Cust_id) + ", " + IntDateToDashText(Date) + ", " +
                 Debits.ToString() + ", " + Credits.ToString() + "):" + IntDateToStr(TodayInt()));
  const int ym = LedgerMonth(Date, "the patient posting");
  db::Transaction tx(Db, db::Transaction::Joined);
  LockPatients(Db, {Cust_id});
  Post(Db, LedgerRows{"Cust_ledger", true, Cust_id}, ym, Debits, Credits);
  CopyPatientBalance(Db, Cust_id);
  tx.Commit();
}

void PostCashLedger(db::Connection& Db, int Date, db::Currency MoneyIn, db::Currency MoneyOut) {
  WriteLogQueued("DoUpdateCashLedger (" + IntDateToDashText(Date) + ", " + MoneyIn.ToString() + ", " +
                 MoneyOut.ToString() + "):" + IntDateToStr(TodayInt()));
  const int ym = LedgerMonth(Date, "the cash posting");
  db::Transaction tx(Db, db::Transaction::Joined);
  LockCashBox(Db);
  Post(Db, LedgerRows{"Cash_ledger", false, {}}, ym, MoneyIn, MoneyOut);
  tx.Commit();
}

void CopyPatientBalance(db::Connection& Db, int64_t Cust_id) {
  if (Cust_id <= 0) return;
  const std::string latest =
      " From Cust_ledger l Where l.Cust_id = ? Order By l.Year_id Desc, l.Month_id Desc Limit 1), 0)";
  Db.ExecuteLater("Update Customers Set Debits = Coalesce((Select l.End_debits" + latest +
                      ", Credits = Coalesce((Select l.End_credits" + latest + " Where Cust_id = ?",
                  db::Row{Cust_id, Cust_id, Cust_id});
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
