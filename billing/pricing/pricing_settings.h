// The invoice settings that pricing depends on, taken from the session once per action and passed to the
// pricing functions as a plain value, so that the arithmetic can be used (and tested) without a session.
#pragma once

#include <cstdint>

#include "platform/db/currency.h"

namespace core {
struct TAppSetupDataRec;
}

namespace billing::pricing {

// Which amount the VAT of a line is taken on: the first of the three tax settings that is on.
enum class VatBasis {
  None,             // none of the three is on
  BeforeDeduction,  // Calculate_the_tax_on_the_price_before_deduction: the unit price
  AfterDeduction,   // Calculate_the_tax_on_the_price_after_deduction: the unit price less the discount
  OnBear,           // Calculating_the_tax_on_bear: the unit price less the company's share (insured)
};

struct PricingSettings {
  int CashRounding = 0;     // RoundingNormalInvoice, 0 to 4
  int InsuredRounding = 5;  // RoundingInsuranceInvoice, 5 to 9
  VatBasis Vat = VatBasis::None;
};

PricingSettings PricingSettingsFrom(const core::TAppSetupDataRec& Settings);
// The logged-in session's settings; the defaults (no rounding, no VAT basis) without a session.
PricingSettings PricingSettingsOfSession();

// The two invoice roundings of core/invoice_rounding.h by the given settings. A mode outside its range
// leaves the amount unchanged.
db::Currency RoundCashAmount(db::Currency Amount, const PricingSettings& Settings);
db::Currency RoundInsuredAmount(db::Currency Amount, const PricingSettings& Settings);

// Amount x Percent / 100, worked out exactly and rounded once to four decimals, a half away from zero.
db::Currency PercentOf(db::Currency Amount, db::Currency Percent);
// Amount x Percent / (100 x Units): the percentage of an amount spread over Units (at least 1), rounded once.
db::Currency PercentOfPerUnit(db::Currency Amount, db::Currency Percent, int64_t Units);

}  // namespace billing::pricing
