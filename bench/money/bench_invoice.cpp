/*
 * Builds an invoice in memory and saves it through the billing calls. One header is carried
 * through every line post and then the final save, so each step works on what the earlier ones
 * left in it. Any step that fails ends the run with 0 and its reason in Failed.
 */
#include "bench/money/bench_invoice.h"

#include "bench/money/bench_books.h"
#include "billing/invoices/insured_lines.h"
#include "billing/invoices/invoice_lines.h"
#include "billing/invoices/invoice_save.h"
#include "core/contracted_cust_info_rec.h"
#include "core/date_texts.h"
#include "core/patient_records.h"

namespace moneybench {
namespace {

// Doctor and clinic alternate between 1 and 2, the ids the generated books hold: n = 4 gives 1, n
// = 5 gives 2.
billing::BillHeader NewHeader(InvoiceKind kind, int64_t cust, int n) {
  billing::BillHeader h;
  h.Bill_type = kind == InvoiceKind::Cash ? billing::kCashBill : billing::kInsuredBill;
  h.Bill_date = core::TodayInt();
  h.Bill_time = 930;
  h.Cust_id = cust;
  h.Doctor_id = 1 + n % 2;
  h.Clinic_id = 1 + n % 2;
  h.Duty_type = 0;
  h.User_id = 2;
  if (kind == InvoiceKind::Insured) {
    h.Contract_id = kBenchContract;
    h.Contract_class_id = 1;
  }
  return h;
}

}  // namespace

const char* KindName(InvoiceKind Kind) {
  return Kind == InvoiceKind::Cash ? "cash" : "insured";
}

int32_t SaveTenLineInvoice(lib::Tx11AdoConnection& Conn, InvoiceKind Kind, int64_t Cust, int N,
                           std::string& Failed) {
  billing::BillHeader h = NewHeader(Kind, Cust, N);
  core::ContractedCustInfoRec patient;
  if (Kind == InvoiceKind::Insured && !core::GetContractedCustomerInfo(kBenchContract, patient, Cust)) {
    Failed = "the patient's contract could not be read";
    return 0;
  }
  // Zero for the first post, when no bill exists yet; afterwards the number left in the header, so
  // later lines join the same bill.
  int32_t stored = 0;
  static const int kServices[] = {11, 12, 13};
  static const char* kPrices[] = {"150", "100", "40.5"};
  for (int l = 0; l < kInvoiceLines; ++l) {
    billing::BillLine line;
    line.Proc_id = kServices[l % 3];
    line.Qty = l % 3 == 0 ? 1 : 1 + l % 2;  // a consultation is one
    line.Unit_price = *db::Currency::Parse(kPrices[l % 3]);
    line.Pat_disc = Kind == InvoiceKind::Cash && l % 4 == 0 ? *db::Currency::Parse("5") : db::Currency();
    billing::SaveOutcome out;
    billing::InvoiceResult r = Kind == InvoiceKind::Cash
                                   ? billing::PostBillLine(Conn, h, stored, line, out)
                                   : billing::PostInsuredLine(Conn, patient, h, stored, line, out);
    if (!r) {
      Failed = "line " + std::to_string(l) + ": " + r.English;
      return 0;
    }
    stored = h.Bill_id;
  }
  // Taken after the last line, since the net depends on all ten.
  h.Amount = h.Net();
  billing::SaveOutcome out;
  billing::InvoiceResult r = billing::SaveBill(Conn, h, stored, out);
  if (!r) {
    Failed = "collect: " + r.English;
    return 0;
  }
  if (!out.ReceiptMade) {
    Failed = "collect made no receipt";
    return 0;
  }
  return h.Bill_id;
}

}  // namespace moneybench
