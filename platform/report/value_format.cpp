/*
 * Turns report values into printed text. DisplayText chooses the path: a numeric format holding
 * '%' goes to FormatSpec, other numeric pictures to FormatFloatPicture, dates to
 * FormatDateTimePattern, and values without a usable format to ValueText. Picture and spec numbers
 * meet in NumberText, which gets rounded digits from FixedDigits and then trims, pads and groups
 * them as characters, so nothing is rounded twice. Integer dates and times are split by arithmetic
 * instead. No state is kept between calls.
 */
#include "platform/report/value_format.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <vector>

#include "platform/calendar/hijri_year.h"
#include "platform/report/text_util.h"
#include "platform/report/value_ops.h"

namespace report {

using db::Variant;
using db::VarType;

std::string RoundedFixed(double x, int decimals) {
  // Rounded on the decimal digits, not the binary value: 1.005 is stored as 1.00499999..., yet a
  // cashier expects 1.01. Six guard digits drop the binary noise first.
  decimals = std::clamp(decimals, 0, 20);
  // The largest double has 309 integer digits; with sign, point and at most 26 decimals that makes
  // 337 characters, so nothing is cut off.
  char buffer[512];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals + 6, x);
  std::string s = buffer;
  // The sign is set aside so that rounding up the digits moves negative values away from zero too.
  bool negative = s[0] == '-';
  if (negative) s.erase(0, 1);
  size_t dot = s.find('.');
  std::string digits = s.substr(0, dot) + s.substr(dot + 1);
  // Index of the first dropped digit, which exists because six guard digits follow. For 1.005 at 2
  // decimals the text is "1.00500000", digits is "100500000", keep is 3 and digits[3] is '5', so
  // "100" becomes "101" and prints as "1.01".
  size_t keep = dot + static_cast<size_t>(decimals);
  bool up = digits[keep] >= '5';
  digits.resize(keep);
  if (up) {
    // The carry runs left over the nines. 9.995 at 2 decimals keeps "999", which turns into "000";
    // with no digit left to raise, a '1' goes in front and the point moves one place right, giving
    // "10.00".
    size_t i = digits.size();
    while (i > 0 && digits[i - 1] == '9') digits[--i] = '0';
    if (i == 0) {
      digits.insert(digits.begin(), '1');
      ++dot;
    } else {
      ++digits[i - 1];
    }
  }
  std::string out = digits.substr(0, dot);
  if (decimals > 0) out += "." + digits.substr(dot);
  // A result of zeros alone loses its sign: -0.001 at 2 decimals prints "0.00".
  if (negative && out.find_first_not_of("0.") != std::string::npos) out.insert(out.begin(), '-');
  return out;
}

