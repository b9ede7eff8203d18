/*
 * Builds, saves, cancels and reads back a movement of cash from one user's box to another's.
 * Saving and cancelling each run as one InOneTransaction body that takes the cash box lock, checks
 * what it depends on under that lock, and leaves the two vouchers to the voucher record. The
 * CashTransfer row is written or flagged last, after both vouchers have gone through. A refusal at
 * any step is returned from the body and becomes the result of the whole call.
 */
#include "accounts/cash_transfer/cash_transfers.h"

#include <exception>
#include <string>

#include "accounts/vouchers/cash_guard.h"
#include "accounts/vouchers/ledger_posting.h"
#include "accounts/vouchers/voucher_transaction.h"
#include "library/int_date.h"
#include "library/tx11_ado_connection.h"

namespace accounts {
namespace {

// Shared by the check before the transaction (a number of 0 or less) and the one inside it
// (unknown user or a group), so both tell the user the same.
VoucherResult BadUsers() {
  return VoucherResult::No("InValid From user  or To user.", "المستخدم المحول منه أو إليه غير صحيح.");
}

// One of the transfer's two vouchers.
Voucher TransferVoucher(const CashTransferRow& t, VoucherKind kind, int32_t user,
                        const std::string& remarks) {
  // The amount goes on one side only: for 250, a deposit gets Credits 250 and a draw gets Debits
  // 250.
  Voucher v = Voucher::New(kind, t.Transfer_date);
  v.Trans_time = t.Transfer_time;
  v.Voucher_dateH = t.Transfer_dateH;
  (kind == VoucherKind::Deposit ? v.Credits : v.Debits) = t.Amount;
  // The owner of the box, not t.User_id, who only entered the transfer.
  v.User_id = user;
  v.Is_Transfer = true;
  v.Remarks = remarks;
  return v;
}

}  // namespace

CashTransferRow NewCashTransfer(int32_t User_id, int32_t Date, int32_t Time) {
  CashTransferRow t;
  t.Transfer_date = Date;
  t.Transfer_dateH = Date > 0 ? lib::ConvertDate(Date) : 0;
  t.Transfer_time = Time;
  t.User_id = User_id;
  return t;
}

VoucherResult SaveCashTransfer(lib::Tx11AdoConnection& Conn, CashTransferRow& T) {
  if (T.User_ID_From <= 0 || T.User_ID_To <= 0) return BadUsers();
  if (T.User_ID_From == T.User_ID_To)
    return VoucherResult::No("Cann't Transfer cash to the same user.",
                             "لا يمكن تحويل النقدية لنفس المستخدم.");
  if (T.Amount <= db::Currency()) return VoucherResult::No("Incorrect amount of money.", "المبلغ غير صحيح.");
  if (!lib::IsValidIntDate(T.Transfer_date) || lib::IsHijriDate(T.Transfer_date))
    return VoucherResult::No("Invalid date.", "تاريخ غير صحيح.");
  // The work is done on a copy, so a refused or failed save leaves the caller's T without numbers
  // that were never stored.
  CashTransferRow t = T;
  // Worked out again here, because the caller may have changed Transfer_date since
  // NewCashTransfer.
  t.Transfer_dateH = lib::ConvertDate(t.Transfer_date);
  t.Deleted = false;
  VoucherResult r = InOneTransaction(Conn, "SaveCashTransfer", [&](db::Connection& db) {
    // Taken before the guard and the numbering, so the balance judged and the number found still
    // hold when the rows are written.
    LockCashBox(db);
    std::optional<std::string> from = ReadTransferUserName(db, t.User_ID_From),
                               to = ReadTransferUserName(db, t.User_ID_To);
    if (!from || !to) return BadUsers();
    VoucherResult allowed = CheckCashNotNegativeIn(db, t.User_ID_From, t.Transfer_date, t.Amount, 0,
                                                   db::Currency(), VoucherKind::Draw);
    if (!allowed) return allowed;
    // Cleared so that the error thrown below can only carry what GetNextID reported, not an older
    // message.
    Conn.ErrorMessage.clear();
    db::Variant next = Conn.GetNextID("CashTransfer", "Transfer_id", "");
    if (next.IsEmptyOrNull()) throw db::Error("no transfer number: " + Conn.ErrorMessage);
    t.Transfer_id = static_cast<int32_t>(next.AsInt());
    // The deposit goes in first, so the month of the draw never reads the money as gone meanwhile.
    Voucher deposit = TransferVoucher(t, VoucherKind::Deposit, t.User_ID_To, "تحويل من المستخدم " + *from);
    if (VoucherResult in = InsertVoucher(Conn, deposit); !in) return in;
    Voucher draw = TransferVoucher(t, VoucherKind::Draw, t.User_ID_From, "تحويل إلى المستخدم " + *to);
    if (VoucherResult out = InsertVoucher(Conn, draw); !out) return out;
    // The row carries both voucher numbers, so it can only be written once both vouchers are in.
    t.Voucher_ID_From = draw.Trans_id;
    t.Voucher_ID_To = deposit.Trans_id;
    InsertCashTransferRow(db, t);
    return VoucherResult::Ok();
  });
  if (r) T = t;
  return r;
}

VoucherResult CancelCashTransfer(lib::Tx11AdoConnection& Conn, int32_t Transfer_id) {
  return InOneTransaction(Conn, "CancelCashTransfer", [&](db::Connection& db) {
    // Its two vouchers are locked before the box, in the books' order (deposits before draws), and the
    // transfer read again under their locks: another session may have cancelled it since the list was
    // shown, and every cancel of a transfer takes those locks first.
    if (std::optional<CashTransferRow> seen = ReadCashTransfer(db, Transfer_id)) {
      LockVoucher(db, static_cast<int>(VoucherKind::Deposit), seen->Voucher_ID_To);
      LockVoucher(db, static_cast<int>(VoucherKind::Draw), seen->Voucher_ID_From);
    }
    LockCashBox(db);
    std::optional<CashTransferRow> t = ReadCashTransfer(db, Transfer_id);
    if (!t)
      return VoucherResult::No("Transfer number (" + std::to_string(Transfer_id) + ") not found.",
                               "التحويل رقم (" + std::to_string(Transfer_id) + ") غير موجود.");
    if (t->Deleted)
      return VoucherResult::No("This transfer is already cancelled.", "هذا التحويل ملغى من قبل.");
    // The reverse of the saving order; a refusal from either voucher returns before the transfer
    // is flagged.
    if (VoucherResult out = CancelVoucher(Conn, VoucherKind::Draw, t->Voucher_ID_From); !out) return out;
    if (VoucherResult in = CancelVoucher(Conn, VoucherKind::Deposit, t->Voucher_ID_To); !in) return in;
    MarkCashTransferCancelled(db, Transfer_id);
    return VoucherResult::Ok();
  });
}

std::optional<CashTransferRow> LoadCashTransfer(lib::Tx11AdoConnection& Conn, int32_t Transfer_id) {
  try {
    return ReadCashTransfer(Conn.Database(), Transfer_id);
  } catch (const std::exception& e) {
    // The caller gets nothing both for a missing transfer and for a failed read; the error handed
    // to Conn marks the second.
    Conn.KeepError(e);
    return std::nullopt;
  }
}

}  // namespace accounts
