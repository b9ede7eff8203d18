#include "report_screens/report_screens_start.h"

#include "accounts/register_patient_vouchers.h"
#include "report_screens/printouts/receipt_printouts.h"
#include "report_screens/printouts/voucher_printouts.h"
#include "report_screens/register_report_catalogue.h"

namespace report_screens {

void RegisterReportScreens() {
  // Every report and document printout, and the catalogue that reaches them.
  RegisterReportCatalogue();
  // The voucher screens sit below the printouts and print through this hook: a receipt, a payment or an
  // adjustment.
  accounts::SetVoucherPrinter([](int Trans_type, int Trans_id) {
    if (Trans_type == 0) PrintRep503Voucher(1, Trans_id, 0);
    else if (Trans_type == 1) PrintRep405(Trans_id);
    else PrintRep406(Trans_id);
  });
}

}  // namespace report_screens
