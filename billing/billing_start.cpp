/*
 * Registers the invoice screens, then supplies the functions behind the services that open cash,
 * insured and periodic bills and the follow-up lists. They are handed to the core as callbacks, so
 * each opener runs when its service is called, not here. Some openers are passed directly, the
 * others through lambdas that fix which arguments reach them.
 */
#include "billing/billing_start.h"

#include "billing/invoices/edit_invoice.h"
#include "billing/invoices/edit_normal_invoice.h"
#include "billing/periodic/followup_periodic_procs.h"
#include "billing/periodic/periodic_invoice_screens.h"
#include "billing/register_invoices.h"
#include "care/front_desk/front_desk_services.h"
#include "care/reservations/reservation_services.h"

namespace billing {

void RegisterBilling() {
  RegisterInvoiceScreens();
  // Patient care sits below billing and opens the invoices through its services: the front desk by the kind
  // of bill, a reservation as a new cash invoice.
  core::Provide(care::OpenNormalInvoice, EditNormalInvoice);
  core::Provide(care::OpenInsuredInvoice,
                [](int32_t Bill_id, int32_t Contract_id, int32_t Class_id, const std::string& Card_id,
                   int64_t Cust_id) { EditInvoice(Bill_id, Contract_id, Class_id, Card_id, Cust_id); });
  core::Provide(care::OpenNormalPeriodicInvoice, EditNormalPeriodicProcs);
  core::Provide(care::OpenInsuredPeriodicInvoice, [](int32_t Bill_id, int32_t Contract_id, int32_t Class_id,
                                                     const std::string& Card_id, int64_t Cust_id) {
    EditInsurPeriodicInvoice(Bill_id, Contract_id, Class_id, Card_id, Cust_id);
  });
  core::Provide(care::OpenPeriodicFollowUp, ShowFollowUpPeriodicProcs);
  core::Provide(care::OpenDoctorPeriodicFollowUp,
                [](int32_t Doctor_id) { ShowDoctorFollowUpPeriodicProcs(Doctor_id); });
  // The bill number passed is 0, which stands for a bill not yet numbered, so this service starts
  // an invoice and cannot reopen one.
  core::Provide(care::OpenNewCashInvoice,
                [](int32_t Doctor_id, int64_t Cust_id) { EditNormalInvoice(0, Doctor_id, Cust_id); });
}

}  // namespace billing
