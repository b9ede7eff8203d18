/*
 * Registers the openers of three billing screens by name, each with an open-right check and its
 * own rights key. The screens are not opened here, only when an opener runs.
 */
#include "billing/register_invoices.h"

#include "billing/invoices/edit_invoice.h"
#include "billing/invoices/edit_normal_invoice.h"
#include "billing/periodic/followup_periodic_procs.h"
#include "core/rights_keys.h"
#include "core/service_openers.h"

namespace billing {

void RegisterInvoiceScreens() {
  // The zeros name no bill or patient, so the picker comes first.
  core::RegisterOpener("EditNormalInvoice", core::ServiceCheck::OpenRight, core::rights::Edit_Normal_Invoice,
                       [] { EditNormalInvoice(0, 0, 0); });
  core::RegisterOpener("EditInvoice", core::ServiceCheck::OpenRight, core::rights::Edit_Invoice,
                       [] { EditInvoice(0, 0, 0, "", 0); });
  core::RegisterOpener("ShowFollowUpPeriodicProcs", core::ServiceCheck::OpenRight,
                       core::rights::FollowUp_PeriodicProcs, [] { ShowFollowUpPeriodicProcs(); });
}

}  // namespace billing
