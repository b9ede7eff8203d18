// How a saved deposit or draw reaches its printout: through the one voucher printer the report screens
// provide at start (accounts/register_patient_vouchers.h, PrintVoucher), which prints every kind of voucher.
#pragma once

#include <cstdint>

#include "accounts/vouchers/voucher_record.h"

namespace accounts {

// Prints the voucher of Kind (deposit or draw) numbered Trans_id after its save; without the printouts a
// save prints nothing and false is given.
bool PrintSavedCashVoucher(VoucherKind Kind, int32_t Trans_id);

}  // namespace accounts
