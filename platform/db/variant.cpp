/*
 * Converts date-times between day counts, calendar parts and ISO text, and turns a Variant into
 * whichever type a caller asks for. DateTime goes through the civil-day helpers, shifted so that
 * 1899-12-30 is day 0. The Variant conversions switch on Type(), call the getter that belongs to
 * that type and fall back to zero, false or empty text where nothing fits; text is read by the
 * same strict parsers throughout. Numbers too large for an integer or a Currency clamp to its
 * limits.
 */
#include "platform/db/variant.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <limits>
#include <system_error>
#include "platform/db/ascii_text.h"

namespace db {

namespace {

using detail::EqualsIgnoreCase;
using detail::Trim;

// Days from 1970-01-01 to a proleptic Gregorian date (H. Hinnant's civil-days algorithm).
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // The year is counted from March, which puts the leap day last, so January and February belong
  // to the year before. For 1899-12-30 the era is 4, yoe 299, doy 304 and doe 109511, and 4 *
  // 146097 + 109511 - 719468 = -25569.
  y -= m <= 2;
  // Division truncates toward zero, so negative years are shifted first to round down; yoe then
  // stays within 0..399.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m > 2 ? m - 3 : m + 9) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil: the 400-year era of 146097 days comes off first, then the year,
// then the month counted from March.
void CivilFromDays(int64_t z, int& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = static_cast<int>(yoe + era * 400 + (m <= 2));
}

// 1899-12-30 is day 0 of DateTime.
constexpr int64_t kEpochOffset = -25569;  // DaysFromCivil(1899, 12, 30)
constexpr int64_t kMsPerDay = 86400000;

bool IsLeap(int y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}
// m must be 1..12, since it indexes the table; ParseIso checks it before it calls this.
int DaysInMonth(int y, int m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// Reads exactly n digits at pos.
bool Digits(std::string_view s, size_t& pos, size_t n, int& out) {
  // On failure pos and out stay as they were.
  if (pos + n > s.size()) return false;
  int v = 0;
  for (size_t i = 0; i < n; ++i) {
    char c = s[pos + i];
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  pos += n;
  out = v;
  return true;
}

// A whole decimal number ("12", "-3", "+4") or a float ("1.5", "2e3"); thousands commas are not accepted.
bool ParseNumber(std::string_view text, bool& is_int, int64_t& i, double& d) {
  text = Trim(text);
  // from_chars takes a minus sign but no plus, so a leading plus is dropped first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  if (text.empty()) return false;
  const char* end = text.data() + text.size();
  auto ri = std::from_chars(text.data(), end, i);
  // The integer must use up the whole text: "12.7" stops at the point and "99999999999999999999"
  // overflows, and both are read again as floats.
  if (ri.ec == std::errc() && ri.ptr == end) {
    is_int = true;
    // d is set for integers too, so AsFloat can use it without asking is_int.
    d = static_cast<double>(i);
    return true;
  }
  auto rd = std::from_chars(text.data(), end, d);
  if (rd.ec == std::errc() && rd.ptr == end && std::isfinite(d)) {
    is_int = false;
    return true;
  }
  return false;
}

// Truncates toward zero, so -2.75 gives -2. Converting a double outside the int64_t range is
// undefined behaviour, hence the clamps; the upper bound is 2^63, one past the largest int64_t.
// NaN and the infinities give 0.
int64_t TruncateToInt(double d) {
  if (!std::isfinite(d)) return 0;
  if (d >= 9.2233720368547758e18) return std::numeric_limits<int64_t>::max();
  if (d <= -9.2233720368547758e18) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(d);
}

std::string FloatText(double d) {
  char buf[64];
  auto r = std::to_chars(buf, buf + sizeof buf, d);
  return std::string(buf, r.ptr);
}

}  // namespace

// The parts are not range-checked and the time is simply added up, so a millisecond of 1000 from
// ParseIso's rounding carries into the next second. 2019-04-20 12:00 gives 43575 + 43200000 /
// 86400000 = 43575.5.
DateTime DateTime::FromParts(int year, int month, int day, int hour, int minute, int second,
                             int millisecond) {
  int64_t days = DaysFromCivil(year, month, day) - kEpochOffset;
  int64_t ms = ((static_cast<int64_t>(hour) * 60 + minute) * 60 + second) * 1000 + millisecond;
  return DateTime{static_cast<double>(days) + static_cast<double>(ms) / kMsPerDay};
}

bool DateTime::ToParts(int& year, int& month, int& day, int& hour, int& minute, int& second,
                       int& millisecond) const {
  // Day 0 is 1899-12-30; years 1 and 9999 bound the range (what the date routines accept).
  if (!std::isfinite(days) || days < -693593.0 || days >= 2958466.0) return false;
  // floor, not truncation, keeps the time of day positive before day 0: -0.25 splits into day -1
  // and 0.75, which is 18:00 on 1899-12-29.
  double whole = std::floor(days);
  int64_t day_no = static_cast<int64_t>(whole);
  int64_t ms = std::llround((days - whole) * kMsPerDay);
  if (ms >= kMsPerDay) {  // 23:59:59.9996 rounds into the next day
    ms -= kMsPerDay;
    ++day_no;
  }
  CivilFromDays(day_no + kEpochOffset, year, month, day);
  // Rounding up at the very end of 9999-12-31 can reach year 10000, which the check on days lets
  // through.
  if (year > 9999) return false;
  hour = static_cast<int>(ms / 3600000);
  minute = static_cast<int>(ms / 60000 % 60);
  second = static_cast<int>(ms / 1000 % 60);
  millisecond = static_cast<int>(ms % 1000);
  return true;
}

std::string DateTime::ToIso() const {
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
  if (!ToParts(y, mo, d, h, mi, s, ms)) return "";
  char buf[64];
  std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d.%03d", y, mo, d, h, mi, s, ms);
  return buf;
}

bool DateTime::ParseIso(std::string_view text, DateTime& out) {
  text = Trim(text);
  size_t p = 0;
  int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
  // The chain stops at the first mismatch, so p is checked against the size before each separator
  // is read.
  if (!Digits(text, p, 4, y) || p >= text.size() || text[p++] != '-' || !Digits(text, p, 2, mo) ||
      p >= text.size() || text[p++] != '-' || !Digits(text, p, 2, d)) {
    return false;
  }
  if (y < 1 || mo < 1 || mo > 12 || d < 1 || d > DaysInMonth(y, mo)) return false;
  if (p < text.size()) {
    if (text[p] != ' ' && text[p] != 'T') return false;
    ++p;
    if (!Digits(text, p, 2, h) || p >= text.size() || text[p++] != ':' || !Digits(text, p, 2, mi)) {
      return false;
    }
    if (p < text.size() && text[p] == ':') {
      ++p;
      if (!Digits(text, p, 2, s)) return false;
      if (p < text.size() && text[p] == '.') {
        ++p;
        // Up to nine fraction digits; the time is kept to the millisecond, rounded.
        size_t start = p;
        int64_t frac = 0;
        int64_t scale = 1;
        // A tenth digit is left unread and then fails the check for leftover text below.
        while (p < text.size() && p - start < 9 && text[p] >= '0' && text[p] <= '9') {
          frac = frac * 10 + (text[p] - '0');
          scale *= 10;
          ++p;
        }
        if (p == start) return false;
        // Rounds half up in integers: for ".5" frac is 5 and scale 10, so (5 * 1000 * 2 + 10) / 20
        // = 500.
        ms = static_cast<int>((frac * 1000 * 2 + scale) / (2 * scale));
      }
    }
    if (p != text.size()) return false;
    if (h > 23 || mi > 59 || s > 59) return false;
  }
  // out is written only here, so a rejected text leaves the caller's value alone.
  out = FromParts(y, mo, d, h, mi, s, ms);
  return true;
}

int64_t Variant::AsInt() const {
  switch (Type()) {
    case VarType::Bool:
      return GetBool() ? 1 : 0;
    case VarType::Int:
      return GetInt();
    case VarType::Float:
      return TruncateToInt(GetFloat());
    case VarType::Currency:
      return GetCurrency().Raw() / Currency::kScale;
    case VarType::DateTime:
      return TruncateToInt(GetDateTime().days);
    case VarType::Text: {
      bool is_int;
      int64_t i;
      double d;
      if (!ParseNumber(GetText(), is_int, i, d)) return 0;
      return is_int ? i : TruncateToInt(d);
    }
    default:
      return 0;
  }
}

double Variant::AsFloat() const {
  switch (Type()) {
    case VarType::Bool:
      return GetBool() ? 1 : 0;
    case VarType::Int:
      return static_cast<double>(GetInt());
    case VarType::Float:
      return GetFloat();
    case VarType::Currency:
      return GetCurrency().ToDouble();
    case VarType::DateTime:
      return GetDateTime().days;
    case VarType::Text: {
      bool is_int;
      int64_t i;
      double d;
      return ParseNumber(GetText(), is_int, i, d) ? d : 0;
    }
    default:
      return 0;
  }
}

Currency Variant::AsCurrency() const {
  switch (Type()) {
    case VarType::Bool:
      return Currency::FromUnits(GetBool() ? 1 : 0);
    case VarType::Int: {
      int64_t i = GetInt();
      // The largest whole amount that still fits in raw units, 922337203685477; anything beyond it
      // clamps instead of overflowing.
      constexpr int64_t kMax = std::numeric_limits<int64_t>::max() / Currency::kScale;
      if (i > kMax) return Currency::FromRaw(std::numeric_limits<int64_t>::max());
      if (i < -kMax) return Currency::FromRaw(std::numeric_limits<int64_t>::min());
      return Currency::FromUnits(i);
    }
    case VarType::Float:
      return Currency::FromDouble(GetFloat());
    case VarType::Currency:
      return GetCurrency();
    case VarType::DateTime:
      return Currency::FromDouble(GetDateTime().days);
    case VarType::Text: {
      // Currency's own parser goes first and takes forms that ParseNumber refuses, such as
      // "1,234.5"; only what it rejects is read as a plain number.
      if (auto c = Currency::Parse(GetText())) return *c;
      bool is_int;
      int64_t i;
      double d;
      return ParseNumber(GetText(), is_int, i, d) ? Currency::FromDouble(d) : Currency();
    }
    default:
      return Currency();
  }
}

bool Variant::AsBool() const {
  switch (Type()) {
    case VarType::Bool:
      return GetBool();
    case VarType::Int:
      return GetInt() != 0;
    case VarType::Float:
      return GetFloat() != 0;
    case VarType::Currency:
      return GetCurrency().Raw() != 0;
    case VarType::DateTime:
      return GetDateTime().days != 0;
    case VarType::Text: {
      std::string_view t = Trim(GetText());
      // The word counts in any letter case; other text is true only if it reads as a non-zero
      // number, so "abc" and "0" are false.
      if (EqualsIgnoreCase(t, "true")) return true;
      bool is_int;
      int64_t i;
      double d;
      return ParseNumber(t, is_int, i, d) && d != 0;
    }
    default:
      return false;
  }
}

DateTime Variant::AsDateTime() const {
  switch (Type()) {
    case VarType::DateTime:
      return GetDateTime();
    case VarType::Text: {
      DateTime dt;
      // Text is read as a date only, so a day number kept as text, such as "43575.5", gives day 0.
      if (DateTime::ParseIso(GetText(), dt)) return dt;
      return DateTime{};
    }
    case VarType::Bool:
    case VarType::Int:
    case VarType::Float:
    case VarType::Currency:
      return DateTime{AsFloat()};
    default:
      return DateTime{};
  }
}

std::string Variant::AsText() const {
  switch (Type()) {
    case VarType::Bool:
      return GetBool() ? "TRUE" : "FALSE";
    case VarType::Int:
      return std::to_string(GetInt());
    case VarType::Float:
      return FloatText(GetFloat());
    case VarType::Currency:
      return GetCurrency().ToString();
    case VarType::DateTime: {
      int y = 0, mo = 0, d = 0, h = 0, mi = 0, s = 0, ms = 0;
      // A day count outside years 1..9999 has no calendar form, so its number is written instead.
      if (!GetDateTime().ToParts(y, mo, d, h, mi, s, ms)) return FloatText(GetDateTime().days);
      char buf[64];
      if (h == 0 && mi == 0 && s == 0 && ms == 0) {
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d", y, mo, d);
      } else {
        std::snprintf(buf, sizeof buf, "%04d-%02d-%02d %02d:%02d:%02d", y, mo, d, h, mi, s);
      }
      return buf;
    }
    case VarType::Text:
      return GetText();
    default:
      return "";
  }
}

bool Variant::operator==(const Variant& other) const {
  if (Type() == other.Type()) return v_ == other.v_;
  // Across types only Int, Float and Currency can be equal: true is not 1, and neither is the text
  // "1".
  if (!IsNumeric() || !other.IsNumeric()) return false;
  if (Type() == VarType::Float || other.Type() == VarType::Float) return AsFloat() == other.AsFloat();
  // Int against Currency: compare exactly in 1/10000.
  const Variant& i = Type() == VarType::Int ? *this : other;
  const Variant& c = Type() == VarType::Int ? other : *this;
  // An int64_t times 10000 can pass 64 bits, so both sides are widened. 1 against raw 10001
  // compares 10000 with 10001 and differs.
  __extension__ typedef __int128 Int128;
  return Int128(i.GetInt()) * Currency::kScale == Int128(c.GetCurrency().Raw());
}

}  // namespace db
