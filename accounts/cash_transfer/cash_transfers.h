// Cash transfers: cash moved from one user's box to another's. A transfer is one CashTransfer row and two
// vouchers flagged Is_Transfer: a draw (kind 4) in the sender's box and a deposit (kind 3) in the
// receiver's, written together or not at all; it is never edited, only cancelled (all three flagged, the
// vouchers taken out of the cash ledger).
//
//   accounts::CashTransferRow t = accounts::NewCashTransfer(enteredBy, core::TodayInt(), time);
//   t.User_ID_From = 3; t.User_ID_To = 5; t.Amount = amount;
//   accounts::VoucherResult r = accounts::SaveCashTransfer(conn, t);   // t: numbered, with its vouchers
//   accounts::CancelCashTransfer(conn, t.Transfer_id);
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "accounts/cash_transfer/cash_transfer_records.h"
#include "accounts/vouchers/voucher_record.h"

namespace lib {
class Tx11AdoConnection;
}

namespace accounts {

// A new transfer entered by User_id on Date (Gregorian) at Time, with the Hijri twin of the date.
CashTransferRow NewCashTransfer(int32_t User_id, int32_t Date, int32_t Time);

// Saves a new transfer in one transaction under the lock every money writer shares: the checks, the
// sender's cash guard on the day and every later day, the transfer's number and its two vouchers' numbers,
// the vouchers and the row. Refusals, in both languages: "InValid From user  or To user." (a user missing
// or unknown, or a group), "Cann't Transfer cash to the same user.", "Incorrect amount of money.", "Invalid
// date.", and the guard's own. On success T holds the three numbers.
VoucherResult SaveCashTransfer(lib::Tx11AdoConnection& Conn, CashTransferRow& T);

// Cancels a transfer in one transaction: the row is read again under the lock (a transfer cancelled
// meanwhile is refused), the draw is given back to the sender and the deposit taken from the receiver, each
// judged by the cash guard (refused when the receiver has spent the money), and all three rows are flagged.
VoucherResult CancelCashTransfer(lib::Tx11AdoConnection& Conn, int32_t Transfer_id);

// The stored transfer, or nothing (also when the statement fails).
std::optional<CashTransferRow> LoadCashTransfer(lib::Tx11AdoConnection& Conn, int32_t Transfer_id);

}  // namespace accounts
