// The rules of a new contracted patient's file that need no screen: the name rule and the age kept beside
// the birth date.
#pragma once

#include <string_view>

namespace masterdata {

// A patient's name must give at least a first and a last name: two words separated by blanks.
bool HasFirstAndLastName(std::string_view Name);

// Whole years from BirthDate to Today (yyyymmdd; a Hijri date is converted first), counted in years of
// 365.25 days and truncated. 0 for a birth date that is no date or lies after Today.
int AgeInYears(int BirthDate, int Today);

}  // namespace masterdata