namespace {

// The value with exactly `decimals` decimals, a half rounded away from zero; money stays exact.
std::string FixedDigits(const Variant& value, int decimals) {
  if (value.Type() == VarType::Currency && decimals <= 4) return value.GetCurrency().ToFixed(decimals);
  // Integers skip the double conversion, which would lose digits above 2^53; their decimals are
  // plain zeros.
  if (value.Type() == VarType::Int) {
    std::string s = std::to_string(value.GetInt());
    if (decimals > 0) s += "." + std::string(static_cast<size_t>(decimals), '0');
    return s;
  }
  return RoundedFixed(value.AsFloat(), decimals);
}

// Expects bare digits without a sign. Counting runs from the right, and the i > 0 test keeps a
// comma from leading: "123456" gives "123,456".
std::string GroupThousands(const std::string& digits) {
  std::string out;
  int count = 0;
  for (size_t i = digits.size(); i-- > 0;) {
    out.insert(out.begin(), digits[i]);
    if (++count % 3 == 0 && i > 0) out.insert(out.begin(), ',');
  }
  return out;
}

// Builds the text of a number: `decimals` places of which the first `required` are kept even when zero.
std::string NumberText(const Variant& value, int required, int decimals, int min_int_digits, bool thousands) {
  std::string fixed = FixedDigits(value, decimals);
  // The sign comes off first because the zero trimming, padding and grouping below work on digits
  // alone.
  bool negative = !fixed.empty() && fixed[0] == '-';
  if (negative) fixed.erase(0, 1);
  std::string int_part = fixed, frac_part;
  if (auto dot = fixed.find('.'); dot != std::string::npos) {
    int_part = fixed.substr(0, dot);
    frac_part = fixed.substr(dot + 1);
  }
  // With the picture "0.0#" required is 1 and decimals is 2, so 2.50 prints as "2.5" and 2.00 as
  // "2.0".
  while (static_cast<int>(frac_part.size()) > required && !frac_part.empty() && frac_part.back() == '0')
    frac_part.pop_back();
  // Leading zeros of the integer part go unless the picture asks for them ("#.##" of 0.5 is ".5").
  while (int_part.size() > 1 && int_part[0] == '0') int_part.erase(0, 1);
  // A zero value under "#.##" has lost its decimals by now as well, so it prints as an empty text.
  if (int_part == "0" && min_int_digits == 0) int_part.clear();
  while (static_cast<int>(int_part.size()) < min_int_digits) int_part.insert(int_part.begin(), '0');
  // Grouping follows the padding so that added zeros are grouped too: 12 under "0,000" becomes
  // "0012" and then "0,012".
  if (thousands) int_part = GroupThousands(int_part);
  std::string out = int_part;
  if (!frac_part.empty()) out += "." + frac_part;
  if (negative && out.find_first_not_of("0.,") != std::string::npos) out.insert(out.begin(), '-');
  return out;
}

// A semicolon inside quotes does not split. The quotes stay in the sections because ApplyPicture
// has to read them again. There is at least one section, even for an empty picture, so sections[0]
// can be read without a test.
std::vector<std::string> SplitSections(std::string_view picture) {
  std::vector<std::string> sections(1);
  char quote = 0;
  for (char c : picture) {
    if (quote) {
      if (c == quote) quote = 0;
    } else if (c == '"' || c == '\'') {
      quote = c;
    } else if (c == ';') {
      sections.emplace_back();
      continue;
    }
    sections.back() += c;
  }
  return sections;
}

std::string ApplyPicture(std::string_view picture, const Variant& value) {
  // The digits of the picture give the number's shape; other characters and quoted runs print as they
  // stand, before or after the number.
  int required = 0, decimals = 0, min_int = 0;
  // The number is the first run of digit places. number_started sends later literals to the
  // suffix, and number_done makes later digit characters literal too: 7 under "0 x 10" prints "7 x
  // 10".
  bool thousands = false, in_fraction = false, number_done = false, number_started = false;
  std::string prefix, suffix;
  char quote = 0;
  for (size_t i = 0; i < picture.size(); ++i) {
    char c = picture[i];
    if (quote) {
      if (c == quote)
        quote = 0;
      else
        (number_started ? suffix : prefix) += c;
      continue;
    }
    if (c == '"' || c == '\'') {
      quote = c;
      continue;
    }
    bool digit_char = (c == '0' || c == '#' || c == ',' || (c == '.' && !in_fraction));
    if (digit_char && !number_done) {
      number_started = true;
      if (c == '.')
        in_fraction = true;
      else if (c == ',')
        thousands = true;
      else if (in_fraction) {
        ++decimals;
        // Holds the position of the last '0' after the point, so a '#' standing before it is kept
        // as well: "0.#0" requires two decimals.
        if (c == '0') required = decimals;
      } else if (c == '0')
        ++min_int;
      continue;
    }
    if (number_started) number_done = true;
    (number_started ? suffix : prefix) += c;
  }
  // A section without digit places is text alone ("#,##0.00;'No limit'" prints "No limit" for negatives).
  if (!number_started) return prefix;
  return prefix + NumberText(value, required, decimals, min_int, thousands) + suffix;
}

const char* const kMonthNames[] = {"January", "February", "March",     "April",   "May",      "June",
                                   "July",    "August",   "September", "October", "November", "December"};
// Index 0 is Sunday, as the weekday sum in FormatDateTimePattern expects: day 0 gives (0 + 7 + 6)
// % 7 = 6, Saturday.
const char* const kDayNames[] = {"Sunday",   "Monday", "Tuesday", "Wednesday",
                                 "Thursday", "Friday", "Saturday"};

// The width is a minimum: a longer number is printed whole.
std::string Pad(int value, int width) {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%0*d", width, value);
  return buffer;
}

}  // namespace

std::string ValueText(const Variant& value) {
  switch (value.Type()) {
    case VarType::Float: {
      char buffer[64];
      // From 1e15 on, this format switches to exponent form: 1e15 prints as "1e+15".
      std::snprintf(buffer, sizeof buffer, "%.15g", value.GetFloat());
      return buffer;
    }
    case VarType::Bool:
      return value.GetBool() ? "True" : "False";
    case VarType::DateTime: {
      // A whole number of days means midnight, and the time is then left out.
      double days = value.GetDateTime().days;
      return FormatDateTimePattern(days == std::floor(days) ? "dd/mm/yyyy" : "dd/mm/yyyy hh:nn:ss",
                                   value.GetDateTime());
    }
    default:
      return value.AsText();
  }
}

std::string FormatFloatPicture(std::string_view picture, const Variant& value) {
  if (picture.empty()) return ValueText(value);
  auto sections = SplitSections(picture);
  double x = value.AsFloat();
  // The negative section gets the value without its sign and must show the sign itself: -5 under
  // "0.00;(0.00)" prints "(5.00)". The section is chosen before rounding, so -0.001 uses it too.
  if (x < 0 && sections.size() > 1) return ApplyPicture(sections[1], Negate(value));
  if (x == 0 && sections.size() > 2) return ApplyPicture(sections[2], value);
  return ApplyPicture(sections[0], value);
}

