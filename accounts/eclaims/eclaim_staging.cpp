/*
 * Copies insured bills into the exchange's staging tables, one transaction per bill. StageEClaims
 * skips repeated numbers, takes the lock and calls StageClaim, which reads the bill's rows, checks
 * its date, works out the totals, adds the rows the tables lack and refreshes the header's totals.
 * Source rows are read by column name through SourceRow, SumServices folds them into one entry per
 * service, and small helpers turn values into nulls, cut texts and rounded amounts. A bill that
 * fails leaves StageClaim by an exception, before the commit, and ends up in the result's
 * Failures.
 */
#include "accounts/eclaims/eclaim_staging.h"

#include <algorithm>
#include <optional>
#include <set>
#include <string_view>
#include <utility>

#include "accounts/eclaims/eclaim_source.h"
#include "core/date_texts.h"
#include "core/messages.h"
#include "library/text_routines.h"
#include "library/utf16.h"
#include "platform/db/connection.h"

namespace accounts {
namespace {

using db::Currency;
using db::Variant;
using ColumnValues = std::vector<std::pair<const char*, Variant>>;

// Why a bill was not staged, in both languages; thrown inside its transaction, which then rolls back.
struct Refusal {
  // Not derived from std::exception, so it needs its own handler in StageEClaims; there its texts
  // reach the user as written, without passing through FailureMessage.
  std::string English, Arabic;
};

// One row of the source, read by column name.
class SourceRow {
 public:
  // Keeps a reference to the result, not a copy, so the result must outlive this object. The row
  // index is not checked, and the caller must pass one that exists.
  SourceRow(const db::Result& result, size_t row) : result_(result), row_(row) {}
  const Variant& operator[](std::string_view name) const {
    // A name the result does not have reads as null instead of failing.
    const int column = result_.ColumnIndex(name);
    return column < 0 ? kNull : result_.rows[row_][static_cast<size_t>(column)];
  }
  std::string Text(std::string_view name) const { return (*this)[name].AsText(); }

 private:
  // Static so that operator[] can return a reference to it that stays valid after the call.
  static inline const Variant kNull = Variant::Null();
  const db::Result& result_;
  size_t row_;
};

// Amounts are rounded here, when they are written; the sums and differences before it work on
// unrounded values, so rounding does not add up from line to line.
Variant Money(Currency amount) {
  return Variant(amount.Round(2));
}

// A text cut to its column; null stays null.
Variant ColumnText(const Variant& value, size_t width) {
  if (value.IsEmptyOrNull()) return Variant::Null();
  return Variant(FitToColumn(value.AsText(), width));
}

// The same, where the format asks for null in place of an empty text.
Variant TextOrNull(const Variant& value, size_t width) {
  if (value.IsEmptyOrNull() || lib::IsBlank(value.AsText())) return Variant::Null();
  return ColumnText(value, width);
}

// A blank text becomes null, so that it is not sent to a number column; any other value passes
// through unchanged, without being parsed.
Variant NumberOrNull(const Variant& value) {
  if (value.IsEmptyOrNull() || (value.Type() == db::VarType::Text && lib::IsBlank(value.GetText())))
    return Variant::Null();
  return value;
}

// A stored yyyymmdd day as a date (the Gregorian day of a Hijri one); nothing for 0, null or no real day.
std::optional<db::DateTime> StoredDay(const Variant& value) {
  if (value.IsEmptyOrNull()) return std::nullopt;
  const int64_t day = value.AsInt();
  // The upper bound also protects the narrowing cast below: 99991231 fits a 32-bit int, while a
  // larger stored number might not.
  if (day <= 0 || day > 99991231) return std::nullopt;
  const db::DateTime date = core::IntDateToDate(static_cast<int>(day));
  if (date.days <= 0) return std::nullopt;
  return date;
}

Variant DayOrNull(const Variant& value) {
  const auto day = StoredDay(value);
  return day ? Variant(*day) : Variant::Null();
}

// Strips spaces and tabs only. For " 12 " the first kept position is 1 and the last 2, so 2 - 1 +
// 1 = 2 characters are taken. The early return for an all-blank text keeps npos out of that sum.
std::string Trimmed(const std::string& text) {
  const size_t first = text.find_first_not_of(" \t");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t") - first + 1);
}

std::string Arabic(std::string_view text, int32_t bill) {
  return lib::Replace(std::string(text), {"@1"}, {std::to_string(bill)}, lib::rfNone);
}

bool Exists(db::Connection& Db, std::string_view sql, std::vector<Variant> params) {
  return !Db.Query(sql, params).rows.empty();
}

// Builds the column list and the markers in one pass, so value n always belongs to column n; two
// columns A and B give "(A, B) Values (?, ?)". Table and column names are pasted in as text and
// must be constants of the code; only the values are bound.
void Insert(db::Connection& Db, std::string_view table, const ColumnValues& values) {
  std::string columns, markers;
  std::vector<Variant> params;
  for (const auto& [column, value] : values) {
    if (!params.empty()) {
      columns += ", ";
      markers += ", ";
    }
    columns += column;
    markers += "?";
    params.push_back(value);
  }
  Db.Execute("Insert Into " + std::string(table) + " (" + columns + ") Values (" + markers + ")", params);
}

// The lines of one service on the bill, summed: the exchange keys its service rows by bill and service.
struct ServiceLines {
  int64_t Proc_id = 0;
  Variant ProcName;
  int64_t Qty = 0;
  Currency Price, Gross, CoDisc, PatDisc;
  // Stays true while each line of the service has the price of its first line, which is the one
  // kept in Price.
  bool OnePrice = true;
  std::vector<std::string> Teeth;

