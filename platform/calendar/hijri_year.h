// Which calendar an integer date (yyyymmdd) belongs to: a year from 1300 to 1499 is a Hijri year, any other
// year a Gregorian one. Every layer that reads integer dates asks here, so the range is written once.
#pragma once

namespace calendar {

inline constexpr int kFirstHijriYear = 1300;
inline constexpr int kLastHijriYear = 1499;

constexpr bool IsHijriYear(int year) {
  return year >= kFirstHijriYear && year <= kLastHijriYear;
}

// The same for a whole date yyyymmdd.
constexpr bool IsHijriIntDate(long long date) {
  return IsHijriYear(static_cast<int>(date / 10000));
}

}  // namespace calendar
