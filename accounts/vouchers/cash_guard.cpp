#include "accounts/vouchers/cash_guard.h"

#include <exception>
#include <string>

#include "accounts/vouchers/cash_balances.h"
#include "accounts/vouchers/ledger_posting.h"
#include "core/messages.h"
#include "library/tx11_ado_connection.h"

namespace accounts {
namespace {

VoucherResult BelowZero() {
  return VoucherResult::No("This procedure can not be completed. cash ledger will be less than zero",
                           "لا يمكن اتمام هذا الاجراء سيصبح رصيد الصندوق اقل من صفر");
}
VoucherResult BelowZeroLater() {
  return VoucherResult::No(
      "This procedure can not be completed. cash ledger will be less than zero on one of the future days",
      "لا يمكن اتمام هذا الاجراء سيصبح رصيد الصندوق اقل من صفر فى أحد الأيام المقبلة");
}

}  // namespace

VoucherResult CheckCashNotNegativeIn(db::Connection& Db, int32_t User_id, int32_t NewDate,
                                     db::Currency NewAmount, int32_t OldDate, db::Currency OldAmount,
                                     VoucherKind Kind) {
  int sign;  // +1 for money in, -1 for money out
  switch (Kind) {
    case VoucherKind::Receipt:
    case VoucherKind::Deposit:
      sign = 1;
      break;
    case VoucherKind::Payment:
    case VoucherKind::Draw:
      sign = -1;
      break;
    default:
      return VoucherResult::No("Only cash receipts, payments, deposits and draws move the cash box.",
                               "سندات القبض والصرف والإيداع والسحب النقدية فقط تحرك الصندوق.");
  }
  if (NewDate == 0 && OldDate == 0) return VoucherResult::Ok();
  // Inside a writing transaction the answer must hold until its vouchers are in: no other session may
  // change the box meanwhile (every writer of the box's vouchers takes its lock).
  if (Db.TransactionDepth() > 0) LockCashBox(Db);

  // At most two signed changes: dE at the earlier date E, dL at the later date L.
  int32_t E = 0, L = 0;
  db::Currency dE, dL;
  bool two = false;
  if (OldDate == 0) {
    E = NewDate;
    dE = NewAmount * sign;
  } else if (NewDate == 0) {
    E = OldDate;
    dE = -(OldAmount * sign);
  } else {
    if (NewDate == OldDate && NewAmount == OldAmount) return VoucherResult::Ok();
    two = true;
    const db::Currency added = NewAmount * sign, taken = -(OldAmount * sign);
    if (NewDate <= OldDate) {
      E = NewDate, dE = added, L = OldDate, dL = taken;
    } else {
      E = OldDate, dE = taken, L = NewDate, dL = added;
    }
  }
  // Only a change that lowers the box can make a later day negative.
  bool checkLater = two ? true : dE < db::Currency();
  bool secondApplied = !two;
  db::Currency balance = PurseTotalsIn(Db, Purse::Cash, DateSpan::UpTo, E, User_id).Balance() + dE;
  if (two && E == L) {
    balance += dL;
    secondApplied = true;
    checkLater = dE + dL <= db::Currency();
  }
  if (balance < db::Currency()) return BelowZero();
  if (!checkLater) return VoucherResult::Ok();

  std::string sql =
      "Select Trans_date, Coalesce(Sum(Credits), 0), Coalesce(Sum(Debits), 0) From Vouchers Where Pay_method "
      "= 0 "
      "And Coalesce(Deleted, 0) = 0 And Trans_type In (0, 1, 3, 4) And Trans_date > ?";
  db::Row params{E};
  if (User_id > 0) {
    sql += " And User_id = ?";
    params.push_back(User_id);
  }
  db::Result days = Db.Query(sql + " Group By Trans_date Order By Trans_date", params);
  for (const auto& day : days.rows) {
    if (!secondApplied && day[0].AsInt() >= L) {
      balance += dL;
      secondApplied = true;
      checkLater = dE + dL < db::Currency();
    }
    balance += day[1].AsCurrency() - day[2].AsCurrency();
    if (balance < db::Currency()) return BelowZeroLater();
    if (!checkLater) return VoucherResult::Ok();
  }
  // The later date may have no voucher day on or after it: the change still lands there.
  if (!secondApplied && balance + dL < db::Currency()) return BelowZeroLater();
  return VoucherResult::Ok();
}

VoucherResult CheckCashNotNegative(lib::Tx11AdoConnection& Conn, int32_t User_id, int32_t NewDate,
                                   db::Currency NewAmount, int32_t OldDate, db::Currency OldAmount,
                                   VoucherKind Kind) {
  try {
    return CheckCashNotNegativeIn(Conn.Database(), User_id, NewDate, NewAmount, OldDate, OldAmount, Kind);
  } catch (const std::exception& e) {
    Conn.KeepError(e);
    const web::Text told = core::FailureMessage(e, "CheckCashNotNegative");
    return VoucherResult::No(told.en, told.ar);
  }
}

}  // namespace accounts
