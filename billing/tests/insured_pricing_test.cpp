// Prices of insured invoice lines: the contract's unit price and discount, the patient's bear by the bear
// terms, the daily bear caps and the coverage caps (a term of -1 meaning no limit and no discount), and the
// company share that results, with exact amounts.
#include <gtest/gtest.h>

#include "billing/pricing/insured_pricing.h"
#include "tests/support/currency_values.h"

namespace billingtest {
namespace {

using namespace billing::pricing;

using testdb::C;

// A group's terms with no limits: bear type 1 at 20 percent, no discount, no caps.
core::ContractedProcInfoRec GroupTerms() {
  // Serv_Cost, Serv_Bear_Percent and Is_Excepted are left as the record creates them.
  // TermsCopiedToTheLine counts on Is_Excepted starting false, so a case about an excepted service
  // has to set the flag itself.
  core::ContractedProcInfoRec t;
  t.Proc_id = 21;
  t.Group_id = 2;
  t.Proc_Cost = C("200");
  // The -1 is not the same as 0: in the unit price cases a discount of 0 still sends the cost
  // through rounding, while -1 leaves it as it is.
  t.Gr_Discount = C("-1");
  t.Gr_Bear_Type = kBearPercent;
  t.Gr_Bear_Percent = C("20");
  t.Gr_Bear_Amount = C("-1");
  t.Gr_Max_Day_Bear = C("-1");
  t.Gr_Coverage = C("-1");
  t.Serv_Discount = C("-1");
  t.Serv_Bear_Amount = C("-1");
  t.Serv_Coverage = C("-1");
  return t;
}

// Every cap starts at -1, so a test sets just the ones it measures and no other limit can shape
// its result.
core::ContractedCustInfoRec NoLimits() {
  core::ContractedCustInfoRec p;
  p.Cust_id = 5001;
  p.Contract_Id = 3;
  p.Class_id = 1;
  p.Day_Coverage = p.Year_Coverage = p.Chronic_Year_Coverage = p.Max_Day_Bear = C("-1");
  return p;
}

PricingSettings Rounding(int insured) {
  PricingSettings s;
  s.InsuredRounding = insured;
  return s;
}

// The price is the chosen cost less the chosen discount, then rounded: 99 less 12.5 percent is
// 86.625, which gives 87 under rounding 9 and 86 under 6.
TEST(InsuredPricing, UnitPriceFromTheContract) {
  struct Case {
    const char* what;
    bool excepted;
    bool specialCost;
    const char* discount;
    const char* cost;
    int rounding;
    // The cost before discount, which is never rounded: with a discount of 0 and rounding 8 it
    // stays 199.5 while the price becomes 200.
    const char* curCost;
    const char* price;
  } cases[] = {
      {"group discount 10, no rounding", false, false, "10", "200", 5, "200", "180"},
      {"a discount of -1 leaves the cost unrounded", false, false, "-1", "199.5", 8, "199.5", "199.5"},
      {"a discount of 0 rounds the cost", false, false, "0", "199.5", 8, "199.5", "200"},
      {"the contract's own price", false, true, "10", "150", 5, "150", "135"},
      {"the excepted service's discount, normal rounding", true, false, "12.5", "99", 9, "99", "87"},
      {"top half rounding", true, false, "12.7", "99", 7, "99", "86.5"},  // 86.427
      {"fractions removed", true, false, "12.5", "99", 6, "99", "86"},
      {"exact to four decimals, a half away from zero", true, false, "33.3333", "0.0003", 5, "0.0003",
       "0.0002"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    core::ContractedProcInfoRec t = GroupTerms();
    // The flag decides which discount counts. The one not chosen keeps its -1, so in a case with a
    // real discount, reading the wrong field would give a price without any discount.
    t.Is_Excepted = c.excepted;
    (c.excepted ? t.Serv_Discount : t.Gr_Discount) = C(c.discount);
    (c.specialCost ? t.Serv_Cost : t.Proc_Cost) = C(c.cost);
    // A decoy: the contract's own price must come from Serv_Cost. 150 less 10 percent is 135,
    // whereas 999 would lead to 899.1.
    if (c.specialCost) t.Proc_Cost = C("999");
    const InsuredUnitPrice p = CalcInsuredUnitPrice(t, c.specialCost, Rounding(c.rounding));
    EXPECT_EQ(p.Cur_Proc_Cost, C(c.curCost));
    EXPECT_EQ(p.Unit_price, C(c.price));
  }
}

// The bear is quantity times price times the percentage, rounded on the line's total and not per
// unit: 3 x 10 at 12.5 percent is 3.75, then 3 under rounding 6.
TEST(InsuredPricing, PatientBearByTheBearTerms) {
  struct Case {
    const char* what;
    bool excepted;
    int bearType;
    const char* percent;
    int qty;
    const char* price;
    int rounding;
    const char* bear;
  } cases[] = {
      {"full bear", false, kFullBear, "20", 2, "180", 5, "360"},
      {"20 percent of two units", false, kBearPercent, "20", 2, "180", 5, "72"},
      {"a bear amount bears in full (capped later)", false, kBearAmount, "20", 2, "180", 5, "360"},
      {"no bear", false, kNoBear, "20", 2, "180", 5, "0"},
      {"terms never set bear in full", false, -1, "20", 2, "180", 5, "360"},
      {"the percentage rounded by the insurance rounding", false, kBearPercent, "12.5", 3, "10", 6, "3"},
      {"excepted at 25 percent", true, kNoBear, "25", 3, "10", 5, "7.5"},
      {"excepted at 0 percent bears the whole price", true, kNoBear, "0", 3, "10", 5, "30"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    core::ContractedProcInfoRec t = GroupTerms();
    t.Is_Excepted = c.excepted;
    // The excepted cases carry kNoBear here, which would make the bear 0 if the group's type were
    // consulted. They expect 7.5 and 30, so only the service's own percentage may count.
    t.Gr_Bear_Type = c.bearType;
    (c.excepted ? t.Serv_Bear_Percent : t.Gr_Bear_Percent) = C(c.percent);
    EXPECT_EQ(CalcPatientBear(t, c.qty, C(c.price), Rounding(c.rounding)), C(c.bear));
  }
}

// What fits is the smaller of the value and the room left, cap minus counted, and never below
// zero: 40 under 50 after 20 gives 30, after 60 gives 0. A cap of 0 is a real limit that lets
// nothing through; only -1 lifts it.
TEST(InsuredPricing, FitUnderCap) {
  struct Case {
    const char *value, *cap, *counted, *fits;
  } cases[] = {
      {"40", "50", "10", "40"},
      {"40", "50", "20", "30"},
      {"40", "50", "50", "0"},
      {"40", "50", "60", "0"},
      {"40", "-1", "900", "40"},
      {"40", "0", "0", "0"},
      {"0.0001", "50", "49.9999", "0.0001"},
      {"0.0002", "50", "49.9999", "0.0001"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(c.value) + " under " + c.cap + " after " + c.counted);
    EXPECT_EQ(FitUnderCap(C(c.value), C(c.cap), C(c.counted)), C(c.fits));
  }
}

// One line of 2 x 180 at 20 percent bear under caps set per case; every term not named is "no limit".
TEST(InsuredPricing, SharesUnderTheBearAndCoverageCaps) {
  // In the worked line the 20 percent bear is 72. The class leaves 50 - 10 = 40 and the group 30 -
  // 0 = 30, so the bear is 30. The company starts at 360 - 30 = 330 and is cut to the year's
  // remaining 1000 - 800 = 200.
  struct Case {
    const char* what;
    int bearType;
    bool excepted;
    const char* classDayBear;  // Max_Day_Bear
    const char* groupDayBear;  // Gr_Max_Day_Bear (type 1), Gr_Bear_Amount (type 2) or Serv_Bear_Amount
    const char* dayCoverage;
    const char* yearCoverage;
    const char* serviceCoverage;  // Gr_Coverage or Serv_Coverage
    // What earlier lines already used, in this order: bear of the day under the class cap, day
    // coverage, bear of the day under the group or service cap, year coverage, and the group's or
    // service's coverage over all dates. The order matters, as the cases fill it by position.
    ShareCounts counts;
    const char* bear;
    const char* company;
  } cases[] = {
      {"no limits anywhere", kBearPercent, false, "-1", "-1", "-1", "-1", "-1", {}, "72", "288"},
      {"the worked line: class cap 40, group cap 30, year cap 200",
       kBearPercent,
       false,
       "50",
       "30",
       "-1",
       "1000",
       "-1",
       {C("10"), C("0"), C("0"), C("800"), C("0")},
       "30",
       "200"},
      {"no bear: the company starts at the whole line",
       kNoBear,
       false,
       "50",
       "30",
       "-1",
       "1000",
       "-1",
       {C("10"), C("0"), C("0"), C("800"), C("0")},
       "0",
       "200"},
      {"the patient already at the class's daily cap",
       kBearPercent,
       false,
       "50",
       "-1",
       "-1",
       "-1",
       "-1",
       {C("50"), C("0"), C("0"), C("0"), C("0")},
       "0",
       "360"},
      {"past the class cap: nothing more",
       kBearPercent,
       false,
       "50",
       "-1",
       "-1",
       "-1",
       "-1",
       {C("75"), C("0"), C("0"), C("0"), C("0")},
       "0",
       "360"},
      {"the group cap measures the bear, not what the class cap left",
       kBearPercent,
       false,
       "50",
       "30",
       "-1",
       "-1",
       "-1",
       {C("10"), C("0"), C("25"), C("0"), C("0")},
       "5",
       "355"},
      {"a bear amount caps the group's full bear of the day",
       kBearAmount,
       false,
       "-1",
       "100",
       "-1",
       "-1",
       "-1",
       {C("0"), C("0"), C("70"), C("0"), C("0")},
       "30",
       "330"},
      {"full bear has no group cap",
       kFullBear,
       false,
       "-1",
       "30",
       "-1",
       "-1",
       "-1",
       {C("0"), C("0"), C("70"), C("0"), C("0")},
       "360",
       "0"},
      {"the excepted service's bear amount",
       kNoBear,
       true,
       "-1",
       "50",
       "-1",
       "-1",
       "-1",
       {C("0"), C("0"), C("20"), C("0"), C("0")},
       "30",
       "330"},
      {"the year's coverage used up: the patient carries the line",
       kBearPercent,
       false,
       "-1",
       "-1",
       "-1",
       "1000",
       "-1",
       {C("0"), C("0"), C("0"), C("1000"), C("0")},
       "72",
       "0"},
      {"day coverage",
       kBearPercent,
       false,
       "-1",
       "-1",
       "300",
       "-1",
       "-1",
       {C("0"), C("100"), C("0"), C("0"), C("0")},
       "72",
       "200"},
      {"day coverage used up skips the other caps",
       kBearPercent,
       false,
       "-1",
       "-1",
       "300",
       "0",
       "0",
       {C("0"), C("300"), C("0"), C("0"), C("0")},
       "72",
       "0"},
      {"the group's coverage over all dates",
       kBearPercent,
       false,
       "-1",
       "-1",
       "-1",
       "-1",
       "500",
       {C("0"), C("0"), C("0"), C("0"), C("400")},
       "72",
       "100"},
      {"the smallest coverage wins",
       kBearPercent,
       false,
       "-1",
       "-1",
       "250",
       "1000",
       "500",
       {C("0"), C("100"), C("0"), C("880"), C("380")},
       "72",
       "120"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    core::ContractedProcInfoRec t = GroupTerms();
    t.Gr_Bear_Type = c.bearType;
    t.Is_Excepted = c.excepted;
    // The service's percentage of 0 means a full bear of 360, so its bear amount is what limits
    // it: 50 with 20 already counted leaves 30.
    if (c.excepted) {
      t.Serv_Bear_Percent = C("0");
      t.Serv_Bear_Amount = C(c.groupDayBear);
      t.Serv_Coverage = C(c.serviceCoverage);
      t.Gr_Bear_Type = kBearPercent;  // not used for an excepted service
    } else {
      (c.bearType == kBearAmount ? t.Gr_Bear_Amount : t.Gr_Max_Day_Bear) = C(c.groupDayBear);
      t.Gr_Coverage = C(c.serviceCoverage);
    }
    // Chronic_Year_Coverage keeps its -1 in every case, so these amounts say nothing about that
    // cap.
    core::ContractedCustInfoRec p = NoLimits();
    p.Max_Day_Bear = C(c.classDayBear);
    p.Day_Coverage = C(c.dayCoverage);
    p.Year_Coverage = C(c.yearCoverage);
    const LineShares s = CalcLineShares(t, p, 2, C("180"), c.counts, Rounding(5));
    EXPECT_EQ(s.Bear, C(c.bear));
    EXPECT_EQ(s.CompanyShare, C(c.company));
    // The patient's part is the line less the company's share, so it also takes in whatever a
    // coverage cap cut off. In the worked line it is 160 although the bear is only 30.
    EXPECT_EQ(s.PatientPart, C("360") - C(c.company));
  }
}

// Group and service terms get different values, so each expected amount shows which side it was
// copied from. The same record is read twice with only Is_Excepted changed between the calls.
TEST(InsuredPricing, TermsCopiedToTheLine) {
  core::ContractedProcInfoRec t = GroupTerms();
  t.Gr_Discount = C("10");
  t.Serv_Discount = C("5");
  t.Serv_Bear_Percent = C("30");
  t.Serv_Coverage = C("700");
  core::ContractedCustInfoRec p = NoLimits();
  p.Max_Day_Bear = C("50");
  p.Chronic_Year_Coverage = C("900");

  InsuredLineTerms group = LineTermsOf(t, p);
  EXPECT_FALSE(group.Is_Excepted);
  EXPECT_EQ(group.Discount, C("10"));
  EXPECT_EQ(group.Bear_Percent, C("20"));
  EXPECT_EQ(group.Coverage, C("-1"));
  // The daily bear cap comes from the patient's class terms, not from Gr_Max_Day_Bear, which is -1
  // here.
  EXPECT_EQ(group.Max_Day_Bear, C("50"));
  EXPECT_EQ(group.Chronic_Year_Coverage, C("900"));

  t.Is_Excepted = true;
  InsuredLineTerms own = LineTermsOf(t, p);
  EXPECT_TRUE(own.Is_Excepted);
  EXPECT_EQ(own.Discount, C("5"));
  EXPECT_EQ(own.Bear_Percent, C("30"));
  // A -1 is copied to the line as it stands, so "no limit" is still readable there.
  EXPECT_EQ(own.Bear_Amount, C("-1"));
  EXPECT_EQ(own.Coverage, C("700"));
}

}  // namespace
}  // namespace billingtest
