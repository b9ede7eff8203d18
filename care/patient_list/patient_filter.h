// The condition the patients filter builds from its boxes, apart from the dialog. Every typed or picked value
// travels as a bound parameter; the text holds only program SQL and "?" markers.
#pragma once

#include <string>

#include "core/criteria.h"

namespace care {

struct TPatientFilterInput {
  int File_type = 0;         // 0: any type
  std::string File_numbers;  // "3, 7-9"; only with a file type
  std::string Reg_dates;     // one date or two separated by a blank ("dd/mm/yyyy dd/mm/yyyy"); "" for any
  std::string Name;          // the start of the English or the Arabic name; "*" matches any run of characters
  int National_id = 0, Company_id = 0, Class_id = 0;  // 0: any
};

enum class TPatientFilterError { None, NumbersWithoutType };

struct TPatientFilter {
  TPatientFilterError Error = TPatientFilterError::None;
  core::TSqlCriteria Criteria;  // over Customers, conditions joined with " And "; empty: no condition
};

// Malformed file numbers or dates are refused by the core's criteria builders (message and silent abort).
TPatientFilter BuildPatientFilter(const TPatientFilterInput& in);

}  // namespace care
