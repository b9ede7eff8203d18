#include "accounts/cash_box_vouchers/holding_draws.h"

#include "accounts/vouchers/ledger_posting.h"
#include "accounts/vouchers/voucher_transaction.h"
#include "library/int_date.h"
#include "library/tx11_ado_connection.h"

namespace accounts {
namespace {

bool IsHoldingDraw(VoucherKind k) {
  return k == VoucherKind::ChequeDraw || k == VoucherKind::CardDraw;
}

VoucherResult NotEnough(VoucherKind k) {
  if (k == VoucherKind::CardDraw)
    return VoucherResult::No("Not enough credit card to draw.", "رصيد بطاقات الائتمان لا يكفي للسحب.");
  return VoucherResult::No("Not enough cheque to draw.", "رصيد الشيكات لا يكفي للسحب.");
}

}  // namespace

db::Currency WholeAmountTiesToEven(db::Currency Amount) {
  const int64_t scale = db::Currency::kScale;
  const int64_t raw = Amount.Raw();
  int64_t whole = raw / scale, rest = raw % scale;  // both carry the sign of raw
  const int64_t away = raw < 0 ? -1 : 1;
  const int64_t half = scale / 2;
  const int64_t size = rest < 0 ? -rest : rest;
  if (size > half || (size == half && whole % 2 != 0)) whole += away;
  return db::Currency::FromUnits(whole);
}

Purse HoldingPurse(VoucherKind Kind) {
  return Kind == VoucherKind::CardDraw ? Purse::Card : Purse::Cheque;
}

Voucher NewHoldingDraw(VoucherKind Kind, int32_t User_id, int32_t Date) {
  Voucher v = Voucher::New(Kind, Date);
  v.Voucher_dateH = Date > 0 ? lib::ConvertDate(Date) : 0;
  v.Pay_method = Kind == VoucherKind::CardDraw ? PayMethod::CreditCard : PayMethod::Cheque;
  v.User_id = User_id;
  return v;
}

db::Currency HoldingUpTo(lib::Tx11AdoConnection& Conn, VoucherKind Kind, int32_t User_id, int32_t Date) {
  return PurseBalance(Conn, HoldingPurse(Kind), DateSpan::UpTo, Date, User_id);
}

VoucherResult SaveHoldingDraw(lib::Tx11AdoConnection& Conn, Voucher& V) {
  if (!IsHoldingDraw(V.Trans_type))
    return VoucherResult::No("Only cheque and card draws are saved here.",
                             "يتم هنا حفظ سحب الشيكات وبطاقات الائتمان فقط.");
  if (V.Trans_date <= 0 || !lib::IsValidIntDate(V.Trans_date))
    return VoucherResult::No("Invalid date.", "تاريخ غير صحيح.");
  if (V.Debits <= db::Currency()) return VoucherResult::No("Incorrect amount of money.", "المبلغ غير صحيح.");
  Voucher v = V;
  // The pay method decides which holding the draw lowers; it follows the kind whatever was handed in.
  v.Pay_method = v.Trans_type == VoucherKind::CardDraw ? PayMethod::CreditCard : PayMethod::Cheque;
  v.Credits = db::Currency();
  v.Voucher_dateH = lib::ConvertDate(v.Trans_date);
  VoucherResult r = InOneTransaction(Conn, "SaveHoldingDraw", [&](db::Connection& db) {
    // The holding read here stays true until the draw is written: every writer of the box's vouchers waits
    // on its lock (a stored draw's own lock comes first, in the books' order).
    if (v.Trans_id > 0) LockVoucher(db, static_cast<int>(v.Trans_type), v.Trans_id);
    LockCashBox(db);
    db::Currency holding =
        PurseTotalsIn(db, HoldingPurse(v.Trans_type), DateSpan::UpTo, v.Trans_date, v.User_id).Balance();
    if (v.Trans_id > 0) {
      std::optional<Voucher> stored = LoadVoucher(Conn, v.Trans_type, v.Trans_id);
      if (!stored)
        return VoucherResult::No("Voucher number (" + std::to_string(v.Trans_id) + ") not found.",
                                 "السند رقم (" + std::to_string(v.Trans_id) + ") غير موجود.");
      if (stored->Deleted)
        return VoucherResult::No("This voucher is cancelled; it cannot be changed.",
                                 "هذا السند ملغى ولا يمكن تعديله.");
      // A stored draw changed: the money it took counts as held again, when it was taken from this holding.
      if (stored->User_id == v.User_id && stored->Trans_date <= v.Trans_date) holding += stored->Debits;
    }
    if (v.Debits == WholeAmountTiesToEven(holding)) v.Debits = holding;
    if (holding < v.Debits) return NotEnough(v.Trans_type);
    return v.Trans_id > 0 ? UpdateVoucher(Conn, v) : InsertVoucher(Conn, v);
  });
  if (r) V = v;
  return r;
}

}  // namespace accounts