std::string FormatSpec(std::string_view spec, const Variant& value) {
  // %[width][.precision]kind; text around the spec is kept.
  auto percent = spec.find('%');
  // Without a '%' the spec is returned as it stands and the value is not printed.
  if (percent == std::string_view::npos) return std::string(spec);
  size_t i = percent + 1;
  // -1 marks a missing precision, since 0 is a valid one; the f, m and n kinds then use 2
  // decimals.
  int width = 0, precision = -1;
  while (i < spec.size() && std::isdigit(static_cast<unsigned char>(spec[i])))
    width = width * 10 + (spec[i++] - '0');
  if (i < spec.size() && spec[i] == '.') {
    precision = 0;
    ++i;
    while (i < spec.size() && std::isdigit(static_cast<unsigned char>(spec[i])))
      precision = precision * 10 + (spec[i++] - '0');
  }
  char kind = i < spec.size() ? static_cast<char>(std::tolower(static_cast<unsigned char>(spec[i]))) : 's';
  std::string body;
  switch (kind) {
    case 'd':
      // For integers the precision is a minimum digit count: "%.3d" of 7 gives "007".
      body = NumberText(Variant(value.AsInt()), 0, 0, std::max(1, precision), false);
      break;
    case 'f':
    case 'm':
      body = NumberText(value, precision < 0 ? 2 : precision, precision < 0 ? 2 : precision, 1, false);
      break;
    case 'n':
      body = NumberText(value, precision < 0 ? 2 : precision, precision < 0 ? 2 : precision, 1, true);
      break;
    default:
      body = ValueText(value);
      break;
  }
  while (static_cast<int>(body.size()) < width) body.insert(body.begin(), ' ');
  // The cap matters when the spec ends before its kind letter: i then equals the size, and substr
  // throws for a start beyond the end. Just the first spec is filled in; a later one is copied as
  // text.
  return std::string(spec.substr(0, percent)) + body + std::string(spec.substr(std::min(i + 1, spec.size())));
}

std::string FormatDateTimePattern(std::string_view p, db::DateTime value) {
  int y, mo, d, h, mi, s, ms;
  if (!value.ToParts(y, mo, d, h, mi, s, ms)) return "";
  // 30 December 1899 was a Saturday.
  int weekday = static_cast<int>(((static_cast<int64_t>(std::floor(value.days)) % 7) + 7 + 6) % 7);
  // Searched for before the walk, because the marker usually follows the hour that it switches to
  // the 12-hour clock.
  bool am_pm = p.find("am/pm") != std::string_view::npos || p.find("AM/PM") != std::string_view::npos ||
               p.find("ampm") != std::string_view::npos;
  std::string out;
  size_t i = 0;
  bool last_was_hour = false;
  // Counts how often c repeats from position i, in either letter case; c must already be lower
  // case.
  auto run = [&](char c) {
    size_t n = 0;
    while (i + n < p.size() && std::tolower(static_cast<unsigned char>(p[i + n])) == c) ++n;
    return n;
  };
  while (i < p.size()) {
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(p[i])));
    if (p[i] == '"' || p[i] == '\'') {
      char q = p[i++];
      while (i < p.size() && p[i] != q) out += p[i++];
      // Steps over the closing quote. When the quote is never closed, i ends past the pattern and
      // the loop stops.
      ++i;
      continue;
    }
    // Both markers are tested before the letter runs, otherwise the 'm' in them would be read as a
    // month.
    if (StartsWithNoCase(p.substr(i), "am/pm")) {
      out += h < 12 ? "AM" : "PM";
      i += 5;
      continue;
    }
    if (StartsWithNoCase(p.substr(i), "ampm")) {
      out += h < 12 ? "AM" : "PM";
      i += 4;
      continue;
    }
    size_t n = run(c);
    switch (c) {
      case 'y':
        out += n <= 2 ? Pad(y % 100, 2) : Pad(y, 4);
        break;
      case 'm':
        // An m right after an hour means minutes: in "dd/mm/yyyy hh:mm" the first mm prints the
        // month and the second the minutes.
        if (last_was_hour)
          out += n >= 2 ? Pad(mi, 2) : std::to_string(mi);
        else if (n >= 4)
          out += kMonthNames[mo - 1];
        else if (n == 3)
          out += std::string(kMonthNames[mo - 1]).substr(0, 3);
        else
          out += n == 2 ? Pad(mo, 2) : std::to_string(mo);
        break;
      case 'd':
        if (n >= 4)
          out += kDayNames[weekday];
        else if (n == 3)
          out += std::string(kDayNames[weekday]).substr(0, 3);
        else
          out += n == 2 ? Pad(d, 2) : std::to_string(d);
        break;
      case 'h': {
        // Hours 0 and 12 both show as 12 on the 12-hour clock.
        int hour = am_pm ? (h % 12 == 0 ? 12 : h % 12) : h;
        out += n >= 2 ? Pad(hour, 2) : std::to_string(hour);
        break;
      }
      case 'n':
        out += n >= 2 ? Pad(mi, 2) : std::to_string(mi);
        break;
      case 's':
        out += n >= 2 ? Pad(s, 2) : std::to_string(s);
        break;
      case 'z':
        out += n >= 3 ? Pad(ms, 3) : std::to_string(ms);
        break;
      default:
        out.append(p.substr(i, n == 0 ? 1 : n));
        // Where char is signed, a byte above 127 is negative here and does not match in run, so n
        // is 0; taking one byte keeps the loop moving.
        if (n == 0) n = 1;
        break;
    }
    // Blanks and colons leave the flag alone, so "hh : mm" still gives minutes; other unquoted
    // characters clear it. Quoted text and am/pm markers do not reach this line and leave it
    // unchanged too.
    if (c != ' ' && c != ':') last_was_hour = (c == 'h');
    i += n;
  }
  return out;
}

