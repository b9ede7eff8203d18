// What the cash box, the cheque box and the card box of one user (or of all users) hold: sums of Credits and
// Debits of the vouchers that are not cancelled, of one pay method, before, up to or on a date.
//
//   purse    Pay_method   kinds counted        the members the cash-box screens name
//   Cash     0            0, 1, 3, 4           UserCashBalanceUpTo, CashBalanceBefore, UserCashTotalsOn ...
//   Cheque   1            0, 1, 3, 4, 9        ChequeBalanceBefore, UserChequeBalanceUpTo, ChequeTotalsOn ...
//   Card     2            0, 1, 3, 4, 10       CardBalanceBefore, UserCardBalanceUpTo, CardTotalsOn ...
//
// A user of 0 or below means every user. The cash in the box of all users by kind (credits of 0 and 3 minus
// debits of 1 and 4) is core::CashAmountDate. Like the session's look-ups these never raise: a failure gives
// 0 and leaves the text in Conn.ErrorMessage.
#pragma once

#include <cstdint>

#include "platform/db/connection.h"
#include "platform/db/currency.h"

namespace lib {
class Tx11AdoConnection;
}

namespace accounts {

enum class Purse { Cash, Cheque, Card };
enum class DateSpan { Before, UpTo, On };  // Trans_date < Date, <= Date, = Date

struct PurseTotals {
  db::Currency Credits, Debits;
  db::Currency Balance() const { return Credits - Debits; }
};

PurseTotals PurseTotalsAt(lib::Tx11AdoConnection& Conn, Purse Which, DateSpan Span, int32_t Date,
                          int32_t User_id);
db::Currency PurseBalance(lib::Tx11AdoConnection& Conn, Purse Which, DateSpan Span, int32_t Date,
                          int32_t User_id);

// The same on an engine connection, raising db::Error: for code already inside a transaction.
PurseTotals PurseTotalsIn(db::Connection& Db, Purse Which, DateSpan Span, int32_t Date, int32_t User_id);

}  // namespace accounts
