/*
 * Gives every caller the same CashBoxPrinters, built on first call.
 */
#include "accounts/cash_box_vouchers/cash_box_printers.h"

namespace accounts {

CashBoxPrinters& CashBoxPrinting() {
  static CashBoxPrinters printers;
  return printers;
}

}  // namespace accounts
