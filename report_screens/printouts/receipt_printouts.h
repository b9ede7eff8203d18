// The receipt of a bill (report "503"): the bill's header with its patient, doctor, clinic and one of its
// vouchers, the bill's lines, and the amounts in words. Printed by the invoice screens after a save and from
// their Print buttons, and by the receipt voucher screen. Each needs the "Open" right of "Rep_503"; without
// it "You do not have permission to do this task" ends the event.
//
//   report_screens::PrintRep503Voucher(voucherCount, receiptId, contractId);   // a receipt voucher
//   report_screens::PrintRep503(voucherCount, billId);                         // a cash bill without one
//   report_screens::PrintCompanyRep503(voucherCount, billId, contractId);      // an insured bill without one
//
// CollectVoucherCount is the number of vouchers of the bill, counted by the caller. The templates: "503" (a
// cash bill with at most one voucher), "503_1" (a further receipt of a cash bill), "503_2" (an insured bill).
// With the settings' receipt paper (Normal_Inv_width/height for cash bills, Company_Inv_width/height for
// insured ones, in centimetres) the page is that size, landscape; otherwise the template's own.
#pragma once

#include <string>
#include <vector>

#include "platform/db/currency.h"
#include "platform/db/variant.h"

namespace lib {
class Tx60ADODataSet;
}
namespace report {
class ReportData;
}
#include "report_screens/printouts/printouts_records.h"

namespace report_screens {

// Each gives true when the PDF is shown. A bill or voucher that does not exist is told to the user
// ("... was not found; nothing was printed.") instead of printing an empty receipt.
bool PrintRep503(int CollectVoucherCount, int Bill_id);
bool PrintCompanyRep503(int CollectVoucherCount, int Bill_id, int Contract_id);
bool PrintRep503Voucher(int CollectVoucherCount, int Trans_id, int Contract_id);

// The template of a receipt printed by its voucher.
std::string Rep503VoucherTemplate(int CollectVoucherCount, int Contract_id);

// The receipts a printout acknowledges: their numbers ("1, 2") and the money they took in.
struct ReceiptsAcknowledged {
  std::string Numbers;
  db::Currency Amount;
};
// A bill's receipt vouchers that are not cancelled, in number order.
ReceiptsAcknowledged BillReceipts(int Bill_type, int Bill_id);

// What the templates receive besides the firm's header: "db1" with its calculated fields, "db2", and the
// variables RecordCount, CollectVoucherCount, the amounts in words in both languages (AmountWords* of the
// bill's paid amount, CreditWords* of the voucher's), and what this receipt acknowledges: ReceiptNumbers and
// ReceivedAmount with ReceivedWordsAr/En, the voucher's own number and amount when printed by its voucher,
// else the bill's receipts (BillReceipts): never one receipt's number beside another amount.
void FillReceiptReport(report::ReportData& data, const lib::Tx60ADODataSet& db1,
                       const lib::Tx60ADODataSet& db2, int CollectVoucherCount, int Contract_id,
                       TReceiptSource Source);

}  // namespace report_screens
