// Prices of insured invoice lines: the unit price from the contract's price list and discount, the patient's
// share ("bear") from the service's or its group's bear terms held under the daily bear caps, and the
// company's share held under the day, year and service or group coverage caps. A cap or discount below 0
// (the stored -1 of a cleared term) means no limit and no discount.
//
// The arithmetic is pure (CalcInsuredUnitPrice .. CalcLineShares) and takes what the caps count against in a
// ShareCounts record; ReadShareCounts fills one from the patient's stored insured bills through the session
// connection, and PriceInsuredLineShares does both for a line being posted.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "billing/pricing/insured_line_terms.h"
#include "billing/pricing/pricing_settings.h"
#include "core/contracted_cust_info_rec.h"
#include "core/contracted_proc_info_rec.h"
#include "platform/db/currency.h"
#include "platform/db/variant.h"

namespace billing::pricing {

// No amount: what the terms and caps are compared with.
inline constexpr db::Currency kZero;

// The bear types of a service group's terms.
enum InsuredBearType : int32_t { kFullBear = 0, kBearPercent = 1, kBearAmount = 2, kNoBear = 3 };

struct InsuredUnitPrice {
  db::Currency
      Cur_Proc_Cost;  // the contract's own price when the contract prices its services, else the list cost
  db::Currency
      Unit_price;  // that cost less the discount, rounded; the cost unrounded when there is no discount
};
InsuredUnitPrice CalcInsuredUnitPrice(const core::ContractedProcInfoRec& Terms, bool Contract_HasSpecialCost,
                                      const PricingSettings& Settings);

// The patient's share of Qty units before the caps: the excepted service's percentage (its full price when
// the percentage is not above 0), or by the group's bear type: full, percentage, full (the amount is a daily
// cap), none. A bear type outside 0..3 (a group whose terms were never set) bears in full.
db::Currency CalcPatientBear(const core::ContractedProcInfoRec& Terms, int Qty, db::Currency Unit_price,
                             const PricingSettings& Settings);

// The part of Value that still fits under Cap when Counted is already counted against it: all of it when
// Counted + Value <= Cap, Cap - Counted when Counted <= Cap < Counted + Value, 0 when Counted > Cap. A cap
// below 0 lets all of it through.
db::Currency FitUnderCap(db::Currency Value, db::Currency Cap, db::Currency Counted);

// What the caps of one line count against, all from the patient's non-deleted insured bills under the
// contract (the line being priced left out).
struct ShareCounts {
  // The day's stored bills: Total_Cost - Co_disc (VAT included) and Co_disc.
  db::Currency DayPatientShare;
  db::Currency DayCompanyShare;
  // The patient's part (Qty x Unit_price - Co_disc, without VAT) of the day's lines of the excepted service,
  // or of the service's group when it is not excepted.
  db::Currency DayServiceOrGroupBear;
  // Co_disc of the bills of the bill date's calendar year.
  db::Currency YearCompanyShare;
  // Co_disc of the lines of the excepted service, or of its group, over all dates.
  db::Currency ServiceOrGroupCovered;
};

// The patient's share under the daily caps: the class's Max_Day_Bear against DayPatientShare, and the
// excepted service's Serv_Bear_Amount, or the group's Gr_Max_Day_Bear (bear type 1) or Gr_Bear_Amount (bear
// type 2), against DayServiceOrGroupBear; the smaller result.
db::Currency ApplyDayBearCaps(const core::ContractedProcInfoRec& Terms,
                              const core::ContractedCustInfoRec& Patient, db::Currency Bear,
                              const ShareCounts& Counts);
// The company's share under the class's Day_Coverage and Year_Coverage and the excepted service's or the
// group's coverage; the smallest result.
db::Currency ApplyCoverageCaps(const core::ContractedProcInfoRec& Terms,
                               const core::ContractedCustInfoRec& Patient, db::Currency CompanyShare,
                               const ShareCounts& Counts);

struct LineShares {
  db::Currency Bear;          // the patient's share after the daily bear caps
  db::Currency CompanyShare;  // stored as the line's Co_disc
  db::Currency PatientPart;   // Qty x Unit_price - CompanyShare, without VAT
};
// The three steps in order: bear, daily bear caps, company share = Qty x Unit_price - bear, coverage caps.
// Whatever the coverage caps take from the company falls to the patient.
LineShares CalcLineShares(const core::ContractedProcInfoRec& Terms,
                          const core::ContractedCustInfoRec& Patient, int Qty, db::Currency Unit_price,
                          const ShareCounts& Counts, const PricingSettings& Settings);

// A line of an insured bill: Row_id 0 for a line not yet stored.
struct InsuredLineKey {
  int32_t Bill_id = 0;
  int32_t Row_id = 0;
};

// Reads the counts for a line of the patient's bill dated Bill_date. A stored line being posted again is
// left out of every count, so that a line never counts against itself. Only the sums the terms use are read.
ShareCounts ReadShareCounts(const core::ContractedCustInfoRec& Patient,
                            const core::ContractedProcInfoRec& Terms, int32_t Bill_date,
                            const InsuredLineKey& Line);

// ReadShareCounts' statement split in two, for a caller that reads its sums with a statement of its own (a
// line post reads them with the stored bill, one round trip fewer on each line): SelectList is a select list
// of scalar sub-selects over the bills, Params the values of its markers. The caller sets Values to what it
// read, in their order, and Read to true; Counts then gives what ReadShareCounts would have.
class ShareCountsReads {
 public:
  ShareCountsReads(const core::ContractedCustInfoRec& Patient, const core::ContractedProcInfoRec& Terms,
                   int32_t Bill_date, const InsuredLineKey& Line);
  std::string SelectList;
  std::vector<db::Variant> Params;
  std::vector<db::Currency> Values;
  // Set by the reader, and cleared when the bills may have changed since they were read.
  bool Read = false;
  // Whether the sums were read, and for a line of the same date, bill, row and service terms.
  bool Fits(const core::ContractedProcInfoRec& Terms, int32_t Bill_date, const InsuredLineKey& Line) const;
  ShareCounts Counts() const;

 private:
  int32_t Bill_date_;
  InsuredLineKey Line_;
  core::ContractedProcInfoRec Terms_;
  std::function<ShareCounts(const std::vector<db::Currency>&)> decode_;
};

// The same with the day's shares given instead of read from the stored bills: the repricing of a day
// rewrites the day's lines one by one and counts the day as it is rebuilt. The year's count is the other
// days' stored company shares plus DayCompanyShare.
ShareCounts ReadShareCountsOverDay(const core::ContractedCustInfoRec& Patient,
                                   const core::ContractedProcInfoRec& Terms, int32_t Bill_date,
                                   const InsuredLineKey& Line, db::Currency DayPatientShare,
                                   db::Currency DayCompanyShare);

// ReadShareCounts and CalcLineShares for a line being posted (a real service, Proc_id above 0).
LineShares PriceInsuredLineShares(const core::ContractedCustInfoRec& Patient,
                                  const core::ContractedProcInfoRec& Terms, int32_t Bill_date,
                                  const InsuredLineKey& Line, int Qty, db::Currency Unit_price,
                                  const PricingSettings& Settings);

// The contract terms copied to a line when it is posted (insured_line_terms.h).
InsuredLineTerms LineTermsOf(const core::ContractedProcInfoRec& Terms,
                             const core::ContractedCustInfoRec& Patient);

}  // namespace billing::pricing
