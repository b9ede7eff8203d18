#include "billing/register_invoices.h"

#include "billing/invoices/edit_invoice.h"
#include "billing/invoices/edit_normal_invoice.h"
#include "billing/periodic/followup_periodic_procs.h"
#include "core/service_openers.h"

namespace billing {

void RegisterInvoiceScreens() {
  core::RegisterOpener("EditNormalInvoice", [] { EditNormalInvoice(0, 0, 0); });
  core::RegisterOpener("EditInvoice", [] { EditInvoice(0, 0, 0, "", 0); });
  core::RegisterOpener("ShowFollowUpPeriodicProcs", [] { ShowFollowUpPeriodicProcs(); });
}

}  // namespace billing
