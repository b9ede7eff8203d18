// The invoice screens' openers by name, for the main form and the named commands: "EditNormalInvoice" and
// "EditInvoice" start a new bill with the patient picker. Screens that know the patient or the bill call
// billing::EditNormalInvoice / billing::EditInvoice (billing/invoices/) with their values.
#pragma once

namespace billing {

void RegisterInvoiceScreens();

}  // namespace billing
