// The WHERE condition of a report, built from what the user entered in a report dialog, on the core's bound
// criteria (core/criteria.h): every typed value travels as a bound parameter (the text carries "?" markers
// in the order of Params()); combo codes and patient numbers are parsed as whole numbers first. Parts are
// joined as AddCondition joins them: a blank part is skipped, the others become "(" part ")" separated by
// " And ".
//
//   TReportCondition where("Vouchers.Deleted=0");
//   where.AddDateRange(DateRange_->Text(), "Vouchers.Trans_date", &from, &to);   // aborts on bad text
//   where.AddPatient("Vouchers.Cust_id", Cust_id->Text(), Cust_name_->Text());
//   OpenReportDataSet(db, where.Apply(sql), where.ParamsFor(sql));
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <string_view>
#include <vector>

#include "core/criteria.h"

namespace web {
class ComboBox;
}

namespace reports {

enum class TPatientKind { All, Company, Cash };

class TReportCondition {
 public:
  explicit TReportCondition(std::string_view fixedPart = {});

  void Add(std::string_view part, std::vector<db::Variant> params = {});
  void Add(const core::TSqlCriteria& part);
  // One date: column = date; two: column Between first And second (as typed). Blank or malformed text ends
  // the event with its message. The dates are handed back for the title (one date: the same twice).
  void AddDateRange(std::string_view rangeText, std::string_view column, int* from = nullptr,
                    int* to = nullptr);
  // column=code for the chosen item of a code combo (core::ComboCode: "0" when nothing is picked). A code
  // that is not a whole number ends the event with "No numbers.".
  void AddCode(std::string_view column, const web::ComboBox& combo);
  void AddCode(std::string_view column, std::string_view code);
  // A patient number when one is given, else the name pattern ("*" stands for any run of characters)
  // against the patient's English and Arabic names, letter case ignored.
  void AddPatient(std::string_view idColumn, std::string_view idText, std::string_view nameText);
  // File numbers and ranges ("3, 7-9"); blank text adds nothing.
  void AddFileNumbers(std::string_view column, std::string_view text);
  // The ticked voucher types 0 .. 4; none ticked adds nothing (all types).
  void AddVoucherTypes(const std::array<bool, 5>& ticked);
  // column = kind, the kind bound (core/bill_kinds.h).
  void AddBillKind(std::string_view column, int kind);
  void AddPatientKind(TPatientKind kind, bool withContract = false);

  const std::string& Text() const { return where_.Text; }
  const std::vector<db::Variant>& Params() const { return where_.Params; }
  // sql with every occurrence of placeholder replaced by the condition ("1=1" when nothing was entered, so
  // that "Where @1" stays a statement).
  std::string Apply(std::string_view sql, std::string_view placeholder = "@1") const;
  // The values for Apply(sql): Params() once for every occurrence of placeholder.
  std::vector<db::Variant> ParamsFor(std::string_view sql, std::string_view placeholder = "@1") const;

 private:
  core::TSqlCriteria where_;
};

}  // namespace reports
