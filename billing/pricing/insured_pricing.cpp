#include "billing/pricing/insured_pricing.h"

#include <algorithm>
#include <exception>
#include <string>
#include <vector>

#include "billing/pricing/day_totals.h"
#include "core/bill_kinds.h"
#include "core/data_access.h"
#include "library/tx11_ado_connection.h"
#include "platform/db/connection.h"
#include "platform/db/variant.h"

namespace billing::pricing {
namespace {

bool IsCap(db::Currency Cap) {
  return Cap >= kZero;
}

// Insured bills and their lines. The kind is written into these fragments, so the values bound with them are
// only the patient's and the line's.
const std::string kInsured = "(Bill_Type = " + std::to_string(core::kInsuredBill) + ")";
// The patient's insured bills of one day under the contract, as a sub-select of their numbers. The date is an
// expression no index serves, so the patient's index leads (day_totals.cpp says why).
const std::string kDayBills = "(Bill_id in (Select Bill_id From Bills_a Where (Deleted = 0) and " + kInsured +
                              " and (Cust_id = ?) and (Contract_id = ?) and (Bill_date + 0 = ?)))";
// All of the patient's insured bills under the contract.
const std::string kContractBills = "(Bill_id in (Select Bill_id From Bills_a Where (Deleted = 0) and " +
                                   kInsured + " and (Cust_id = ?) and (Contract_id = ?)))";
// The line being priced is not counted.
constexpr const char* kNotThisLine = "(not ((Bill_id = ?) and (Row_id = ?)))";
// The service itself, or its group.
constexpr const char* kService = "(Proc_id = ?)";
constexpr const char* kGroup = "(Proc_id in (Select Proc_id From Proc_b Where Group_id = ?))";

bool UsesDayBearCount(const core::ContractedProcInfoRec& t) {
  if (t.Is_Excepted) return IsCap(t.Serv_Bear_Amount);
  return (t.Gr_Bear_Type == kBearPercent && IsCap(t.Gr_Max_Day_Bear)) ||
         (t.Gr_Bear_Type == kBearAmount && IsCap(t.Gr_Bear_Amount));
}

bool UsesCoverageCount(const core::ContractedProcInfoRec& t) {
  return IsCap(t.Is_Excepted ? t.Serv_Coverage : t.Gr_Coverage);
}

db::Variant ServiceOrGroupValue(const core::ContractedProcInfoRec& t) {
  return t.Is_Excepted ? db::Variant(t.Proc_id) : db::Variant(t.Group_id);
}

}  // namespace

InsuredUnitPrice CalcInsuredUnitPrice(const core::ContractedProcInfoRec& Terms, bool Contract_HasSpecialCost,
                                      const PricingSettings& Settings) {
  InsuredUnitPrice out;
  out.Cur_Proc_Cost = Contract_HasSpecialCost ? Terms.Serv_Cost : Terms.Proc_Cost;
  const db::Currency discount = Terms.Is_Excepted ? Terms.Serv_Discount : Terms.Gr_Discount;
  if (discount < kZero) {
    out.Unit_price = out.Cur_Proc_Cost;
  } else {
    out.Unit_price =
        RoundInsuredAmount(PercentOf(out.Cur_Proc_Cost, db::Currency::FromUnits(100) - discount), Settings);
  }
  return out;
}

db::Currency CalcPatientBear(const core::ContractedProcInfoRec& Terms, int Qty, db::Currency Unit_price,
                             const PricingSettings& Settings) {
  const db::Currency gross = Unit_price * Qty;
  if (Terms.Is_Excepted) {
    if (Terms.Serv_Bear_Percent > kZero)
      return RoundInsuredAmount(PercentOf(gross, Terms.Serv_Bear_Percent), Settings);
    return gross;
  }
  switch (Terms.Gr_Bear_Type) {
    case kBearPercent:
      return RoundInsuredAmount(PercentOf(gross, Terms.Gr_Bear_Percent), Settings);
    case kNoBear:
      return kZero;
    default:  // full bear; a bear amount is a daily cap, applied with the caps
      return gross;
  }
}

db::Currency FitUnderCap(db::Currency Value, db::Currency Cap, db::Currency Counted) {
  if (!IsCap(Cap)) return Value;
  if (Counted + Value <= Cap) return Value;
  if (Counted <= Cap) return Cap - Counted;
  return kZero;
}

db::Currency ApplyDayBearCaps(const core::ContractedProcInfoRec& Terms,
                              const core::ContractedCustInfoRec& Patient, db::Currency Bear,
                              const ShareCounts& Counts) {
  if (Bear == kZero) return Bear;
  const db::Currency a = FitUnderCap(Bear, Patient.Max_Day_Bear, Counts.DayPatientShare);
  db::Currency b = Bear;
  if (a > kZero) {
    // The service's or group's own cap is measured on the bear itself, not on what the class cap left.
    const db::Currency& S = Counts.DayServiceOrGroupBear;
    if (Terms.Is_Excepted) {
      if (IsCap(Terms.Serv_Bear_Amount)) b = FitUnderCap(Bear, Terms.Serv_Bear_Amount, S);
    } else if (Terms.Gr_Bear_Type == kBearPercent && IsCap(Terms.Gr_Max_Day_Bear)) {
      b = FitUnderCap(Bear, Terms.Gr_Max_Day_Bear, S);
    } else if (Terms.Gr_Bear_Type == kBearAmount && IsCap(Terms.Gr_Bear_Amount)) {
      b = FitUnderCap(Bear, Terms.Gr_Bear_Amount, S);
    }
  }
  return std::min(a, b);
}

db::Currency ApplyCoverageCaps(const core::ContractedProcInfoRec& Terms,
                               const core::ContractedCustInfoRec& Patient, db::Currency CompanyShare,
                               const ShareCounts& Counts) {
  const db::Currency c = CompanyShare;
  if (c == kZero) return c;
  const db::Currency d = FitUnderCap(c, Patient.Day_Coverage, Counts.DayCompanyShare);
  db::Currency y = c;
  if (d > kZero && IsCap(Patient.Year_Coverage))
    y = FitUnderCap(c, Patient.Year_Coverage, Counts.YearCompanyShare);
  db::Currency g = c;
  if (d > kZero && y > kZero) {
    const db::Currency cap = Terms.Is_Excepted ? Terms.Serv_Coverage : Terms.Gr_Coverage;
    if (IsCap(cap)) g = FitUnderCap(c, cap, Counts.ServiceOrGroupCovered);
  }
  return std::min({d, y, g});
}

LineShares CalcLineShares(const core::ContractedProcInfoRec& Terms,
                          const core::ContractedCustInfoRec& Patient, int Qty, db::Currency Unit_price,
                          const ShareCounts& Counts, const PricingSettings& Settings) {
  LineShares out;
  const db::Currency gross = Unit_price * Qty;
  out.Bear = ApplyDayBearCaps(Terms, Patient, CalcPatientBear(Terms, Qty, Unit_price, Settings), Counts);
  out.CompanyShare = ApplyCoverageCaps(Terms, Patient, gross - out.Bear, Counts);
  out.PatientPart = gross - out.CompanyShare;
  return out;
}

namespace {

// The sums a line's caps count against, read together in one statement (each a scalar subquery), so that
// pricing a line costs one round trip however many caps its terms have. A failure reads as nothing, with
// its message kept on the connection, as DSum's do.
class Sums {
 public:
  // Adds Sum(Expression) over Table where Criteria; its place in the answer.
  size_t Add(const std::string& Table, const std::string& Expression, const std::string& Criteria,
             const db::Row& Params) {
    select_ += std::string(select_.empty() ? "" : ", ") + "(Select Coalesce(Sum(" + Expression +
               "), 0) From " + Table + " Where " + Criteria + ")";
    params_.insert(params_.end(), Params.begin(), Params.end());
    return count_++;
  }
  // The select list of the sums and the values of its markers, to be read with another statement.
  const std::string& SelectList() const { return select_; }
  const db::Row& Params() const { return params_; }
  // Reads them; each comes back as an amount, 0 when none.
  std::vector<db::Currency> Read() const {
    std::vector<db::Currency> out(count_);
    lib::Tx11AdoConnection* conn = core::SessionConnection();
    if (count_ == 0 || conn == nullptr) return out;
    try {
      const db::Row r = conn->Database().Query("Select " + select_, params_).rows.at(0);
      for (size_t i = 0; i < count_; ++i) out[i] = r.at(i).AsCurrency();
    } catch (const std::exception& e) {
      conn->KeepError(e);
    }
    return out;
  }

