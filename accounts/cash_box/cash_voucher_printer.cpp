#include "accounts/cash_box/cash_voucher_printer.h"

#include <utility>

namespace accounts {
namespace {

CashVoucherPrinter& Printer() {
  static CashVoucherPrinter printer;
  return printer;
}

}  // namespace

void SetCashVoucherPrinter(CashVoucherPrinter P) { Printer() = std::move(P); }

bool PrintCashVoucher(VoucherKind Kind, int32_t Trans_id) {
  const CashVoucherPrinter& p = Printer();
  return p ? p(Kind, Trans_id) : false;
}

}  // namespace accounts
