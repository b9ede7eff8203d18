/*
 * Posts amounts to the patient and cash ledgers over the session's connection, and sums vouchers
 * into a cash amount. Each posting runs in its own transaction, and UseOldValues picks whether the
 * old or the new date (and patient) receives it. Exceptions from the database work are caught and
 * logged, then become false or a zero amount; the postings also put the text in LastError. The
 * field versions read old and current values from data set fields and pass them on.
 */
#include "core/ledger_calls.h"

#include <exception>
#include <string>
#include <vector>

#include "core/data_access.h"
#include "core/date_texts.h"
#include "core/field_values.h"
#include "core/ledger_posting.h"
#include "core/log_file.h"
#include "core/uni_main_module.h"
#include "library/int_date.h"
#include "library/tx11_ado_connection.h"

namespace core {
namespace {

// Hijri-dated postings are refused: a ledger month mixes no calendars.
bool IsLedgerDate(int date) {
  return lib::IsValidIntDate(date) && !lib::IsHijriDate(date);
}

}  // namespace

// The old date comes before the new one, but the new patient before the old. UpdateCashLedger
// takes the new date first, and the compiler does not notice swapped integers.
bool UpdateCustLedger(int OldDate, int NewDate, int64_t NewCust_id, int64_t OldCust_id, db::Currency Debits,
                      db::Currency Credits, bool UseOldValues) {
  TUniMainModule* m = UniMainModule();
  // Written before the connection is checked, so a call that ends there leaves a line too.
  WriteLogQueued("UpdateCustLedger (Cust_id:" + std::to_string(NewCust_id) + ", Trans_date:" +
                 IntDateToStr(NewDate) + ", Debits:" + Debits.ToString() + ", Credits:" + Credits.ToString() +
                 ", UseOldValues:" + (UseOldValues ? "True" : "False") + ")");
  lib::Tx11AdoConnection* conn = SessionConnection();
  if (!conn) return false;
  // When a posting moves from patient 7 to 9, the call with UseOldValues posts to 7 on the old
  // date, and the balance copy of 9 is refreshed below.
  const int64_t cust = UseOldValues ? OldCust_id : NewCust_id;
  const int date = UseOldValues ? OldDate : NewDate;
  try {
    // Thrown inside the try, so a refused date is logged and reported like a database error,
    // before a transaction begins.
    if (!IsLedgerDate(date)) throw db::Error("no ledger month for the date " + std::to_string(date));
    db::Connection& db = conn->Database();
    db::Transaction tx(db);
    PostPatientLedger(db, cust, date, Debits, Credits);
    // The patient whose month changed keeps a true balance copy (the posting refreshed it), also when a
    // posting is moved from one patient to another.
    if (cust != NewCust_id) CopyPatientBalance(db, NewCust_id);
    // The posting and the other patient's balance copy are committed together.
    tx.Commit();
    return true;
  } catch (const std::exception& e) {
    WriteLog("UpdateCustLedgerF:" + std::string(e.what()));
    if (m) m->LastError = e.what();
    return false;
  }
}

bool UpdateCashLedger(int NewDate, int OldDate, bool UseOldValues, db::Currency CashDebit,
                      db::Currency CashCredit) {
  lib::Tx11AdoConnection* conn = SessionConnection();
  if (!conn) return false;
  const int date = UseOldValues ? OldDate : NewDate;
  try {
    if (!IsLedgerDate(date)) throw db::Error("no ledger month for the date " + std::to_string(date));
    db::Connection& db = conn->Database();
    db::Transaction tx(db);
    PostCashLedger(db, date, CashDebit, CashCredit);
    // Checked after posting, so the closing includes this amount. Zero passes; a negative closing
    // returns before Commit, leaving LastError unchanged.
    if (CashMonthClosing(db, date) < db::Currency()) return false;
    tx.Commit();
    return true;
  } catch (const std::exception& e) {
    WriteLog("UpdateCashLedger:" + std::string(e.what()));
    if (TUniMainModule* m = UniMainModule()) m->LastError = e.what();
    return false;
  }
}

// Zero is also the answer when there is no connection or the query fails.
db::Currency CashAmountDate(int Date) {
  lib::Tx11AdoConnection* conn = SessionConnection();
  if (!conn) return {};
  try {
    // Sums up to and including Date. Credits of 500 and 200 in types 0 and 3 with a debit of 300
    // in type 1 give 400; other types add nothing. Coalesce turns the null sum of no matching
    // vouchers into 0.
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
  // FieldAsInt with true reads the field's old value. Patient ids stay 64-bit, while dates are
  // narrowed to int.
  return UpdateCustLedger(static_cast<int>(FieldAsInt(DateField, true)),
                          static_cast<int>(FieldAsInt(DateField)), FieldAsInt(CustField),
                          FieldAsInt(CustField, true), Debits, Credits, UseOldValues);
}

bool UpdateCashLedgerFromField(const lib::TField* DateField, bool UseOldValues, db::Currency CashDebit,
                               db::Currency CashCredit) {
  // Current value first, then the old one, matching UpdateCashLedger's order.
  return UpdateCashLedger(static_cast<int>(FieldAsInt(DateField)),
                          static_cast<int>(FieldAsInt(DateField, true)), UseOldValues, CashDebit, CashCredit);
}

db::Currency CashAmountAtFieldDate(const lib::TField* DateField) {
  return CashAmountDate(static_cast<int>(FieldAsInt(DateField)));
}

}  // namespace core
