/*
 * Turns the stored invoice setup into a plain settings value and does the pricing arithmetic that
 * uses it. Roundings take their mode from that value, while the percentage functions need no
 * settings at all. Both percentages end in one exact division, so a result is rounded once.
 */
#include "billing/pricing/pricing_settings.h"

#include <cstdint>

#include "billing/pricing/exact_quotient.h"
#include "core/app_setup_data_rec.h"
#include "core/invoice_rounding.h"
#include "core/uni_main_module.h"

namespace billing::pricing {

PricingSettings PricingSettingsFrom(const core::TAppSetupDataRec& s) {
  PricingSettings p;
  p.CashRounding = s.RoundingNormalInvoice;
  p.InsuredRounding = s.RoundingInsuranceInvoice;
  // The order decides when several settings are on: before deduction wins over after deduction,
  // and that over bear.
  if (s.Calculate_the_tax_on_the_price_before_deduction) {
    p.Vat = VatBasis::BeforeDeduction;
  } else if (s.Calculate_the_tax_on_the_price_after_deduction) {
    p.Vat = VatBasis::AfterDeduction;
  } else if (s.Calculating_the_tax_on_bear) {
    p.Vat = VatBasis::OnBear;
  }
  return p;
}

PricingSettings PricingSettingsOfSession() {
  const core::TUniMainModule* m = core::UniMainModule();
  return m ? PricingSettingsFrom(m->SetupData) : PricingSettings{};
}

db::Currency RoundCashAmount(db::Currency Amount, const PricingSettings& Settings) {
  return core::RoundInvoiceAmount(Amount, Settings.CashRounding);
}

db::Currency RoundInsuredAmount(db::Currency Amount, const PricingSettings& Settings) {
  // The insured modes are the cash ones moved by 5; anything outside 5..9 leaves the amount as it is.
  const int mode = Settings.InsuredRounding;
  // Mode 7 is passed on as 2, and the default 5 as 0.
  return core::RoundInvoiceAmount(Amount, mode >= 5 && mode <= 9 ? mode - 5 : -1);
}

db::Currency PercentOf(db::Currency Amount, db::Currency Percent) {
  return PercentOfPerUnit(Amount, Percent, 1);
}

db::Currency PercentOfPerUnit(db::Currency Amount, db::Currency Percent, int64_t Units) {
  if (Units < 1) Units = 1;
  // raw(a) x raw(p) is in 1/10^8; the result in 1/10^4 is that divided by 10^4 x 100 x Units.
  const Int128 product = static_cast<Int128>(Amount.Raw()) * Percent.Raw();
  // 100.1234 at 15 percent for one unit: 1001234 x 150000 / 1000000 = 150185.1, rounded to 150185,
  // which is 15.0185.
  return db::Currency::FromRaw(
      RoundedQuotient(product, static_cast<Int128>(db::Currency::kScale) * 100 * Units));
}

}  // namespace billing::pricing