  // One unit's price: the lines' price, or the average when the lines were priced differently.
  Currency UnitPrice() const {
    // Two units at 100 and one at 70 give a Gross of 270 over a Qty of 3, so 90 each. A quantity
    // of 0 cannot be divided by and falls back to the first line's price.
    if (OnePrice || Qty == 0) return Price;
    return Gross / Currency::FromUnits(Qty);
  }
  // Teeth 11 and 12 give "11,12"; a service without a tooth gives "0".
  std::string ToothNo() const {
    std::string out;
    for (const std::string& t : Teeth) out += (out.empty() ? "" : ",") + t;
    return out.empty() ? "0" : out;
  }
};

// Groups by Proc_id with a plain search through the list, so the services keep the order in which
// the bill first names them. Name and price come from the first line counted for each service.
std::vector<ServiceLines> SumServices(const db::Result& rows) {
  std::vector<ServiceLines> services;
  for (size_t i = 0; i < rows.rows.size(); ++i) {
    const SourceRow line(rows, i);
    const Currency price = line["Unit_price"].AsCurrency();
    if (price <= Currency()) continue;  // a line priced 0 is not claimed
    const int64_t proc = line["Proc_id"].AsInt();
    auto it =
        std::find_if(services.begin(), services.end(), [&](const auto& s) { return s.Proc_id == proc; });
    if (it == services.end()) {
      ServiceLines first;
      first.Proc_id = proc;
      first.ProcName = line["ProcName"];
      first.Price = price;
      services.push_back(std::move(first));
      it = services.end() - 1;
    }
    const int64_t qty = line["qTY"].AsInt();
    it->Qty += qty;
    // The price is per unit and is multiplied by the quantity, while the two discounts below are
    // added as they stand, being amounts of the whole line.
    it->Gross += price * qty;
    it->CoDisc += line["PROC_CO_disc"].AsCurrency();
    it->PatDisc += line["PROC_Pat_disc"].AsCurrency();
    if (price != it->Price) it->OnePrice = false;
    const std::string tooth = Trimmed(line.Text("TOOTHNO"));
    // A tooth named on several lines of the same service is listed once.
    if (!tooth.empty() && std::find(it->Teeth.begin(), it->Teeth.end(), tooth) == it->Teeth.end())
      it->Teeth.push_back(tooth);
  }
  return services;
}

// The bill's totals as the exchange names them: gross, discount (none), patient share, net.
struct ClaimTotals {
  Currency Gross, PatShare, Net;
};

// The net is the sum of Co_disc and Pat_disc, and the patient share is what remains of the total.
// With a total of 200, Co_disc 150 and Pat_disc 20, the patient share is 30 and the net 170, and
// the two add up to the gross again.
ClaimTotals BillTotals(const SourceRow& bill) {
  const Currency total = bill["Total_Cost"].AsCurrency();
  const Currency co = bill["Co_disc"].AsCurrency();
  const Currency pat = bill["Pat_disc"].AsCurrency();
  return {total, total - co - pat, co + pat};
}

// Gives the full header row of a claim that has none yet; StageClaim does not call it for a claim
// already in wsl_geninfo, so later changes to the patient or the clinical columns do not reach a
// staged header.
ColumnValues HeaderValues(const SourceRow& bill, const std::string& claim, const EClaimStagingSetup& setup,
                          const db::DateTime& claimDate) {
  const bool female = bill["Female"].AsBool();
  // The payer columns get the text "N/A" where the other helpers would write null.
  const auto orNA = [](const Variant& v, size_t width) {
    return v.IsEmptyOrNull() || lib::IsBlank(v.AsText()) ? Variant("N/A") : ColumnText(v, width);
  };
  const ClaimTotals totals = BillTotals(bill);
  return {
      {"PROVCLAIMNO", Variant(claim)},
      {"PROVIDERID", Variant(FitToColumn(setup.FirmName, 20))},
      {"PAYERID", orNA(bill["PAYERID"], 20)},
      {"TPAID", orNA(bill["TPACompany_id"], 30)},
      {"MEMBERID", ColumnText(bill["Insurance_id"], 30)},
      {"POLICYNO", ColumnText(bill["Policy_id"], 20)},
      {"PLANTYPE", Variant::Null()},
      {"FULLNAME", ColumnText(bill["Full_Cust_name_e"], 100)},
      {"FIRSTNAME", ColumnText(bill["Cust_name_e"], 30)},
      {"LASTNAME", ColumnText(bill["Family_nameE"], 30)},
      {"PATFILENO", ColumnText(bill["File_id"], 30)},
      {"ACCCODE", Variant::Null()},
      {"MEMBERDOB", DayOrNull(bill["Birth_date"])},
      {"MEMBERAGE", NumberOrNull(bill["Cust_Age"])},
      {"UNITAGE", Variant("Year")},
      {"GENDER", Variant(female ? "Female" : "Male")},
      {"NATIONALITY",
       bill["National_id"].AsInt() == 0 ? Variant::Null() : ColumnText(bill["Nationality"], 120)},
      {"PHYID", ColumnText(bill["Doctor_id"], 30)},
      {"PHYNAME", ColumnText(bill["DocNAme"], 60)},
      {"PHYCATEGORY", ColumnText(bill["ClinicNAme"], 60)},
      {"DEPTCODE", TextOrNull(bill["WaseelDepartmentCode_id"], 60)},
      {"VISITTYPE", Variant("followUp")},
      {"CLAIMDATE", Variant(claimDate)},
      {"CLAIMTYPE", Variant("outpatient")},
      {"MAINSYMPTOM", TextOrNull(bill["MAINSYMPTOM"], 1000)},
      {"SIGNIFICANTSIGN", TextOrNull(bill["SIGNIFICANTSIGN"], 200)},
      {"OTHERCOND", TextOrNull(bill["OTHERCOND"], 1000)},
      {"DURATIONOFILLNESS", NumberOrNull(bill["DURATIONOFILLNESS"])},
      {"UNITOFDURATION", Variant("Day")},
      {"TEMPERATURE", NumberOrNull(bill["TEMPERATURE"])},
      {"BLOODPRESSURE", TextOrNull(bill["BLOODPRESSURE"], 10)},
      {"PULSE", NumberOrNull(bill["PULSE"])},
      {"RESPIRATORYRATE", NumberOrNull(bill["RESPIRATORYRATE"])},
      {"WEIGH", NumberOrNull(bill["WEIGH"])},
      {"LASTMENSTRUATIONPERIOD", female ? DayOrNull(bill["LASTMENSTRUATIONPERIOD"]) : Variant::Null()},
      {"TOTCLAIMGRSAMT", Money(totals.Gross)},
      {"TOTCLAIMDISC", Money(Currency())},
      {"TOTCLAIMPATSHARE", Money(totals.PatShare)},
      {"TOTCLAIMNETAMT", Money(totals.Net)},
  };
}

// Writes what is not staged yet of one bill's claim, inside the caller's transaction.
void StageClaim(db::Connection& Db, int32_t billId, const EClaimStagingSetup& setup) {
  // The rows are read again inside the transaction, so the claim follows the bill as it is now and
  // not as it was when the list was shown.
  const db::Result rows = EClaimBillRows(Db, billId);
  if (rows.rows.empty()) {
    throw Refusal{"Bill " + std::to_string(billId) +
                      " is cancelled, has no company share or no lines; nothing was sent for it.",
                  Arabic("الفاتورة @1 ملغاة أو بلا حصة شركة أو بلا بنود؛ لم يرسل منها شيء.", billId)};
  }
  // The bill, patient and contract columns repeat on each line, so the first row can stand for the
  // whole bill. It exists, because an empty result was refused above.
  const SourceRow bill(rows, 0);
  const auto billDate = StoredDay(bill["Bill_date"]);
  // Checked before the first insert, since the day is written to the invoice and to each service
  // row.
  if (!billDate) {
    throw Refusal{"Bill " + std::to_string(billId) + " has no valid date; nothing was sent for it.",
                  Arabic("الفاتورة @1 بلا تاريخ صحيح؛ لم يرسل منها شيء.", billId)};
  }
  const auto claimDate = StoredDay(Variant(setup.ClaimDate));
  // The bill number as text serves as both INVOICENO and PROVCLAIMNO, which ties the rows of all
  // five tables together.
  const std::string claim = std::to_string(billId);
  const Variant claimKey(claim);
  const Variant invoiceDate(*billDate);
  const ClaimTotals totals = BillTotals(bill);

  // Each table is checked by its own key rather than once for the whole claim, so a claim that is
  // only partly there gets the rows it lacks.
  if (!Exists(Db, "Select 1 From wsl_invoices Where INVOICENO = ?", {claimKey})) {
    Insert(Db, "wsl_invoices",
           {{"INVOICENO", claimKey},
            {"PROVCLAIMNO", claimKey},
            {"INVOICEDATE", invoiceDate},
            {"INVOICEDEPT", ColumnText(bill["Clinic_id"], 20)},
            {"TOTINVGRSAMT", Money(totals.Gross)},
            {"TOTINVDISC", Money(Currency())},
            {"TOTINVPATSHARE", Money(totals.PatShare)},
            {"TOTINVNETAMT", Money(totals.Net)}});
  }

  // Services are checked one at a time, so a service added to the bill after an earlier staging
  // still gets its row.
  for (const ServiceLines& s : SumServices(rows)) {
    const Variant code(std::to_string(s.Proc_id));
    if (Exists(Db, "Select 1 From wsl_service_details Where INVOICENO = ? And SERVICECODE = ?",
               {claimKey, code}))
      continue;
    Insert(Db, "wsl_service_details",
           {{"INVOICENO", claimKey},
            {"SERVICECODE", code},
            {"SERVICEDATE", invoiceDate},
            {"SERVICEDESC", ColumnText(s.ProcName, 80)},
            {"UNITSERVICEPRICE", Money(s.UnitPrice())},
            {"UNITSERVICETYPE", Variant("N/A")},
            {"QTY", Variant(s.Qty)},
            {"TOOTHNO", Variant(FitToColumn(s.ToothNo(), 10))},
            {"TOTSERVICEGRSAMT", Money(s.Gross)},
            {"TOTSERVICEDISC", Money(Currency())},
            {"TOTSERVICEPATSHARE", Money(s.Gross - s.CoDisc - s.PatDisc)},
            {"TOTSERVICENETAMT", Money(s.CoDisc + s.PatDisc)}});
  }

  // Only a code the diagnosis list holds is claimed.
  if (const Variant& code = bill["DxCode"]; !code.IsEmptyOrNull() && !code.AsText().empty()) {
    if (!Exists(Db, "Select 1 From wsl_claim_diagnosis Where PROVCLAIMNO = ? And DIAGNOSISCODE = ?",
                {claimKey, Variant(code.AsText())})) {
      Insert(Db, "wsl_claim_diagnosis",
             {{"PROVCLAIMNO", claimKey},
              {"DIAGNOSISCODE", ColumnText(code, 30)},
              {"DIAGNOSISDESC", ColumnText(bill["Diagnosis_Description"], 256)}});
    }
  }

  // The header row is also what StagedClaimNumbers looks for, so writing it makes the bill count
  // as staged on the screens.
  if (Exists(Db, "Select 1 From wsl_geninfo Where PROVCLAIMNO = ?", {claimKey})) {
    Db.Execute(
        "Update wsl_geninfo Set TOTCLAIMGRSAMT = ?, TOTCLAIMDISC = ?, TOTCLAIMPATSHARE = ?, TOTCLAIMNETAMT = "
        "? "
        "Where PROVCLAIMNO = ?",
        std::vector<Variant>{Money(totals.Gross), Money(Currency()), Money(totals.PatShare),
                             Money(totals.Net), claimKey});
  } else {
    Insert(Db, "wsl_geninfo", HeaderValues(bill, claim, setup, claimDate.value_or(db::DateTime{})));
  }

  // Every claim gets one illness row with the fixed type "N/A"; the check keeps a second sending
  // from adding another.
  if (!Exists(Db, "Select 1 From wsl_claim_illness Where PROVCLAIMNO = ? And ILLNESSTYPE = ?",
              {claimKey, Variant("N/A")})) {
    Insert(Db, "wsl_claim_illness", {{"PROVCLAIMNO", claimKey}, {"ILLNESSTYPE", Variant("N/A")}});
  }
}

}  // namespace

// Moves pos forward one code point at a time and cuts there, so a multi-byte character is not
// split. A Width of 2 on three two-byte Arabic letters stops at pos 4 and keeps two letters; a
// shorter text comes back whole.
std::string FitToColumn(const std::string& Text, size_t Width) {
  size_t pos = 0;
  for (size_t chars = 0; chars < Width && pos < Text.size(); ++chars) lib::NextCodePoint(Text, pos);
  return Text.substr(0, pos);
}

EClaimStagingResult StageEClaims(db::Connection& Db, const std::vector<int32_t>& Bill_ids,
                                 const EClaimStagingSetup& Setup) {
  EClaimStagingResult result;
  std::set<int32_t> done;
  for (int32_t bill : Bill_ids) {
    // insert reports false for a number already seen, also when its first attempt failed, so a
    // bill has at most one entry in Failures.
    if (!done.insert(bill).second) continue;
    try {
      // Declared inside the try block, so that an exception ends this transaction before the
      // handler runs and before the next bill opens its own.
      db::Transaction tx(Db);
      // Two sessions sending the same bill wait for each other, so each finds what the other wrote.
      Db.LockKeys("wsl_invoices");
      StageClaim(Db, bill, Setup);
      tx.Commit();
      // Counted only after the commit, so a commit that throws is reported as a failure and not as
      // sent.
      ++result.Sent;
    } catch (const Refusal& r) {
      result.Failures.push_back({bill, r.English, r.Arabic});
    } catch (const std::exception& e) {
      // The database's words go to the log under the reference the user reads.
      const web::Text told = core::FailureMessage(e, "E-claims staging, bill " + std::to_string(bill));
      result.Failures.push_back({bill, "Bill " + std::to_string(bill) + " was not sent: " + told.en,
                                 Arabic("لم ترسل الفاتورة @1: ", bill) + told.ar});
    }
  }
  return result;
}

}  // namespace accounts
