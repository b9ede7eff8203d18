// How a saved deposit or draw reaches its printout: through the one voucher printer the program hands in at
// start-up (accounts/register_patient_vouchers.h, SetVoucherPrinter), which prints every kind of voucher;
// until one is set a save prints nothing.
#pragma once

#include <cstdint>

#include "accounts/vouchers/voucher_record.h"

namespace accounts {

// Prints the voucher of Kind (deposit or draw) numbered Trans_id; false when no printer is set.
bool PrintCashVoucher(VoucherKind Kind, int32_t Trans_id);

}  // namespace accounts