bool IsHijriIntDate(int64_t date) {
  return calendar::IsHijriIntDate(date);
}

std::string IntDateToText(int64_t date, std::string_view pattern) {
  if (date <= 0) return "";
  // 14450915 splits into year 1445, month 9 and day 15, and prints "15/09/1445" by default. Month
  // and day are not range-checked, and quotes in the pattern print as they stand.
  int y = static_cast<int>(date / 10000), m = static_cast<int>(date / 100 % 100),
      d = static_cast<int>(date % 100);
  // Spelled out here rather than through DateTime: a Hijri date is not a Gregorian day.
  std::string out;
  for (size_t i = 0; i < pattern.size();) {
    char c = static_cast<char>(std::tolower(static_cast<unsigned char>(pattern[i])));
    size_t n = 0;
    while (i + n < pattern.size() && std::tolower(static_cast<unsigned char>(pattern[i + n])) == c) ++n;
    if (c == 'y')
      out += n <= 2 ? Pad(y % 100, 2) : Pad(y, 4);
    else if (c == 'm')
      out += n >= 2 ? Pad(m, 2) : std::to_string(m);
    else if (c == 'd')
      out += n >= 2 ? Pad(d, 2) : std::to_string(d);
    else
      out.append(pattern.substr(i, n));
    i += n;
  }
  return out;
}

std::string IntTimeToText(int64_t time, bool am_pm) {
  if (time < 0) return "";
  // 1305 gives 13 and 5, so "13:05" or "01:05 PM". Zero is a real time, midnight: "00:00" or
  // "12:00 AM".
  int h = static_cast<int>(time / 100), m = static_cast<int>(time % 100);
  if (!am_pm) return Pad(h, 2) + ":" + Pad(m, 2);
  return Pad(h % 12 == 0 ? 12 : h % 12, 2) + ":" + Pad(m, 2) + (h < 12 ? " AM" : " PM");
}

std::string DisplayText(const DisplayFormat& format, const Variant& value) {
  // Tested before the kind, so that a missing amount prints blank rather than as zero, and a
  // missing flag blank rather than as "False".
  if (value.IsEmptyOrNull()) return "";
  switch (format.kind) {
    case DisplayKind::Numeric:
      if (format.format.empty()) return ValueText(value);
      if (!value.IsNumeric() && value.Type() != VarType::Text) return ValueText(value);
      if (value.Type() == VarType::Text) {
        // Text that holds a number is formatted as money, free of binary rounding; text that does
        // not parse prints unchanged.
        auto parsed = db::Currency::Parse(value.GetText());
        if (!parsed) return value.GetText();
        return format.format.find('%') != std::string::npos
                   ? FormatSpec(format.format, Variant(*parsed))
                   : FormatFloatPicture(format.format, Variant(*parsed));
      }
      return format.format.find('%') != std::string::npos ? FormatSpec(format.format, value)
                                                          : FormatFloatPicture(format.format, value);
    case DisplayKind::DateTime:
      if (value.Type() == VarType::DateTime) return FormatDateTimePattern(format.format, value.GetDateTime());
      return ValueText(value);
    case DisplayKind::Boolean: {
      auto comma = format.format.find(',');
      // The part before the comma stands for true: "Yes,No" prints "Yes" or "No".
      if (comma == std::string::npos) return value.AsBool() ? "True" : "False";
      return value.AsBool() ? format.format.substr(0, comma) : format.format.substr(comma + 1);
    }
    case DisplayKind::Text:
      break;
  }
  return ValueText(value);
}

}  // namespace report
