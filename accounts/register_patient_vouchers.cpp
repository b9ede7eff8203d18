#include "accounts/register_patient_vouchers.h"

#include <mutex>

#include "accounts/patient_vouchers/patient_voucher_hooks.h"
#include "accounts/patient_vouchers/patient_voucher_screens.h"
#include "core/service_openers.h"

namespace accounts {

namespace {

// Set at start before the first session; read as copies under the lock, so tests may swap them safely.
std::mutex& HooksMutex() {
  static std::mutex m;
  return m;
}
PatientPicker& Picker() {
  static PatientPicker p;
  return p;
}
VoucherPrinter& Printer() {
  static VoucherPrinter p;
  return p;
}

}  // namespace

void RegisterPatientVoucherScreens() {
  core::RegisterOpener("ShowNewVoucherCollect", [] { ShowNewVoucherCollect(); });
  core::RegisterOpener("ShowNewVoucherOutlay", [] { ShowNewVoucherOutlay(); });
  core::RegisterOpener("ShowNewVoucherAdjust", [] { ShowNewVoucherAdjust(); });
}

void SetPatientPicker(PatientPicker P) {
  std::lock_guard lock(HooksMutex());
  Picker() = std::move(P);
}

void SetVoucherPrinter(VoucherPrinter P) {
  std::lock_guard lock(HooksMutex());
  Printer() = std::move(P);
}

PatientPicker CurrentPatientPicker() {
  std::lock_guard lock(HooksMutex());
  return Picker();
}

VoucherPrinter CurrentVoucherPrinter() {
  std::lock_guard lock(HooksMutex());
  return Printer();
}

}  // namespace accounts
