// Text forms of report values: FormatFloat pictures ("#,##0.00"), Format-style specs ("%2.2n"),
// FormatDateTime patterns ("dd/mm/yyyy hh:nn"), the system's integer dates (YYYYMMDD; a year from 1300 to
// 1499 is a Hijri date, printed as written) and times (HHMM), and memo display formats.
// The decimal separator is "." and the thousands separator ",", whatever the session language.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/variant.h"
#include "platform/report/template_model.h"

namespace report {

std::string FormatFloatPicture(std::string_view picture, const db::Variant& value);
std::string FormatSpec(std::string_view spec, const db::Variant& value);  // "%2.2f", "%n", "%d", "%g", "%s"
std::string FormatDateTimePattern(std::string_view pattern, db::DateTime value);
// "dd/mm/yyyy" by default; tokens as FormatDateTime's (d, dd, m, mm, yy, yyyy). 0 gives "".
std::string IntDateToText(int64_t date, std::string_view pattern = "dd/mm/yyyy");
// "hh:nn"; with am_pm "hh:nn AM". Negative times give "".
std::string IntTimeToText(int64_t time, bool am_pm = false);
bool IsHijriIntDate(int64_t date);
// x with exactly `decimals` decimals, a half rounded away from zero on the decimal digits.
std::string RoundedFixed(double x, int decimals);

// The plain text of a value as a report prints it: floats to 15 significant digits (0.1 + 0.2 gives
// "0.3"), booleans "True"/"False", date-times "dd/mm/yyyy" (with "hh:nn:ss" when not midnight).
std::string ValueText(const db::Variant& value);

// The text a memo prints for one expression value under its display format.
std::string DisplayText(const DisplayFormat& format, const db::Variant& value);

}  // namespace report
