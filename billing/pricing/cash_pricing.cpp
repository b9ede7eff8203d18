/*
 * Turns a service's terms into a cash line's unit price and discount, and converts line and bill
 * discounts between amounts and percentages. PriceCashService loads the terms and passes them to
 * PriceCashLine; the other functions work only on their arguments. The discount from PriceCashLine
 * is for one unit, while LineDiscountFromPromptPercent and LineDiscountFromWholePercent cover the
 * whole quantity.
 */
#include "billing/pricing/cash_pricing.h"

#include "billing/pricing/exact_quotient.h"
#include "billing/pricing/pricing_records.h"
#include "core/data_access.h"
#include "core/service_prices.h"
#include "platform/db/connection.h"
#include "platform/db/variant.h"

namespace billing::pricing {
CashLinePrice PriceCashLine(const core::ProcInfoRec& Info, const PricingSettings& Settings) {
  CashLinePrice out;
  out.Unit_price = Info.Cost;
  if (out.Unit_price > db::Currency()) out.Unit_price = RoundCashAmount(out.Unit_price, Settings);
  // Taken from the price after rounding, so the discount matches the price the line carries.
  out.Pat_disc = PercentOf(out.Unit_price, Info.Pat_disc);
  out.DiscountEditable = Info.DiscountEditable;
  out.VAT_Ratio = Info.Vat_Ratio;
  return out;
}

std::optional<CashLinePrice> PriceCashService(const core::CustInfoRec& Patient, int32_t Proc_id,
                                              bool UseOfferCost, const PricingSettings& Settings) {
  if (Proc_id == 0 || !ServiceExists(Proc_id)) return std::nullopt;
  core::ProcInfoRec info;
  core::GetProcInfo(Patient, Proc_id, info, db::Currency(), UseOfferCost);
  return PriceCashLine(info, Settings);
}

db::Currency LineDiscountFromPromptPercent(db::Currency Unit_price, int Qty, db::Currency Percent) {
  // For 3 units at 50 and 7 percent, 150 gives 10.5, which becomes 11;
  // LineDiscountFromWholePercent keeps 10.5.
  return PercentOf(Unit_price * Qty, Percent).Round(0);
}

db::Currency LineDiscountPromptPreset(db::Currency Pat_disc, db::Currency Unit_price) {
  if (Unit_price == db::Currency()) return {};
  return (Pat_disc * 100) / Unit_price;
}

db::Currency LineDiscountFromWholePercent(db::Currency Unit_price, int Qty, int64_t Percent) {
  return PercentOf(Unit_price * Qty, db::Currency::FromUnits(Percent));
}

int64_t LineDiscountPercent(db::Currency Pat_disc, int Qty, db::Currency Unit_price) {
  const db::Currency gross = Unit_price * Qty;
  if (Qty == 0 || gross == db::Currency()) return 0;
  // Both raw values have the same scale, so it cancels out; 128 bits keep the product with 100
  // from overflowing. A discount of 25 on 150 is 16.67 percent, returned as 17.
  return RoundedQuotient(static_cast<Int128>(Pat_disc.Raw()) * 100, gross.Raw());
}

CashDiscountCheck CheckCashLineDiscount(db::Currency& Pat_disc, int Qty, db::Currency Unit_price) {
  if (Pat_disc < db::Currency()) Pat_disc = {};
  if (Pat_disc > Unit_price * Qty) return CashDiscountCheck::AboveLineAmount;
  return CashDiscountCheck::Ok;
}

std::optional<db::Currency> BillDiscountFromPercent(db::Currency Total_Cost, db::Currency Percent) {
  if (Total_Cost == db::Currency()) return std::nullopt;
  return PercentOf(Total_Cost, Percent);
}

db::Currency BillDiscountPercent(db::Currency Pat_disc, db::Currency Total_Cost) {
  if (Total_Cost <= db::Currency()) return {};
  return (Pat_disc * 100) / Total_Cost;
}

}  // namespace billing::pricing
