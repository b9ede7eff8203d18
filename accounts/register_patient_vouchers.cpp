#include "accounts/register_patient_vouchers.h"

#include <mutex>

#include "accounts/patient_vouchers/patient_voucher_hooks.h"
#include "accounts/patient_vouchers/patient_voucher_screens.h"
#include "core/service_openers.h"

namespace accounts {

namespace {

// Set at start before the first session and only read afterwards; the lock keeps tests that swap them safe.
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

const PatientPicker& CurrentPatientPicker() {
  std::lock_guard lock(HooksMutex());
  return Picker();
}

const VoucherPrinter& CurrentVoucherPrinter() {
  std::lock_guard lock(HooksMutex());
  return Printer();
}

}  // namespace accounts
