#include "report_screens/register_printouts.h"

#include "accounts/cash_box_vouchers/cash_box_printers.h"
#include "billing/invoices/invoice_printouts.h"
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
  core::RegisterOpener("PrintRep400", [] { PrintRep400(); });
  core::RegisterOpener("PrintRep432", [] { PrintRep432(); });
  // From the catalogue the receivables come sorted by the patient's name.
  core::RegisterOpener("PrintRep401", [] { PrintRep401(); });
  // The statement asks for the patient first.
  core::RegisterOpener("PrintRep411", PrintRep411);
  core::RegisterOpener("PrintRep436", ShowRep436_);
  accounts::CashBoxPrinting() = {.Voucher = PrintCashBoxVoucher,
                                 .VoucherList = PrintRep432_,
                                 .CashBookDay = PrintRep407_,
                                 .TransferReport = ShowRep456_};
  billing::SetInvoicePrintouts({.Receipt = PrintRep503Voucher,
                                .CashBill = PrintRep503,
                                .InsuredBill = PrintCompanyRep503,
                                .Refund = PrintRep405,
                                .VisitCard = PrintRep418b});
}

}  // namespace report_screens
