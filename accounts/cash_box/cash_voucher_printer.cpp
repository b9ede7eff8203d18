#include "accounts/cash_box/cash_voucher_printer.h"

#include "accounts/patient_vouchers/patient_voucher_hooks.h"

namespace accounts {

bool PrintCashVoucher(VoucherKind Kind, int32_t Trans_id) {
  const VoucherPrinter printer = CurrentVoucherPrinter();
  if (!printer) return false;
  printer(static_cast<int>(Kind), Trans_id);
  return true;
}

}  // namespace accounts
