// How a saved deposit or draw reaches its printout. The printouts live in the report screens, which are
// built above this library, so they are handed in at start-up (the integrator sets the printer); until one
// is set a save prints nothing.
#pragma once

#include <cstdint>
#include <functional>

#include "accounts/vouchers/voucher_record.h"

namespace accounts {

// Prints the voucher of Kind (deposit or draw) numbered Trans_id; false when nothing was printed.
using CashVoucherPrinter = std::function<bool(VoucherKind Kind, int32_t Trans_id)>;

// Start-up only (tests may set and clear it).
void SetCashVoucherPrinter(CashVoucherPrinter Printer);
// The set printer's answer, or false when none is set.
bool PrintCashVoucher(VoucherKind Kind, int32_t Trans_id);

}  // namespace accounts
