// The patients' voucher screens: receipts, payments and adjustments against one invoice, and the picker of a
// patient's invoices. The patient picker and the voucher printouts live in subsystems above this one, which
// provide the two services below at start (core/service_registry.h); until then the screens say plainly
// that picking a patient or printing is not available yet.
#pragma once

#include <functional>

#include "core/service_registry.h"
#include "platform/db/currency.h"

namespace accounts {

// Provides the core's "ShowNewVoucherCollect", "ShowNewVoucherOutlay" and "ShowNewVoucherAdjust".
void RegisterPatientVoucherScreens();

// Shows the patient picker; the callback receives its modal result (1 OK) and the chosen patient's Cust_id.
// A picker inside the voucher screens, which checked their rights when they opened: it asks for none.
inline constexpr core::Service<void(std::function<void(int ModalResult, int64_t Cust_id)> Done)> PickPatient{
    "PickPatient", "Select Patient", "اختيار مريض", core::ServiceCheck::None};
// Prints one voucher of any kind: Trans_type 0 the receipt printout (report 503 for a voucher), 1 the payment
// printout (report 405), 2 the adjustment printout (report 406), 3 the cash deposit (report 407), 4 the cash
// draw (report 408), of the voucher Trans_id. Each printout asks for its own report's right, which differs
// by kind.
inline constexpr core::Service<void(int Trans_type, int Trans_id)> PrintVoucher{
    "PrintVoucher", "Voucher printouts", "طباعة السندات", core::ServiceCheck::None};

}  // namespace accounts
