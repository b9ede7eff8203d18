// The patients' voucher screens: receipts, payments and adjustments against one invoice, and the picker of a
// patient's invoices. The patient picker and the voucher printouts live in subsystems above this one, so the
// program hands them in through the two setters below at start (before the first session); until then the
// screens say plainly that picking a patient or printing is not available.
#pragma once

#include <functional>

#include "platform/db/currency.h"

namespace accounts {

// Registers the openers "ShowNewVoucherCollect", "ShowNewVoucherOutlay" and "ShowNewVoucherAdjust".
void RegisterPatientVoucherScreens();

// Shows the patient picker; the callback receives its modal result (1 OK) and the chosen patient's Cust_id.
using PatientPicker = std::function<void(std::function<void(int ModalResult, db::Currency Cust_id)>)>;
void SetPatientPicker(PatientPicker Picker);
// Prints one voucher of any kind: Trans_type 0 the receipt printout (report 503 for a voucher), 1 the payment
// printout (report 405), 2 the adjustment printout (report 406), 3 the cash deposit (report 407), 4 the cash
// draw (report 408), of the voucher Trans_id.
using VoucherPrinter = std::function<void(int Trans_type, int Trans_id)>;
void SetVoucherPrinter(VoucherPrinter Printer);

}  // namespace accounts
