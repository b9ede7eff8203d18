/*
 * Prices a service for a cash patient into a bill line and, before a line is posted, puts back the
 * values the user may not set. PriceCashServiceLine fills the line from the patient's price;
 * PostCashLine applies the quantity and discount rules of CashEditableColumns and hands the line
 * to PostBillLine.
 */
#include "billing/invoices/cash_lines.h"

#include "billing/invoices/invoice_records.h"
#include "billing/invoices/invoice_refusal.h"
#include "billing/invoices/invoice_texts.h"
#include "billing/pricing/cash_pricing.h"
#include "core/data_access.h"
#include "core/proc_info_rec.h"
#include "core/service_prices.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"

namespace billing {
namespace {

bool ForceChangeServiceCost() {
  const core::TUniMainModule* m = core::UniMainModule();
  return m && m->SetupData.ForceChangeServiceCostinNoraml;
}

}  // namespace

CashLineEditable CashEditableColumns(int32_t Group_id, bool ForceChangeServiceCost, bool DiscountEditable) {
  CashLineEditable e;
  // With the setting off, service group 1 is held at one unit, while group 3, say, may take
  // several.
  e.Qty = ForceChangeServiceCost || Group_id != 1;
  e.Discount = DiscountEditable;
  return e;
}

InvoiceResult PriceCashServiceLine(const core::CustInfoRec& Patient, int32_t Proc_id, bool UseOfferPrice,
                                   BillLine& L) {
  std::optional<pricing::CashLinePrice> price =
      pricing::PriceCashService(Patient, Proc_id, UseOfferPrice, pricing::PricingSettingsOfSession());
  // L is still untouched here, so a refused service leaves the caller's line as it was.
  if (!price || Proc_id < 1) return Refused(texts::kCashBadService);
  BillLine l;
  l.Proc_id = Proc_id;
  l.Qty = 1;
  l.Unit_price = price->Unit_price;
  l.Pat_disc = price->Pat_disc;
  l.VAT_Ratio = price->VAT_Ratio;
  l.Proc_Type = ServiceGroupOf(Proc_id) == 1 ? 2 : 1;
  // Tech_id alone survives from the old line; Row_id goes back to 0.
  l.Tech_id = L.Tech_id;
  L = l;
  return InvoiceResult::Ok();
}

InvoiceResult PostCashLine(lib::Tx11AdoConnection& Conn, const core::CustInfoRec& Patient, BillHeader& H,
                           int32_t StoredBill_id, BillLine& L, SaveOutcome& Out) {
  if (L.Qty < 1) L.Qty = 1;
  if (L.Proc_id > 0) {
    core::ProcInfoRec terms;
    core::GetProcInfo(Patient, L.Proc_id, terms, db::Currency(), false);
    const CashLineEditable typed =
        CashEditableColumns(ServiceGroupOf(L.Proc_id), ForceChangeServiceCost(), terms.DiscountEditable);
    // This goes before the discount, which is taken on Unit_price x Qty: a typed 3 put back to 1
    // is discounted as one unit.
    if (!typed.Qty) L.Qty = 1;
    // The class's discount is a percentage of the whole line: a second unit is discounted as the first.
    if (!terms.DiscountEditable) L.Pat_disc = pricing::PercentOf(L.Unit_price * L.Qty, terms.Pat_disc);
  }
  return PostBillLine(Conn, H, StoredBill_id, L, Out);
}

}  // namespace billing
