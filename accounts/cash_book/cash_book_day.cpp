/*
 * Computes the balances of one day per purse and cancels single vouchers for the cash book. Each
 * of the two jobs runs in one transaction on the caller's connection: the balances are summed from
 * purse totals, the cancel reads the voucher afresh and passes it to the routine for its kind.
 * Neither reports to the user itself: a failed read comes back as an unread panel, a refusal as a
 * result with both texts.
 */
#include "accounts/cash_book/cash_book_day.h"

#include <exception>

#include "accounts/vouchers/cash_balances.h"
#include "accounts/vouchers/ledger_posting.h"
#include "accounts/vouchers/voucher_transaction.h"
#include "library/tx11_ado_connection.h"

namespace accounts {
namespace {

// Before leaves the day out and On covers just the day, so no voucher counts twice: 500 before,
// 200 in and 50 out make Current() 650.
CashBookRow ReadRow(db::Connection& db, Purse which, int32_t date, int32_t user) {
  const PurseTotals day = PurseTotalsIn(db, which, DateSpan::On, date, user);
  return {PurseTotalsIn(db, which, DateSpan::Before, date, user).Balance(), day.Credits, day.Debits};
}

}  // namespace

CashBookPanel CashBookBalances(lib::Tx11AdoConnection& Conn, int32_t Date, int32_t User_id) {
  CashBookPanel p;
  if (!Conn.Connected()) return p;
  try {
    db::Connection& db = Conn.Database();
    db::Transaction tx(db);
    p.Cash = ReadRow(db, Purse::Cash, Date, User_id);
    p.Cheques = ReadRow(db, Purse::Cheque, Date, User_id);
    p.Cards = ReadRow(db, Purse::Card, Date, User_id);
    tx.Commit();
  } catch (const std::exception& e) {
    // The half-filled panel is dropped, so a caller never gets cash figures without the cheques
    // and cards.
    Conn.KeepError(e);
    return {};
  }
  // Current needs no sum of its own: Total.Current() derives it from these three.
  for (const CashBookRow* r : {&p.Cash, &p.Cheques, &p.Cards}) {
    p.Total.Previous += r->Previous;
    p.Total.Receipts += r->Receipts;
    p.Total.Payments += r->Payments;
  }
  p.Read = true;
  return p;
}

VoucherResult CancelCashBookVoucher(lib::Tx11AdoConnection& Conn, VoucherKind Kind, int32_t Trans_id) {
  return InOneTransaction(Conn, "CancelCashBookVoucher", [&](db::Connection& db) {
    // Locked before the read, so the checks below judge a voucher that other writers taking this
    // lock cannot change meanwhile.
    LockVoucher(db, static_cast<int>(Kind), Trans_id);
    std::optional<Voucher> v = LoadVoucher(Conn, Kind, Trans_id);
    if (!v)
      return VoucherResult::No("Voucher number (" + std::to_string(Trans_id) + ") not found.",
                               "السند رقم (" + std::to_string(Trans_id) + ") غير موجود.");
    if (v->Is_Transfer || v->Is_insTransfer)
      return VoucherResult::No("Cann't edit or delete Transfer Vouchers from this form.",
                               "لا يمكن تعديل أو حذف سندات التحويل من هذه الشاشة.");
    if (v->Deleted) return VoucherResult::No("This voucher is already cancelled.", "هذا السند ملغى من قبل.");
    switch (Kind) {
      case VoucherKind::Receipt:
      case VoucherKind::Payment:
      case VoucherKind::Deposit:
      case VoucherKind::Draw:
        return CancelVoucher(Conn, Kind, Trans_id);
      case VoucherKind::ChequeDraw:
      case VoucherKind::CardDraw:
        return CancelHoldingDraw(Conn, Kind, Trans_id);
      default:
        return VoucherResult::No("This kind of voucher is not cancelled from the cash book.",
                                 "لا يتم إلغاء هذا النوع من السندات من يومية الصندوق.");
    }
  });
}

}  // namespace accounts
