/*
 * Collects the parts of a WHERE condition in where_, text and bound values side by side, so that
 * the "?" markers and the values stay in the same order. The methods for dates, codes, patients
 * and kinds turn their input into a part and pass it on to Add, where blank parts drop out. Apply
 * and ParamsFor read the result once the parts are in; both need the same SQL and placeholder, or
 * markers and values no longer match in number.
 */
#include "reports/report_condition.h"

#include <charconv>

#include "core/bill_kinds.h"
#include "core/code_combos.h"
#include "core/criteria.h"
#include "core/messages.h"
#include "core/shared_routines.h"
#include "library/text_routines.h"

namespace reports {
namespace {

std::string_view Trim(std::string_view s) {
  size_t b = s.find_first_not_of(" \t\r\n");
  if (b == std::string_view::npos) return {};
  size_t e = s.find_last_not_of(" \t\r\n");
  return s.substr(b, e - b + 1);
}

// The digit check comes first because from_chars alone would take a leading minus. Blanks around
// the number are allowed, so " 42 " gives 42, while "-4", "4 2" and a number too large for int64_t
// give false.
bool WholeNumber(std::string_view s, int64_t& value) {
  s = Trim(s);
  if (s.empty()) return false;
  for (char c : s)
    if (c < '0' || c > '9') return false;
  auto [p, ec] = std::from_chars(s.data(), s.data() + s.size(), value);
  return ec == std::errc() && p == s.data() + s.size();
}

}  // namespace

TReportCondition::TReportCondition(std::string_view fixedPart) {
  Add(fixedPart);
}

void TReportCondition::Add(std::string_view part, std::vector<db::Variant> params) {
  // A blank part is dropped together with its values, so no value is left without a marker.
  if (lib::IsBlank(part)) return;
  Add(core::TSqlCriteria{std::string(part), std::move(params)});
}

void TReportCondition::Add(const core::TSqlCriteria& part) {
  if (lib::IsBlank(part.Text)) return;
  where_.Add(part, true);
}

void TReportCondition::AddDateRange(std::string_view rangeText, std::string_view column, int* from, int* to) {
  // Comes before the parsing below: bad text ends the event here, and from and to are not written.
  Add(core::DateRangeCriteria(rangeText, column));
  int a = 0, b = 0;
  core::ParseDateRange(rangeText, a, b);
  if (from) *from = a;
  if (to) *to = b;
}

void TReportCondition::AddCode(std::string_view column, const web::ComboBox& combo) {
  AddCode(column, core::ComboCode(combo));
}

void TReportCondition::AddCode(std::string_view column, std::string_view code) {
  int64_t value = 0;
  // The "0" of a combo with nothing picked passes this check and gives column=0, so a caller that
  // means "all" must leave out the call.
  if (!WholeNumber(code, value)) core::ShowMsgAndAbort(core::LangText("لاتوجد أرقام.", "No numbers."));
  Add(std::string(column) + "=?", {db::Variant(value)});
}

void TReportCondition::AddPatient(std::string_view idColumn, std::string_view idText,
                                  std::string_view nameText) {
  // A patient number wins: the name is then not looked at, even if both are filled in.
  if (!lib::IsBlank(idText)) {
    int64_t id = 0;
    if (!WholeNumber(idText, id))
      core::ShowMsgAndAbort(
          core::LangText("رقم المريض يجب أن يكون رقما صحيحا.", "The patient number must be a whole number."));
    Add(std::string(idColumn) + "=?", {db::Variant(id)});
    return;
  }
  if (lib::IsBlank(nameText)) return;
  // The name columns are fixed, so the report's SQL must bring in Customers whatever idColumn is.
  Add(core::TypedNameCriteria("Customers.Cust_name_e", "Customers.Cust_name",
                              core::TypedLikePattern(Trim(nameText))));
}

void TReportCondition::AddFileNumbers(std::string_view column, std::string_view text) {
  if (lib::IsBlank(text)) return;
  Add(core::NumbersToCriteria(text, column));
}

void TReportCondition::AddVoucherTypes(const std::array<bool, 5>& ticked) {
  std::string list;
  for (int t = 0; t < 5; ++t) {
    if (!ticked[static_cast<size_t>(t)]) continue;
    if (!list.empty()) list += ", ";
    // The numbers are loop indexes, not typed text, so they go into the SQL directly: ticks at 0
    // and 3 give "In (0, 3)".
    list += std::to_string(t);
  }
  if (!list.empty()) Add("Vouchers.Trans_type In (" + list + ")");
}

void TReportCondition::AddBillKind(std::string_view column, int kind) {
  Add(std::string(column) + " = ?", {db::Variant(kind)});
}

// All adds no part, and withContract counts for Company alone.
void TReportCondition::AddPatientKind(TPatientKind kind, bool withContract) {
  if (kind == TPatientKind::Company) {
    AddBillKind("Bills_a.Bill_type", core::kInsuredBill);
    if (withContract) Add("Bills_a.Contract_id > 0");
  } else if (kind == TPatientKind::Cash) {
    AddBillKind("Bills_a.Bill_type", core::kCashBill);
  }
}

std::string TReportCondition::Apply(std::string_view sql, std::string_view placeholder) const {
  return lib::StrReplace(sql, placeholder, Text().empty() ? std::string("1=1") : Text(), lib::rfReplaceAll);
}

std::vector<db::Variant> TReportCondition::ParamsFor(std::string_view sql,
                                                     std::string_view placeholder) const {
  std::vector<db::Variant> out;
  // Two placeholders and the values 5, 7 give 5, 7, 5, 7, one full set for each copy of the text
  // that Apply puts in.
  for (size_t at = sql.find(placeholder); at != std::string_view::npos;
       at = sql.find(placeholder, at + placeholder.size()))
    out.insert(out.end(), Params().begin(), Params().end());
  return out;
}

}  // namespace reports
