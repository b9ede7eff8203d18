/*
 * Ties three core service keys to the patients' voucher openers, each through a lambda that takes
 * no arguments and returns nothing.
 */
#include "accounts/register_patient_vouchers.h"

#include "accounts/patient_vouchers/patient_voucher_screens.h"
#include "core/service_openers.h"

namespace accounts {

void RegisterPatientVoucherScreens() {
  core::Provide(core::ShowNewVoucherCollect, [] { ShowNewVoucherCollect(); });
  core::Provide(core::ShowNewVoucherOutlay, [] { ShowNewVoucherOutlay(); });
  core::Provide(core::ShowNewVoucherAdjust, [] { ShowNewVoucherAdjust(); });
}

}  // namespace accounts
