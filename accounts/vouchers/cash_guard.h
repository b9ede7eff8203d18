// The cash-box guard: a cash voucher may not be added, changed or removed when that leaves the box of its
// user below zero on its day or on any later day that has vouchers. Kinds 0 and 3 bring money in, 1 and 4
// take it out; other kinds are not cash-box movements and are refused.
#pragma once

#include <cstdint>

#include "accounts/vouchers/voucher_record.h"
#include "platform/db/connection.h"

namespace accounts {

// Changing a cash voucher of Kind from (OldDate, OldAmount) to (NewDate, NewAmount), for the box of User_id
// (every user's when User_id <= 0). A date of 0 means none: OldDate 0 is a new voucher, NewDate 0 one being
// removed. Refusals: "This procedure can not be completed. cash ledger will be less than zero" (on the
// earlier date) or "... less than zero on one of the future days" (a later day), in both languages.
VoucherResult CheckCashNotNegative(lib::Tx11AdoConnection& Conn, int32_t User_id, int32_t NewDate,
                                   db::Currency NewAmount, int32_t OldDate, db::Currency OldAmount,
                                   VoucherKind Kind);
// The same on an engine connection, raising db::Error on a database failure. Inside a transaction it first
// takes the ledgers' lock (ledger_posting.h), so the answer holds until that transaction ends: a transfer
// checks and then writes its vouchers in one transaction.
VoucherResult CheckCashNotNegativeIn(db::Connection& Db, int32_t User_id, int32_t NewDate,
                                     db::Currency NewAmount, int32_t OldDate, db::Currency OldAmount,
                                     VoucherKind Kind);

}  // namespace accounts
