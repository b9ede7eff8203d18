/*
 * Hands a voucher's kind and number to the provided printer; true means called, not printed.
 */
#include "accounts/cash_box/cash_voucher_printer.h"

#include "accounts/register_patient_vouchers.h"

namespace accounts {

bool PrintSavedCashVoucher(VoucherKind Kind, int32_t Trans_id) {
  if (!PrintVoucher.Provided()) return false;
  PrintVoucher(static_cast<int>(Kind), Trans_id);
  return true;
}

}  // namespace accounts
