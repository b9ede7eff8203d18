#include "billing/billing_start.h"

#include "billing/invoices/edit_normal_invoice.h"
#include "billing/register_invoices.h"
#include "care/reservations/reservation_services.h"

namespace billing {

void RegisterBilling() {
  RegisterInvoiceScreens();
  // Patient care sits below billing: a reservation becomes a cash invoice through this hook.
  care::ReservationServices().NewCashInvoice = [](int32_t Doctor_id, int64_t Cust_id) {
    EditNormalInvoice(0, Doctor_id, Cust_id);
  };
}

}  // namespace billing
