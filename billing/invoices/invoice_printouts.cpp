/*
 * Sends each print request to a function registered at run time, or tells the user that printing
 * is not available and returns false. The functions sit in one set shared by the whole program.
 */
#include "billing/invoices/invoice_printouts.h"

#include "core/service_openers.h"

namespace billing {
namespace {

InvoicePrintouts& Hooks() {
  // Built on the first call, so registering works however early it happens.
  static InvoicePrintouts hooks;
  return hooks;
}

bool NotAvailable() {
  core::ShowNotAvailableYet("Invoice printouts", "طباعة الفواتير");
  return false;
}

}  // namespace

// Replaces the whole set, including a receipt function given earlier through SetReceiptPrinter, so
// call this one first.
void SetInvoicePrintouts(InvoicePrintouts Printouts) {
  Hooks() = std::move(Printouts);
}
void SetReceiptPrinter(std::function<bool(int, int32_t, int32_t)> Receipt) {
  Hooks().Receipt = std::move(Receipt);
}

bool PrintReceipt(int VoucherCount, int32_t Trans_id, int32_t Contract_id) {
  return Hooks().Receipt ? Hooks().Receipt(VoucherCount, Trans_id, Contract_id) : NotAvailable();
}
bool PrintCashBill(int VoucherCount, int32_t Bill_id) {
  return Hooks().CashBill ? Hooks().CashBill(VoucherCount, Bill_id) : NotAvailable();
}
bool PrintInsuredBill(int VoucherCount, int32_t Bill_id, int32_t Contract_id) {
  return Hooks().InsuredBill ? Hooks().InsuredBill(VoucherCount, Bill_id, Contract_id) : NotAvailable();
}
bool PrintRefund(int32_t Trans_id) {
  return Hooks().Refund ? Hooks().Refund(Trans_id) : NotAvailable();
}
bool PrintVisitCard(int32_t Doctor_id, int32_t Clinic_id, int64_t Cust_id) {
  return Hooks().VisitCard ? Hooks().VisitCard(Doctor_id, Clinic_id, Cust_id) : NotAvailable();
}

}  // namespace billing
