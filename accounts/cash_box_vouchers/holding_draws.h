// Cheque and card draws: a user takes the cheques (kind 9) or card receipts (kind 10) that the user's box
// holds out of it. The holding is what the vouchers of that pay method bring in minus what they take out,
// up to the draw's day (cash_balances.h, Purse::Cheque / Purse::Card), so a draw lowers it at once and a
// second draw of the same money finds nothing left.
//
//   accounts::Voucher v = accounts::NewHoldingDraw(accounts::VoucherKind::ChequeDraw, user,
//   core::TodayInt()); v.Debits = typed;                                   // whole amounts are typed
//   accounts::VoucherResult r = accounts::SaveHoldingDraw(conn, v);   // v.Trans_id, v.Debits: as saved
//
// Typing the holding rounded to a whole amount draws the exact holding (150 of 150.40 draws 150.40; 151 of
// 150.60 draws 150.60); more than the holding is refused.
#pragma once

#include <cstdint>

#include "accounts/vouchers/cash_balances.h"
#include "accounts/vouchers/voucher_record.h"

namespace lib {
class Tx11AdoConnection;
}

namespace accounts {

// The amount rounded to a whole number: to the nearest, a half to the even neighbour (150.5 -> 150,
// 151.5 -> 152), as the holding has always been compared with what was typed.
db::Currency WholeAmountTiesToEven(db::Currency Amount);

// The purse a draw kind empties (Cheque for kind 9, Card for kind 10).
Purse HoldingPurse(VoucherKind Kind);

// A new draw of Kind (ChequeDraw or CardDraw) from User_id's holding on Date (Gregorian), with its Hijri
// twin, its pay method and the time now.
Voucher NewHoldingDraw(VoucherKind Kind, int32_t User_id, int32_t Date);

// What the user's holding of the kind's purse is up to Date.
db::Currency HoldingUpTo(lib::Tx11AdoConnection& Conn, VoucherKind Kind, int32_t User_id, int32_t Date);

// Saves a new draw (Trans_id 0) or changes a stored one, in one transaction under the lock every money
// writer shares: the holding is read there (a stored draw's own amount given back first), the whole-number
// rule applied and the voucher written. Refusals, in both languages: "Invalid date." (no date),
// "Incorrect amount of money." (0 or less), "Not enough cheque to draw." / "Not enough credit card to
// draw." (more than the holding). On success V holds the number and the amount drawn.
VoucherResult SaveHoldingDraw(lib::Tx11AdoConnection& Conn, Voucher& V);

}  // namespace accounts
