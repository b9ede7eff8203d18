#include "platform/db/currency.h"

#include <cctype>
#include <charconv>
#include <cmath>
#include <cstdlib>
#include <limits>
#include <system_error>
#include "platform/db/ascii_text.h"

namespace db {

namespace {

using detail::Trim;

__extension__ typedef __int128 Int128;

constexpr int64_t kPow10[] = {1, 10, 100, 1000, 10000};

// Divides rounding a half away from zero; d must be positive.
Int128 DivRound(Int128 n, Int128 d) {
  Int128 q = n / d;
  Int128 r = n % d;
  if (r < 0) r = -r;
  if (2 * r >= d) q += (n < 0) ? -1 : 1;
  return q;
}

int64_t Clamp(Int128 v) {
  if (v > std::numeric_limits<int64_t>::max()) return std::numeric_limits<int64_t>::max();
  if (v < std::numeric_limits<int64_t>::min()) return std::numeric_limits<int64_t>::min();
  return static_cast<int64_t>(v);
}

// Reads an unsigned decimal "123.4567..." (digits, optional "." and decimals, commas allowed in the whole
// part) into a count of 1/10000, rounding the fifth and later decimals a half away from zero.
// Returns false on anything else or on overflow.
bool ParseUnsigned(std::string_view s, bool negative, int64_t& out) {
  Int128 whole = 0;
  size_t i = 0;
  bool any_digit = false;
  for (; i < s.size() && s[i] != '.'; ++i) {
    char c = s[i];
    if (c == ',') {
      if (!any_digit) return false;  // a leading comma is not a thousands separator
      continue;
    }
    if (c < '0' || c > '9') return false;
    whole = whole * 10 + (c - '0');
    if (whole > Int128(std::numeric_limits<int64_t>::max())) return false;
    any_digit = true;
  }
  Int128 frac = 0;
  int decimals = 0;
  bool round_up = false;
  if (i < s.size()) {  // at "."
    ++i;
    for (; i < s.size(); ++i) {
      char c = s[i];
      if (c < '0' || c > '9') return false;
      any_digit = true;
      if (decimals < 4) {
        frac = frac * 10 + (c - '0');
        ++decimals;
      } else if (decimals == 4) {
        round_up = c >= '5';
        ++decimals;
      }
    }
  }
  if (!any_digit) return false;
  for (int d = decimals; d < 4; ++d) frac *= 10;
  Int128 raw = whole * Currency::kScale + frac + (round_up ? 1 : 0);
  if (negative) raw = -raw;
  if (raw > std::numeric_limits<int64_t>::max() || raw < std::numeric_limits<int64_t>::min()) return false;
  out = static_cast<int64_t>(raw);
  return true;
}

}  // namespace

Currency Currency::FromDouble(double value) {
  if (!std::isfinite(value)) return Currency();
  // Round from the shortest decimal text of the double, not from value * 10000: 1.00005 is stored as
  // 1.0000499999..., but it was written as 1.00005 and must round to 1.0001.
  char buf[512];
  auto res = std::to_chars(buf, buf + sizeof buf, value, std::chars_format::fixed);
  if (res.ec != std::errc()) return Currency();
  std::string_view text(buf, res.ptr - buf);
  bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  int64_t raw = 0;
  if (!ParseUnsigned(text, negative, raw)) {
    return FromRaw(negative ? std::numeric_limits<int64_t>::min() : std::numeric_limits<int64_t>::max());
  }
  return FromRaw(raw);
}

std::optional<Currency> Currency::Parse(std::string_view text) {
  text = Trim(text);
  bool negative = false;
  if (!text.empty() && (text.front() == '-' || text.front() == '+')) {
    negative = text.front() == '-';
    text.remove_prefix(1);
  }
  int64_t raw = 0;
  if (!ParseUnsigned(text, negative, raw)) return std::nullopt;
  return FromRaw(raw);
}

std::string Currency::ToString() const {
  // Unsigned arithmetic so the most negative value prints too.
  uint64_t mag = raw_ < 0 ? 0 - static_cast<uint64_t>(raw_) : static_cast<uint64_t>(raw_);
  std::string s = raw_ < 0 ? "-" : "";
  s += std::to_string(mag / kScale);
  uint64_t frac = mag % kScale;
  if (frac != 0) {
    std::string f = std::to_string(frac);
    f.insert(0, 4 - f.size(), '0');
    while (f.back() == '0') f.pop_back();
    s += '.';
    s += f;
  }
  return s;
}

std::string Currency::ToFixed(int decimals) const {
  if (decimals < 0) decimals = 0;
  if (decimals > 4) decimals = 4;
  Currency r = Round(decimals);
  uint64_t mag = r.raw_ < 0 ? 0 - static_cast<uint64_t>(r.raw_) : static_cast<uint64_t>(r.raw_);
  std::string s = r.raw_ < 0 ? "-" : "";
  s += std::to_string(mag / kScale);
  if (decimals > 0) {
    std::string f = std::to_string(mag % kScale);
    f.insert(0, 4 - f.size(), '0');
    s += '.';
    s += f.substr(0, decimals);
  }
  return s;
}

Currency Currency::Round(int decimals) const {
  if (decimals >= 4) return *this;
  if (decimals < 0) decimals = 0;
  int64_t unit = kPow10[4 - decimals];
  return FromRaw(Clamp(DivRound(raw_, unit) * unit));
}

Currency Currency::operator*(Currency o) const {
  return FromRaw(Clamp(DivRound(Int128(raw_) * o.raw_, kScale)));
}

Currency Currency::operator/(Currency o) const {
  if (o.raw_ == 0) return Currency();  // guarded: dividing by zero must not bring the process down
  Int128 n = Int128(raw_) * kScale;
  Int128 d = o.raw_;
  if (d < 0) {
    n = -n;
    d = -d;
  }
  return FromRaw(Clamp(DivRound(n, d)));
}

}  // namespace db
