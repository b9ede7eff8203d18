// Prices of cash invoice lines: the unit price by the cash rounding, the class discount, the two discount
// prompts, the line and bill discount checks and percentages, and the VAT per unit of a line, all with exact
// amounts and the rounding of halves.
#include <gtest/gtest.h>

#include <optional>

#include "billing/pricing/cash_pricing.h"
#include "billing/pricing/line_vat.h"
#include "core/app_setup_data_rec.h"
#include "tests/support/currency_values.h"

namespace billingtest {
namespace {

using namespace billing::pricing;

using testdb::C;

// Each row carries one service through PriceCashLine, and the discount is taken from the rounded
// price, not from the cost. A cost of 99.25 becomes 100 under rounding 3, so 10 percent gives 10
// and not 9.925.
TEST(CashPricing, ServicePriceAndClassDiscount) {
  struct Case {
    const char* what;
    const char* cost;
    const char* classPercent;
    // Set as DiscountEditable on the way in and expected unchanged on the way out, so the pricing
    // has to carry the flag through to the line.
    bool noClass;
    // The code changes the result for the same kind of fraction: 1 takes 20.9 down to 20, 2 takes
    // 20.2 up to 20.5, 3 takes 99.25 up to 100, while 4 leaves 99.5 alone but brings 99.4 to 99.
    // With 0 the cost passes unrounded.
    int rounding;
    const char* unitPrice;
    // Kept to four decimals: 50 percent of 0.0003 is 0.00015, which becomes 0.0002.
    const char* discount;
  } cases[] = {
      {"no class: no discount, typed by hand", "150", "0", true, 0, "150", "0"},
      {"class 10 percent of 150", "150", "10", false, 0, "150", "15"},
      {"offer 99.25 rounded up to the integer", "99.25", "10", false, 3, "100", "10"},
      {"a cost of 0 stays 0", "0", "10", false, 3, "0", "0"},
      {"normal rounding keeps a half", "99.5", "0", false, 4, "99.5", "0"},
      {"normal rounding, below the half", "99.4", "12.5", false, 4, "99", "12.375"},
      {"top half rounding", "20.2", "0", false, 2, "20.5", "0"},
      {"fractions removed", "20.9", "0", false, 1, "20", "0"},
      {"the discount's half rounds away from zero", "0.0003", "50", false, 0, "0.0003", "0.0002"},
      {"a third of a price", "100", "33.3333", false, 0, "100", "33.3333"},
  };
  for (const Case& c : cases) {
    // The expectations below are the same lines for every row, so the trace is what tells which
    // row failed.
    SCOPED_TRACE(c.what);
    core::ProcInfoRec info;
    info.Proc_id = 12;
    info.Cost = C(c.cost);
    info.Pat_disc = C(c.classPercent);
    info.DiscountEditable = c.noClass;
    info.Vat_Ratio = C("15");
    PricingSettings s;
    s.CashRounding = c.rounding;
    const CashLinePrice p = PriceCashLine(info, s);
    EXPECT_EQ(p.Unit_price, C(c.unitPrice));
    EXPECT_EQ(p.Pat_disc, C(c.discount));
    EXPECT_EQ(p.DiscountEditable, c.noClass);
    EXPECT_EQ(p.VAT_Ratio, C("15"));
  }
}

TEST(CashPricing, DiscountPromptsAndShownPercentages) {
  // The "Discount percentage" prompt makes the line's discount a whole amount, a half away from zero.
  EXPECT_EQ(LineDiscountFromPromptPercent(C("30"), 2, C("12.5")), C("8"));  // 7.5
  EXPECT_EQ(LineDiscountFromPromptPercent(C("30"), 2, C("12.4")), C("7"));  // 7.44
  EXPECT_EQ(LineDiscountFromPromptPercent(C("5"), 1, C("10")), C("1"));     // 0.5
  // The upper end: 100 percent takes the whole line and is not cut short.
  EXPECT_EQ(LineDiscountFromPromptPercent(C("150"), 1, C("100")), C("150"));
  EXPECT_EQ(LineDiscountPromptPreset(C("15"), C("150")), C("10"));
  // A zero price has no percentage to work out, so the preset is 0 instead of a division by zero.
  EXPECT_EQ(LineDiscountPromptPreset(C("15"), C("0")), C("0"));
  // The "Discount %" prompt keeps four decimals.
  EXPECT_EQ(LineDiscountFromWholePercent(C("30"), 2, 12), C("7.2"));
  // The percentage applies to the whole line before any rounding. Rounding each unit first would
  // turn 0.00005 into 0.0001 and give 0.0005 for the five.
  EXPECT_EQ(LineDiscountFromWholePercent(C("0.0001"), 5, 50), C("0.0003"));  // 0.00025
  EXPECT_EQ(LineDiscountFromWholePercent(C("33.3333"), 3, 7), C("7"));       // 6.999993
  // The percentage shown beside a line, whole.
  EXPECT_EQ(LineDiscountPercent(C("7.2"), 2, C("30")), 12);
  // The shown percentage need not be the typed one: 12.5 percent of 60 was stored as 8 above, and
  // 8 of 60 shows as 13.
  EXPECT_EQ(LineDiscountPercent(C("8"), 2, C("30")), 13);       // 13.33
  EXPECT_EQ(LineDiscountPercent(C("1"), 1, C("200")), 1);       // 0.5
  // Rounded once, straight to a whole number. Going through four decimals first would make 0.49995
  // into 0.5 and then 1.
  EXPECT_EQ(LineDiscountPercent(C("0.9999"), 1, C("200")), 0);  // 0.49995
  EXPECT_EQ(LineDiscountPercent(C("5"), 0, C("30")), 0);
  EXPECT_EQ(LineDiscountPercent(C("5"), 2, C("0")), 0);
}

TEST(CashPricing, LineDiscountCheckedWhenPosted) {
  struct Case {
    const char* typed;
    // The check may rewrite the amount it is given: a negative discount becomes 0 and still
    // passes, while one above the line amount is reported but left as typed.
    const char* kept;
    CashDiscountCheck result;
  } cases[] = {
      {"-3", "0", CashDiscountCheck::Ok},
      {"0", "0", CashDiscountCheck::Ok},
      {"60", "60", CashDiscountCheck::Ok},  // the whole line of 2 x 30
      {"60.0001", "60.0001", CashDiscountCheck::AboveLineAmount},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.typed);
    // A named variable is needed because the check writes its correction back into it, and the
    // last expectation reads it.
    db::Currency d = C(c.typed);
    EXPECT_EQ(CheckCashLineDiscount(d, 2, C("30")), c.result);
    EXPECT_EQ(d, C(c.kept));
  }
}

TEST(CashPricing, BillDiscountByPercentage) {
  EXPECT_EQ(BillDiscountFromPercent(C("400"), C("10")), C("40"));
  EXPECT_EQ(BillDiscountFromPercent(C("0.0005"), C("10")), C("0.0001"));  // 0.00005
  // A bill of 0 yields no value at all, which callers must tell apart from a discount of 0. The
  // reverse calculation below returns a plain 0 for such a bill.
  EXPECT_EQ(BillDiscountFromPercent(C("0"), C("10")), std::nullopt);
  EXPECT_EQ(BillDiscountPercent(C("40"), C("400")), C("10"));
  EXPECT_EQ(BillDiscountPercent(C("1"), C("3")), C("33.3333"));
  EXPECT_EQ(BillDiscountPercent(C("2"), C("3")), C("66.6667"));
  EXPECT_EQ(BillDiscountPercent(C("5"), C("0")), C("0"));
}

TEST(LineVat, PerUnitByTheTaxSettings) {
  struct Case {
    const char* what;
    BillKind kind;
    VatBasis basis;
    // A ratio of 0 here means the line has none of its own and the service's ratio is used; 5
    // against the service's 15 stays 5.
    const char* lineRatio;
    const char* serviceRatio;
    const char* price;
    int qty;
    // An amount for the whole line, not for a unit: 30 over 3 units takes 10 off each, so 15
    // percent of 90 gives 13.5.
    const char* patDisc;
    // Also a whole-line amount. On bear, 200 over 2 units leaves the patient 80 of each 180, and
    // 15 percent of that is 12; after deduction it is ignored and the VAT is 27.
    const char* coDisc;
    const char* vatRatio;
    const char* vatB;
  } cases[] = {
      {"before deduction", BillKind::Cash, VatBasis::BeforeDeduction, "0", "15", "100", 3, "30", "0", "15",
       "15"},
      {"after the line's discount spread over its units", BillKind::Cash, VatBasis::AfterDeduction, "0", "15",
       "100", 3, "30", "0", "15", "13.5"},
      {"a cash line's VAT on bear is on the price", BillKind::Cash, VatBasis::OnBear, "0", "15", "100", 3,
       "30", "0", "15", "15"},
      {"insured on bear: the patient's part of each unit", BillKind::Insured, VatBasis::OnBear, "0", "15",
       "180", 2, "0", "200", "15", "12"},
      {"insured after deduction ignores the company share", BillKind::Insured, VatBasis::AfterDeduction, "0",
       "15", "180", 2, "0", "200", "15", "27"},
      {"the line's own ratio is kept", BillKind::Cash, VatBasis::BeforeDeduction, "5", "15", "100", 1, "0",
       "0", "5", "5"},
      {"no ratio anywhere: no VAT", BillKind::Cash, VatBasis::BeforeDeduction, "0", "0", "100", 1, "0", "0",
       "0", "0"},
      {"no basis set: the VAT stays", BillKind::Cash, VatBasis::None, "0", "15", "100", 1, "0", "0", "15",
       "7"},
      {"a half of the fourth decimal rounds away from zero", BillKind::Cash, VatBasis::BeforeDeduction, "0",
       "5", "0.001", 1, "0", "0", "5", "0.0001"},
      {"one rounding of the spread deduction", BillKind::Cash, VatBasis::AfterDeduction, "0", "5", "10", 3,
       "1", "0", "5", "0.4833"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    LineVatInput in;
    in.Kind = c.kind;
    in.VAT_Ratio = C(c.lineRatio);
    in.ServiceRatio = C(c.serviceRatio);
    in.Unit_price = C(c.price);
    in.Qty = c.qty;
    in.Pat_disc = C(c.patDisc);
    in.Co_disc = C(c.coDisc);
    // A leftover VAT that differs from every calculated result. It must survive when no basis is
    // set, and be replaced in the other rows, even by 0 when there is no ratio.
    in.VAT_B = C("7");
    const LineVat v = CalcLineVat(in, c.basis);
    EXPECT_EQ(v.VAT_Ratio, C(c.vatRatio));
    EXPECT_EQ(v.VAT_B, C(c.vatB));
  }
  // A line written again by the day's repricing has no VAT to keep.
  EXPECT_EQ(CalcDayLineVat(C("15"), C("100"), 1, C("0"), C("80"), VatBasis::None), C("0"));
  // With 80 of the 100 borne by the company, the 15 percent falls on the remaining 20.
  EXPECT_EQ(CalcDayLineVat(C("15"), C("100"), 1, C("0"), C("80"), VatBasis::OnBear), C("3"));
  EXPECT_EQ(CalcDayLineVat(C("0"), C("100"), 1, C("0"), C("80"), VatBasis::OnBear), C("0"));
}

// The settings are switched on one after another and none is switched off, so each step shows the
// new one winning over those already on: before deduction, then after deduction, then on bear.
TEST(PricingSettings, FirstTaxSettingOnDecidesTheBasis) {
  core::TAppSetupDataRec s;
  s.RoundingNormalInvoice = 3;
  s.RoundingInsuranceInvoice = 8;
  EXPECT_EQ(PricingSettingsFrom(s).Vat, VatBasis::None);
  s.Calculating_the_tax_on_bear = true;
  EXPECT_EQ(PricingSettingsFrom(s).Vat, VatBasis::OnBear);
  s.Calculate_the_tax_on_the_price_after_deduction = true;
  EXPECT_EQ(PricingSettingsFrom(s).Vat, VatBasis::AfterDeduction);
  s.Calculate_the_tax_on_the_price_before_deduction = true;
  const PricingSettings p = PricingSettingsFrom(s);
  EXPECT_EQ(p.Vat, VatBasis::BeforeDeduction);
  EXPECT_EQ(RoundCashAmount(C("10.2"), p), C("11"));
  EXPECT_EQ(RoundInsuredAmount(C("10.2"), p), C("11"));
  PricingSettings odd;
  // The cash and insured codes are separate ranges: the same 3 that raises a cash amount of 10.2
  // to 11 does nothing to an insured one.
  odd.InsuredRounding = 3;  // outside 5..9: left as it is
  EXPECT_EQ(RoundInsuredAmount(C("10.2"), odd), C("10.2"));
}

}  // namespace
}  // namespace billingtest
