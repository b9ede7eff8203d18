// Prices of cash invoice lines: the unit price of a service (list or offer cost, rounded by the cash
// rounding), the discount of the patient's cash class, the discounts a user types by percentage, the checks
// of a line's discount, and the discount of the whole bill. Plain functions over plain values; the only one
// that reads the database is PriceCashService (through core::GetProcInfo on the session connection).
#pragma once

#include <cstdint>
#include <optional>

#include "billing/pricing/pricing_settings.h"
#include "core/cust_info_rec.h"
#include "core/proc_info_rec.h"
#include "platform/db/currency.h"

namespace billing::pricing {

// A service chosen on a cash line, for one unit.
struct CashLinePrice {
  db::Currency Unit_price;        // the cost, rounded by the cash rounding when above 0
  db::Currency Pat_disc;          // Unit_price x the class discount percent / 100 (one unit)
  bool DiscountEditable = false;  // only a patient without a class may be given a discount by hand
  db::Currency VAT_Ratio;         // the service's ratio by the tax settings
};

// From the service's terms as core::GetProcInfo loads them.
CashLinePrice PriceCashLine(const core::ProcInfoRec& Info, const PricingSettings& Settings);
// Reads the service for the patient (offer cost when UseOfferCost) and prices it. Nothing when the service
// does not exist (the screen then refuses the code).
std::optional<CashLinePrice> PriceCashService(const core::CustInfoRec& Patient, int32_t Proc_id,
                                              bool UseOfferCost, const PricingSettings& Settings);

// The discount of a whole line from a percentage typed in the "Discount percentage" prompt (1 to 100):
// Unit_price x Percent x Qty / 100, made a whole amount (a half away from zero).
db::Currency LineDiscountFromPromptPercent(db::Currency Unit_price, int Qty, db::Currency Percent);
// The prompt's preset: Pat_disc / Unit_price x 100 (0 for a price of 0).
db::Currency LineDiscountPromptPreset(db::Currency Pat_disc, db::Currency Unit_price);
// The discount of a whole line from a whole percentage typed in the "Discount %" prompt:
// Unit_price x Qty x Percent / 100, to four decimals.
db::Currency LineDiscountFromWholePercent(db::Currency Unit_price, int Qty, int64_t Percent);
// The percentage shown beside a line: Pat_disc x 100 / (Qty x Unit_price) as a whole number (a half away
// from zero); 0 when Qty or Unit_price is 0.
int64_t LineDiscountPercent(db::Currency Pat_disc, int Qty, db::Currency Unit_price);

enum class CashDiscountCheck { Ok, AboveLineAmount };
// The check of a line's discount when it is posted: a negative discount becomes 0; one above
// Qty x Unit_price is refused ("Invalid discount value.").
CashDiscountCheck CheckCashLineDiscount(db::Currency& Pat_disc, int Qty, db::Currency Unit_price);

// The bill's discount from a percentage of its total: Total_Cost x Percent / 100 (four decimals); nothing
// when the total is 0 (the percentage box then shows 0).
std::optional<db::Currency> BillDiscountFromPercent(db::Currency Total_Cost, db::Currency Percent);
// The percentage shown for the bill's discount: Pat_disc x 100 / Total_Cost; 0 when the total is not above 0.
db::Currency BillDiscountPercent(db::Currency Pat_disc, db::Currency Total_Cost);

}  // namespace billing::pricing
