// The services the voucher screens borrow from subsystems above them (set through
// accounts/register_patient_vouchers.h); empty until the program sets them.
#pragma once

#include "accounts/register_patient_vouchers.h"

namespace accounts {

PatientPicker CurrentPatientPicker();
VoucherPrinter CurrentVoucherPrinter();

}  // namespace accounts
