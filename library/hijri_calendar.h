// The arithmetic (tabular) Hijri calendar the system keeps its Hijri dates in: 30-year cycles with 11 leap
// years (year H is leap when (11 * H + 14) mod 30 < 11), odd months of 30 days, even months of 29, and a 30th
// day of month 12 in leap years.
#pragma once

namespace lib {

// Gregorian day, month, year -> Hijri, in place.
void GregorianToHijri(int& day, int& month, int& year);
// Hijri day, month, year -> Gregorian, in place.
void HijriToGregorian(int& day, int& month, int& year);

constexpr bool IsHijriLeapYear(int year) {
  return (11 * year + 14) % 30 < 11;
}

}  // namespace lib
