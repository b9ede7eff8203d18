#include "core/ledger_calls.h"

#include <exception>
#include <string>
#include <vector>

#include "core/data_access.h"
#include "core/date_texts.h"
#include "core/field_values.h"
#include "core/log_file.h"
#include "core/uni_main_module.h"
#include "library/int_date.h"
#include "library/tx11_ado_connection.h"

namespace core {
namespace {

// One ledger: its table and the key columns before Year_id and Month_id (the patient, or none for cash).
struct Ledger {
  const char* table;
  std::string keyCriteria;  // "Cust_id = ? And " or ""
  db::Row key;
};

db::Row With(const db::Row& key, std::initializer_list<db::Variant> more) {
  db::Row row = key;
  row.insert(row.end(), more);
  return row;
}

// Adds the amounts to the <first>_ and End_ balances of the ledger's months matching monthTest.
void AddToBalances(db::Connection& db, const Ledger& l, const std::string& first, const std::string& monthTest,
                   std::initializer_list<db::Variant> monthValues, db::Currency debit, db::Currency credit) {
  db::Row p{debit, credit, debit, credit};
  p.insert(p.end(), l.key.begin(), l.key.end());
  p.insert(p.end(), monthValues);
  db.Execute("Update " + std::string(l.table) + " Set " + first + "_debits = " + first + "_debits + ?, " + first +
                 "_credits = " + first + "_credits + ?, End_debits = End_debits + ?, End_credits = End_credits + ? "
                 "Where " + l.keyCriteria + monthTest,
             p);
}

// A ledger month is year * 100 + month.
void Post(db::Connection& db, const Ledger& l, int year, int month, db::Currency debit, db::Currency credit) {
  const std::string table = l.table;
  const int ym = year * 100 + month;
  db::Result here = db.Query("Select Year_id From " + table + " Where " + l.keyCriteria + "Year_id = ? And Month_id = ?",
                             With(l.key, {year, month}));
  if (here.rows.empty()) {
    // A new month opens with the balances the month before it ended with.
    db::Result before = db.Query("Select End_debits, End_credits From " + table + " Where " + l.keyCriteria +
                                     "(Year_id * 100 + Month_id) < ? Order By Year_id Desc, Month_id Desc Limit 1",
                                 With(l.key, {ym}));
    db::Currency startDebits, startCredits;
    if (!before.rows.empty()) {
      startDebits = before.rows[0][0].AsCurrency();
      startCredits = before.rows[0][1].AsCurrency();
    }
    std::string columns = l.keyCriteria.empty() ? "" : "Cust_id, ";
    std::string marks = l.keyCriteria.empty() ? "" : "?, ";
    db.Execute("Insert Into " + table + " (" + columns +
                   "Year_id, Month_id, Start_debits, Start_credits, Trans_debits, Trans_credits, End_debits, "
                   "End_credits) Values (" + marks + "?, ?, ?, ?, 0, 0, ?, ?)",
               With(l.key, {year, month, startDebits, startCredits, startDebits, startCredits}));
  }
  // The month's own movement, then the opening balances of every later month.
  AddToBalances(db, l, "Trans", "Year_id = ? And Month_id = ?", {year, month}, debit, credit);
  AddToBalances(db, l, "Start", "(Year_id * 100 + Month_id) > ?", {ym}, debit, credit);
}

// Customers.Debits and Credits := the patient's latest ledger month's end balances (0 without any).
void CopyBalance(db::Connection& db, db::Currency cust) {
  db::Result last = db.Query(
      "Select End_debits, End_credits From Cust_ledger Where Cust_id = ? Order By Year_id Desc, Month_id Desc Limit 1",
      db::Row{cust});
  db::Currency debits, credits;
  if (!last.rows.empty()) {
    debits = last.rows[0][0].AsCurrency();
    credits = last.rows[0][1].AsCurrency();
  }
  db.Execute("Update Customers Set Debits = ?, Credits = ? Where Cust_id = ?", db::Row{debits, credits, cust});
}

bool IsLedgerDate(int date) {
  return lib::IsValidIntDate(date) && !lib::IsHijriDate(date);
}

}  // namespace

bool UpdateCustLedger(int OldDate, int NewDate, db::Currency NewCust_id, db::Currency OldCust_id,
                      db::Currency Debits, db::Currency Credits, bool UseOldValues) {
  TUniMainModule* m = UniMainModule();
  WriteLog("UpdateCustLedger (Cust_id:" + NewCust_id.ToString() + ", Trans_date:" + IntDateToStr(NewDate) +
           ", Debits:" + Debits.ToString() + ", Credits:" + Credits.ToString() +
           ", UseOldValues:" + (UseOldValues ? "True" : "False") + ")");
  lib::Tx11AdoConnection* conn = SessionConnection();
  if (!conn) return false;
  const db::Currency cust = UseOldValues ? OldCust_id : NewCust_id;
  const int date = UseOldValues ? OldDate : NewDate;
  try {
    if (!IsLedgerDate(date)) throw db::Error("no ledger month for the date " + std::to_string(date));
    db::Connection& db = conn->Database();
    db::Transaction tx(db);
    Post(db, Ledger{"Cust_ledger", "Cust_id = ? And ", db::Row{cust}}, lib::IntDateYear(date),
         lib::IntDateMonth(date), Debits, Credits);
    // The patient whose month changed keeps a true balance copy, also when a posting is moved from one
    // patient to another.
    CopyBalance(db, cust);
    if (cust != NewCust_id) CopyBalance(db, NewCust_id);
    tx.Commit();
    return true;
  } catch (const std::exception& e) {
    WriteLog("UpdateCustLedgerF:" + std::string(e.what()));
    if (m) m->LastError = e.what();
    return false;
  }
}

bool UpdateCashLedger(int NewDate, int OldDate, bool UseOldValues, db::Currency CashDebit, db::Currency CashCredit) {
  lib::Tx11AdoConnection* conn = SessionConnection();
  if (!conn) return false;
  const int date = UseOldValues ? OldDate : NewDate;
  try {
    if (!IsLedgerDate(date)) throw db::Error("no ledger month for the date " + std::to_string(date));
    const int year = lib::IntDateYear(date), month = lib::IntDateMonth(date);
    db::Connection& db = conn->Database();
    db::Transaction tx(db);
    Post(db, Ledger{"Cash_ledger", "", {}}, year, month, CashDebit, CashCredit);
    db::Result ends = db.Query("Select End_debits, End_credits From Cash_ledger Where Year_id = ? And Month_id = ?",
                               db::Row{year, month});
    if (ends.rows.empty() || ends.rows[0][0].AsCurrency() < ends.rows[0][1].AsCurrency()) return false;
    tx.Commit();
    return true;
  } catch (const std::exception& e) {
    WriteLog("UpdateCashLedger:" + std::string(e.what()));
    if (TUniMainModule* m = UniMainModule()) m->LastError = e.what();
    return false;
  }
}

db::Currency CashAmountDate(int Date) {
  lib::Tx11AdoConnection* conn = SessionConnection();
  if (!conn) return {};
  try {
    db::Result r = conn->Database().Query(
        "Select Coalesce(Sum(Case When Trans_type In (0, 3) Then Credits Else 0 End), 0) - "
        "Coalesce(Sum(Case When Trans_type In (1, 4) Then Debits Else 0 End), 0) From Vouchers "
        "Where Pay_method = 0 And Deleted = 0 And Trans_date <= ?",
        db::Row{Date});
    return r.rows.empty() ? db::Currency() : r.rows[0][0].AsCurrency();
  } catch (const std::exception& e) {
    WriteLog("CashAmountDate:" + std::string(e.what()));
    return {};
  }
}

bool UpdateCustLedgerFromFields(const lib::TField* CustField, const lib::TField* DateField, bool UseOldValues,
                                db::Currency Debits, db::Currency Credits) {
  return UpdateCustLedger(static_cast<int>(FieldAsInt(DateField, true)), static_cast<int>(FieldAsInt(DateField)),
                          FieldAsCurr(CustField), FieldAsCurr(CustField, true), Debits, Credits, UseOldValues);
}

bool UpdateCashLedgerFromField(const lib::TField* DateField, bool UseOldValues, db::Currency CashDebit,
                               db::Currency CashCredit) {
  return UpdateCashLedger(static_cast<int>(FieldAsInt(DateField)), static_cast<int>(FieldAsInt(DateField, true)),
                          UseOldValues, CashDebit, CashCredit);
}

db::Currency CashAmountAtFieldDate(const lib::TField* DateField) {
  return CashAmountDate(static_cast<int>(FieldAsInt(DateField)));
}

}  // namespace core
