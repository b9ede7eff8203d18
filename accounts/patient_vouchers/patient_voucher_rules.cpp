/*
 * Works out how much a voucher may carry, whether it may be saved and what a typed amount means,
 * without a database or a form. The limit is computed first and handed to the money check, which
 * stops at its first failure, so the order of its tests decides which message the user sees.
 */
#include "accounts/patient_vouchers/patient_voucher_rules.h"

#include "library/int_date.h"
#include "library/text_routines.h"

namespace accounts {

db::Currency VoucherLimit(VoucherKind Kind, const VoucherBill& Bill, const std::optional<Voucher>& Stored) {
  const bool same =
      Stored && !Stored->Deleted && Stored->Bill_type == Bill.Bill_type && Stored->Bill_id == Bill.Bill_id;
  // Due is below zero when overpaid: at -20 a new payment may carry 20. Once that payment is
  // stored Due reads 0, and editing it gives 0 + 20 again.
  if (Kind == VoucherKind::Payment) return -Bill.Due + (same ? Stored->Debits : db::Currency());
  return Bill.Due + (same ? Stored->Credits : db::Currency());
}

int CheckMoneyVoucher(const Voucher& V, db::Currency Limit, std::optional<db::Currency> Preset) {
  const db::Currency amount = V.Trans_type == VoucherKind::Payment ? V.Debits : V.Credits;
  if (amount <= db::Currency()) return kItemBadAmount;
  if (V.Pay_method == PayMethod::Cheque &&
      (lib::IsBlank(V.Check_id) || !lib::IsValidIntDate(V.Check_date) || lib::IsBlank(V.Check_bank)))
    return kItemChequeIncomplete;
  if (amount > Limit) return kItemAboveDue;
  if (Preset && V.Trans_type == VoucherKind::Receipt && amount > *Preset) return kItemAboveDue;
  return 0;
}

int CheckAdjustment(const Voucher& V) {
  const db::Currency zero;
  if (V.Debits < zero || V.Credits < zero) return kItemBadAmount;
  // Equal answers mean both sides filled or both zero: 50 and 0 passes, 50 and 50 or 0 and 0 is
  // refused.
  if ((V.Debits > zero) == (V.Credits > zero)) return kItemBadAmount;
  return 0;
}

std::optional<db::Currency> ParseVoucherAmount(const std::string& Text) {
  if (lib::IsBlank(Text)) return db::Currency();
  const auto first = Text.find_first_not_of(" \t");
  const auto last = Text.find_last_not_of(" \t");
  std::optional<db::Currency> c = db::Currency::Parse(Text.substr(first, last - first + 1));
  if (!c || *c < db::Currency()) return std::nullopt;
  return c;
}

}  // namespace accounts
