// The month posting of the patient ledger (Cust_ledger, one row per patient and month) and the cash ledger
// (Cash_ledger, one row per month), kept netted: of an opening (Start_) or closing (End_) balance at most one
// side is non-zero, End = net of (Start + Trans), and each month's Start is the End of the latest earlier
// month that has a row. Netting matters beyond looks: the receivables list reads a patient with Debits and
// Credits both 0 as settled, so a patient who paid everything must read 0/0, not 350/350.
//
// A month is the year and month digits of the yyyymmdd date (date / 10000, date / 100 % 100), so a date of
// another calendar posts into the month its digits say; new vouchers are dated Gregorian.
//
// These run on the caller's connection and inside its transaction (in one of their own when there is
// none), without a savepoint: they raise db::Error on failure and leave the caller's transaction unable to
// commit, so a posting is never kept in part. Each posting first takes the ledgers' lock (LockLedgers), so
// postings of different sessions never overwrite each other's month rows. Each is logged as the program
// always logged its postings: "DoUpdateCustLedger (<patient>, <date>, <debits>, <credits>):<today>" and
// "DoUpdateCashLedger (<date>, <in>, <out>):<today>". Screens do not call them directly: they save and cancel
// vouchers through accounts/vouchers/voucher_record.h, which also keeps the balance copies and the bill's
// paid amount in step; the session calls of ledger_calls.h post through them too.
#pragma once

#include "platform/db/connection.h"
#include "platform/db/currency.h"

namespace core {

// Netting of two sides: (Debits - Credits, 0) when the debits are larger, else (0, Credits - Debits).
struct Sides {
  db::Currency Debits, Credits;
  static Sides Net(db::Currency Debits, db::Currency Credits);
  db::Currency Balance() const { return Debits - Credits; }
  bool operator==(const Sides&) const = default;
};

// Adds Debits (owed by the patient) and Credits (paid by the patient) to the patient's month of Date and
// carries them into every later month row; a missing month row is made first, opening with the closing
// balance of the latest earlier month. Then the patient's balance copy follows (CopyPatientBalance).
// Patients numbered 0 or below have no ledger: nothing is posted. An invoice posts its net amount here as
// a debit on its bill date (and its reversal, negated, before it changes).
void PostPatientLedger(db::Connection& Db, db::Currency Cust_id, int Date, db::Currency Debits,
                       db::Currency Credits);
// The same for the cash box: MoneyIn on the debit side, MoneyOut on the credit side.
void PostCashLedger(db::Connection& Db, int Date, db::Currency MoneyIn, db::Currency MoneyOut);

// Serialises every writer of the ledgers and the vouchers until the outermost transaction ends: it is the
// lock the voucher numbers are taken under, so one lock guards all of them. Inside a transaction.
void LockLedgers(db::Connection& Db);

// Customers.Debits and Credits := the End_ sides of the patient's latest month (0 and 0 without any).
void CopyPatientBalance(db::Connection& Db, db::Currency Cust_id);
// The same for every patient at once.
void CopyAllPatientBalances(db::Connection& Db);

// The cash box's closing balance of Date's month (money in minus money out); 0 when the month has no row.
db::Currency CashMonthClosing(db::Connection& Db, int Date);

// The ledger month of a date (year * 100 + month); raises db::Error for a date that is not a valid
// yyyymmdd date, naming What (for example "voucher 0/12").
int LedgerMonth(int Date, const char* What);

}  // namespace core
