/*
 * Connects the document printouts to the rest of the program in two ways. Some become openers,
 * reached by name and without arguments. Others are provided as services declared by the core,
 * accounts and billing code, whose screens can then print with their own arguments without
 * including the report screens' headers.
 */
#include "report_screens/register_printouts.h"

#include "accounts/cash_box_vouchers/cash_box_printers.h"
#include "billing/invoices/invoice_printouts.h"
#include "core/rights_keys.h"
#include "core/service_openers.h"
#include "report_screens/cash_box/cash_book_reports.h"
#include "report_screens/cash_box/cash_box_printouts.h"
#include "report_screens/printouts/list_printouts.h"
#include "report_screens/printouts/receipt_printouts.h"
#include "report_screens/printouts/statement_printout.h"
#include "report_screens/printouts/visit_card_printout.h"
#include "report_screens/printouts/voucher_printouts.h"

namespace report_screens {

void RegisterPrintouts() {
  core::RegisterOpener("PrintRep400", core::ServiceCheck::Silent, core::rights::Rep_400,
                       [] { PrintRep400(); });
  core::RegisterOpener("PrintRep432", core::ServiceCheck::Silent, core::rights::Rep_432,
                       [] { PrintRep432(); });
  // From the catalogue the receivables come sorted by the patient's name.
  core::RegisterOpener("PrintRep401", core::ServiceCheck::OpenRight, core::rights::Rep_401,
                       [] { PrintRep401(); });
  // The statement asks for the patient first.
  core::RegisterOpener("PrintRep411", core::ServiceCheck::Silent, core::rights::Rep_411, PrintRep411);
  core::Provide(core::PrintRep436, ShowRep436_);
  core::Provide(accounts::PrintBoxVoucher, PrintCashBoxVoucher);
  core::Provide(accounts::PrintBoxVoucherList, PrintRep432_);
  // This is the cash book of a day and not PrintRep407, the clinic's deposit voucher; the
  // underscore alone tells the two names apart.
  core::Provide(accounts::PrintCashBookDay, PrintRep407_);
  core::Provide(accounts::PrintTransferReport, ShowRep456_);
  core::Provide(billing::PrintReceipt, PrintRep503Voucher);
  core::Provide(billing::PrintCashBill, PrintRep503);
  core::Provide(billing::PrintInsuredBill, PrintCompanyRep503);
  // A refund prints as a payment voucher, so it needs the Rep_405 right and takes "405a" or "405b"
  // by its pay method.
  core::Provide(billing::PrintRefund, PrintRep405);
  core::Provide(billing::PrintVisitCard, PrintRep418b);
}

}  // namespace report_screens
