/*
 * Turns the filled filter boxes into one condition over Customers with bound values, joining the
 * pieces with And. Blank text and 0 add nothing, so an untouched form gives an empty condition.
 * File numbers typed without a file type end the build at once, with the error set.
 */
#include "care/patient_list/patient_filter.h"

#include <utility>

namespace care {

namespace {

core::TSqlCriteria One(std::string text, db::Variant value) {
  core::TSqlCriteria c;
  c.Text = std::move(text);
  c.Params.push_back(std::move(value));
  return c;
}

std::string Trimmed(const std::string& s) {
  const auto first = s.find_first_not_of(" \t");
  if (first == std::string::npos) return "";
  // A non-blank was found above, so the second search succeeds too: "  3, 7 " gives first 2 and
  // last 5, hence 4 characters, "3, 7".
  return s.substr(first, s.find_last_not_of(" \t") - first + 1);
}

}  // namespace

TPatientFilter BuildPatientFilter(const TPatientFilterInput& in) {
  TPatientFilter out;
  const std::string numbers = Trimmed(in.File_numbers);
  if (!numbers.empty() && in.File_type == 0) {
    out.Error = TPatientFilterError::NumbersWithoutType;
    return out;
  }
  core::TSqlCriteria& c = out.Criteria;
  if (in.File_type != 0) {
    c.Add(One("File_type = ?", in.File_type), true);
    if (!numbers.empty()) c.Add(core::NumbersToCriteria(numbers, "File_id"), true);
  }
  if (!Trimmed(in.Reg_dates).empty()) c.Add(core::DateRangeCriteria(in.Reg_dates, "Reg_date"), true);
  const std::string name = Trimmed(in.Name);
  if (!name.empty()) {
    // The closing "%" makes the typed text match as the start of a name.
    c.Add(core::TypedNameCriteria("Cust_name_e", "Cust_name", core::TypedLikePattern(name) + "%"), true);
  }
  if (in.National_id != 0) c.Add(One("National_id = ?", in.National_id), true);
  // Patients carry no company of their own: the company is that of their class.
  if (in.Company_id != 0)
    c.Add(One("Class_id In (Select Class_id From Classes Where Company_id = ?)", in.Company_id), true);
  if (in.Class_id != 0) c.Add(One("Class_id = ?", in.Class_id), true);
  return out;
}

}  // namespace care