 private:
  std::string select_;
  db::Row params_;
  size_t count_ = 0;
};

constexpr size_t kNone = static_cast<size_t>(-1);

// The patient's own insured bills of one day under the contract (on Bills_a), with DayArgs.
const std::string kDayBillsOfPatient =
    "(Deleted = 0) and " + kInsured + " and (Cust_id = ?) and (Contract_id = ?) and (Bill_date + 0 = ?)";

// Adds the sums of the line's caps to Q; their places come back in Day, Year, Covered (kNone when its terms
// have no such cap).
void AddCapSums(Sums& Q, const core::ContractedCustInfoRec& Patient, const core::ContractedProcInfoRec& Terms,
                int32_t Bill_date, const InsuredLineKey& Line, size_t& Day, size_t& Year, size_t& Covered) {
  const db::Variant cust = Patient.Cust_id;
  const db::Variant contract = Patient.Contract_Id;
  const std::string serviceOrGroup = Terms.Is_Excepted ? kService : kGroup;
  Day = Year = Covered = kNone;
  if (UsesDayBearCount(Terms))
    Day = Q.Add("Bills_b", "(Unit_Price * Qty) - Co_Disc",
                kInsured + " and " + kDayBills + " and " + kNotThisLine + " and " + serviceOrGroup,
                db::Row{cust, contract, Bill_date, Line.Bill_id, Line.Row_id, ServiceOrGroupValue(Terms)});
  if (IsCap(Patient.Year_Coverage)) {
    // The bills of the year's other days as stored; the day itself as the caller counts it.
    const int32_t year = Bill_date / 10000;
    Year = Q.Add("Bills_a", "Co_Disc",
                 "(Deleted = 0) and " + kInsured +
                     " and (Cust_id = ?) and (Contract_id = ?) and (Bill_Date > ?) and (Bill_date < ?) and "
                     "(Bill_date <> ?)",
                 db::Row{cust, contract, year * 10000, year * 10000 + 9999, Bill_date});
  }
  if (UsesCoverageCount(Terms))
    Covered = Q.Add("Bills_b", "Co_Disc",
                    kInsured + " and " + kContractBills + " and " + kNotThisLine + " and " + serviceOrGroup,
                    db::Row{cust, contract, Line.Bill_id, Line.Row_id, ServiceOrGroupValue(Terms)});
}

db::Currency At(const std::vector<db::Currency>& v, size_t i) {
  return i == kNone ? db::Currency() : v[i];
}

ShareCounts CountsOf(const std::vector<db::Currency>& v, size_t Day, size_t Year, size_t Covered,
                     db::Currency DayPatientShare, db::Currency DayCompanyShare) {
  ShareCounts out;
  out.DayPatientShare = DayPatientShare;
  out.DayCompanyShare = DayCompanyShare;
  out.DayServiceOrGroupBear = At(v, Day);
  if (Year != kNone) out.YearCompanyShare = DayCompanyShare + At(v, Year);
  out.ServiceOrGroupCovered = At(v, Covered);
  return out;
}

}  // namespace

ShareCounts ReadShareCountsOverDay(const core::ContractedCustInfoRec& Patient,
                                   const core::ContractedProcInfoRec& Terms, int32_t Bill_date,
                                   const InsuredLineKey& Line, db::Currency DayPatientShare,
                                   db::Currency DayCompanyShare) {
  Sums q;
  size_t day, year, covered;
  AddCapSums(q, Patient, Terms, Bill_date, Line, day, year, covered);
  return CountsOf(q.Read(), day, year, covered, DayPatientShare, DayCompanyShare);
}

namespace {

// Where each of ReadShareCounts' sums comes in the answer.
struct ShareCountsPlaces {
  size_t DayTotal = kNone, DayCompany = kNone, StoredCompany = kNone, StoredPatient = kNone, Day = kNone,
         Year = kNone, Covered = kNone;
};

// ReadShareCounts' sums: the day's stored totals and the caps' sums, in one statement.
ShareCountsPlaces PlanShareCounts(Sums& q, const core::ContractedCustInfoRec& Patient,
                                  const core::ContractedProcInfoRec& Terms, int32_t Bill_date,
                                  const InsuredLineKey& Line) {
  ShareCountsPlaces at;
  const db::Row dayArgs{Patient.Cust_id, Patient.Contract_Id, Bill_date};
  at.DayTotal = q.Add("Bills_a", "Total_Cost", kDayBillsOfPatient, dayArgs);
  at.DayCompany = q.Add("Bills_a", "Co_disc", kDayBillsOfPatient, dayArgs);
  if (Line.Row_id > 0) {
    // A stored line posted again: its stored shares are in the day's totals; they are taken out.
    const std::string thisLine = kInsured + " and (Bill_id = ?) and (Row_id = ?) and " + kDayBills;
    const db::Row args{Line.Bill_id, Line.Row_id, Patient.Cust_id, Patient.Contract_Id, Bill_date};
    at.StoredCompany = q.Add("Bills_b", "Co_Disc", thisLine, args);
    at.StoredPatient = q.Add("Bills_b", "((Unit_price + VAT_B) * Qty) - Co_Disc", thisLine, args);
  }
  AddCapSums(q, Patient, Terms, Bill_date, Line, at.Day, at.Year, at.Covered);
  return at;
}

ShareCounts ShareCountsOf(const ShareCountsPlaces& at, const std::vector<db::Currency>& v) {
  const db::Currency company = v[at.DayCompany] - At(v, at.StoredCompany);
  const db::Currency patient = v[at.DayTotal] - v[at.DayCompany] - At(v, at.StoredPatient);
  return CountsOf(v, at.Day, at.Year, at.Covered, patient, company);
}

}  // namespace

ShareCounts ReadShareCounts(const core::ContractedCustInfoRec& Patient,
                            const core::ContractedProcInfoRec& Terms, int32_t Bill_date,
                            const InsuredLineKey& Line) {
  Sums q;
  const ShareCountsPlaces at = PlanShareCounts(q, Patient, Terms, Bill_date, Line);
  return ShareCountsOf(at, q.Read());
}

ShareCountsReads::ShareCountsReads(const core::ContractedCustInfoRec& Patient,
                                   const core::ContractedProcInfoRec& Terms, int32_t Bill_date,
                                   const InsuredLineKey& Line)
    : Bill_date_(Bill_date), Line_(Line), Terms_(Terms) {
  Sums q;
  const ShareCountsPlaces at = PlanShareCounts(q, Patient, Terms, Bill_date, Line);
  SelectList = q.SelectList();
  Params = q.Params();
  decode_ = [at](const std::vector<db::Currency>& v) { return ShareCountsOf(at, v); };
}

bool ShareCountsReads::Fits(const core::ContractedProcInfoRec& Terms, int32_t Bill_date,
                            const InsuredLineKey& Line) const {
  return Read && Bill_date == Bill_date_ && Line.Bill_id == Line_.Bill_id && Line.Row_id == Line_.Row_id &&
         Terms.Proc_id == Terms_.Proc_id && Terms.Is_Excepted == Terms_.Is_Excepted &&
         Terms.Service_Group_id == Terms_.Service_Group_id;
}

ShareCounts ShareCountsReads::Counts() const {
  return decode_(Values);
}

LineShares PriceInsuredLineShares(const core::ContractedCustInfoRec& Patient,
                                  const core::ContractedProcInfoRec& Terms, int32_t Bill_date,
                                  const InsuredLineKey& Line, int Qty, db::Currency Unit_price,
                                  const PricingSettings& Settings) {
  return CalcLineShares(Terms, Patient, Qty, Unit_price, ReadShareCounts(Patient, Terms, Bill_date, Line),
                        Settings);
}

InsuredLineTerms LineTermsOf(const core::ContractedProcInfoRec& Terms,
                             const core::ContractedCustInfoRec& Patient) {
  InsuredLineTerms out;
  out.Is_Excepted = Terms.Is_Excepted;
  if (Terms.Is_Excepted) {
    out.Discount = Terms.Serv_Discount;
    out.Bear_Percent = Terms.Serv_Bear_Percent;
    out.Bear_Amount = Terms.Serv_Bear_Amount;
    out.Coverage = Terms.Serv_Coverage;
  } else {
    out.Discount = Terms.Gr_Discount;
    out.Bear_Percent = Terms.Gr_Bear_Percent;
    out.Bear_Amount = Terms.Gr_Bear_Amount;
    out.Coverage = Terms.Gr_Coverage;
  }
  out.Max_Day_Bear = Patient.Max_Day_Bear;
  out.Year_Coverage = Patient.Year_Coverage;
  out.Chronic_Year_Coverage = Patient.Chronic_Year_Coverage;
  out.Day_Coverage = Patient.Day_Coverage;
  return out;
}

}  // namespace billing::pricing
