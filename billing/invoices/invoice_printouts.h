// The printouts the invoice screens ask for: the receipt of a bill, the bill itself, the refund voucher and
// the visit card. They live in the report screens, which stand above billing, so the program sets these
// hooks at start (the report screens' receipt and voucher printouts); until then each call tells the user
// that printing is not available and returns false.
//
//   billing::SetInvoicePrintouts({.Receipt = &report_screens::PrintRep503Voucher, ...});
#pragma once

#include <cstdint>
#include <functional>

namespace billing {

struct InvoicePrintouts {
  // A receipt voucher of a bill: the bill's voucher count, the receipt's number, the contract (0 for cash).
  std::function<bool(int VoucherCount, int32_t Trans_id, int32_t Contract_id)> Receipt;
  // A cash bill without a receipt.
  std::function<bool(int VoucherCount, int32_t Bill_id)> CashBill;
  // An insured bill without a receipt.
  std::function<bool(int VoucherCount, int32_t Bill_id, int32_t Contract_id)> InsuredBill;
  // The refund (payment voucher) made when an emptied bill is closed.
  std::function<bool(int32_t Trans_id)> Refund;
  // The patient's visit card.
  std::function<bool(int32_t Doctor_id, int32_t Clinic_id, int64_t Cust_id)> VisitCard;
};

// Start-up only (before the first session).
void SetInvoicePrintouts(InvoicePrintouts Printouts);
// The receipt hook alone, for an integrator that wires one printout at a time.
void SetReceiptPrinter(std::function<bool(int VoucherCount, int32_t Trans_id, int32_t Contract_id)> Receipt);

bool PrintReceipt(int VoucherCount, int32_t Trans_id, int32_t Contract_id);
bool PrintCashBill(int VoucherCount, int32_t Bill_id);
bool PrintInsuredBill(int VoucherCount, int32_t Bill_id, int32_t Contract_id);
bool PrintRefund(int32_t Trans_id);
bool PrintVisitCard(int32_t Doctor_id, int32_t Clinic_id, int64_t Cust_id);

}  // namespace billing
