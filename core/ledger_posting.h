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
// commit, so a posting is never kept in part. A posting is three statements that read nothing back (the
// month row made or added to, the later months carried, the balance copy), so on PostgreSQL they travel
// with the next statement the action sends. Each posting first takes the lock of the ledger it writes (the
// patient's, or the cash ledger's), so postings of different sessions never overwrite each other's month
// rows. Each is logged as the program always logged its postings: "DoUpdateCustLedger (<patient>, <date>,
// <debits>, <credits>):<today>" and "DoUpdateCashLedger (<date>, <in>, <out>):<today>". Screens do not call
// them directly: they save and cancel vouchers through accounts/vouchers/voucher_record.h, which also keeps
// the balance copies and the bill's paid amount in step; the session calls of ledger_calls.h post through
// them too.
//
// The locks of the books. An action that writes money locks what it writes and nothing more, so that
// actions on different patients go on side by side (several server processes on one PostgreSQL database
// add throughput), and always in this order, so that two actions never wait for each other crosswise:
//   1. the books, shared by every such action (LockBooks); the rebuild of every ledger takes them alone;
//   2. the documents it changes, by their keys: vouchers before bills (LockVoucher, LockBill);
//   3. the patients whose ledgers it posts, in ascending order (LockPatients);
//   4. the cash box (LockCashBox): its ledger, whose rows are locked as one since a posting into a month
//      carries into every later month and a new month opens with the one before (in practice the month
//      row: nearly every posting goes into the current month), and the cheques and cards it holds;
//   5. the number series it draws new keys from (lib::Tx11AdoConnection::LockSeries, under GetNextID).
// Each holds until the outermost transaction ends and costs nothing when already held: the postings take
// their own ledger's lock, and a caller takes the locks an order asks for ahead of its first higher one.
// On SQLite the transaction's write lock serialises every writer already, and these cost nothing.
#pragma once

#include <cstdint>
#include <initializer_list>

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
void PostPatientLedger(db::Connection& Db, int64_t Cust_id, int Date, db::Currency Debits,
                       db::Currency Credits);
// The same for the cash box: MoneyIn on the debit side, MoneyOut on the credit side.
void PostCashLedger(db::Connection& Db, int Date, db::Currency MoneyIn, db::Currency MoneyOut);

// The locks above, inside a transaction. LockBooks is implied by every other one.
void LockBooks(db::Connection& Db);
void LockAllBooks(db::Connection& Db);  // exclusive: waits for every writer of money, and they for it
void LockVoucher(db::Connection& Db, int Trans_type, int32_t Trans_id);
void LockBill(db::Connection& Db, int32_t Bill_type, int32_t Bill_id);
// Patients numbered 0 or below have no ledger and are left out.
void LockPatients(db::Connection& Db, std::initializer_list<int64_t> Cust_ids);
void LockCashBox(db::Connection& Db);

// Customers.Debits and Credits := the End_ sides of the patient's latest month (0 and 0 without any).
void CopyPatientBalance(db::Connection& Db, int64_t Cust_id);
// The same for every patient at once.
void CopyAllPatientBalances(db::Connection& Db);

// The cash box's closing balance of Date's month (money in minus money out); 0 when the month has no row.
db::Currency CashMonthClosing(db::Connection& Db, int Date);

// The ledger month of a date (year * 100 + month); raises db::Error for a date that is not a valid
// yyyymmdd date, naming What (for example "voucher 0/12").
int LedgerMonth(int Date, const char* What);

}  // namespace core
