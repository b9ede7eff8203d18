#include "billing/billing_start.h"

#include "billing/register_invoices.h"

namespace billing {

void RegisterBilling() {
  RegisterInvoiceScreens();
}

}  // namespace billing
