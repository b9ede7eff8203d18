// The patient and cash ledgers as the session posts to them, and the calls screens make from dataset fields.
//
// They post through the month postings of ledger_posting.h (netted balances, under the ledgers' lock), the
// same the voucher record uses. Each posting runs in one transaction (nested in the caller's): a failure
// leaves the ledgers as they were. Dates are Gregorian yyyymmdd integers.
#pragma once

#include "platform/db/currency.h"

namespace lib {
class TField;
}

namespace core {

// Posts Debits and Credits to the patient's month (OldCust_id and OldDate when UseOldValues, else NewCust_id
// and NewDate), then copies each touched patient's latest End_debits and End_credits into Customers.Debits
// and Credits. Logged as "UpdateCustLedger (Cust_id:..., Trans_date:dd/mm/yyyy, Debits:..., Credits:...,
// UseOldValues:...)". False (error logged as "UpdateCustLedgerF:" and kept as the session's LastError) on
// failure or a date that is none.
bool UpdateCustLedger(int OldDate, int NewDate, int64_t NewCust_id, int64_t OldCust_id, db::Currency Debits,
                      db::Currency Credits, bool UseOldValues);
// Posts the cash debit (money into the box) and credit (money out) to the month of OldDate when
// UseOldValues, else of NewDate. False, and nothing changed, when the month would end with more drawn than
// held (End_debits below End_credits) or the posting fails.
bool UpdateCashLedger(int NewDate, int OldDate, bool UseOldValues, db::Currency CashDebit,
                      db::Currency CashCredit);
// The cash in the box up to and including Date: credits of vouchers of kinds 0 and 3 minus debits of kinds 1
// and 4, paid in cash (Pay_method 0) and not cancelled. 0 on error (logged as "CashAmountDate:").
db::Currency CashAmountDate(int Date);

// The same calls with the patient and date taken from a bill's or voucher's fields: the current values as
// the new ones, the values last read from the database as the old ones.
bool UpdateCustLedgerFromFields(const lib::TField* CustField, const lib::TField* DateField, bool UseOldValues,
                                db::Currency Debits, db::Currency Credits);
bool UpdateCashLedgerFromField(const lib::TField* DateField, bool UseOldValues, db::Currency CashDebit,
                               db::Currency CashCredit);
db::Currency CashAmountAtFieldDate(const lib::TField* DateField);

}  // namespace core
