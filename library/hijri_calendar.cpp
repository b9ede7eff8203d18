// The conversions go through a day number N that both calendars share. They are written with the real-number
// steps the system has always used; every truncated value comes out exactly in double precision. Integer
// parts are 64-bit so that even a meaningless input cannot overflow.
#include "library/hijri_calendar.h"

#include <cmath>
#include <cstdint>

namespace lib {

namespace {
int64_t Trunc(double value) {
  return static_cast<int64_t>(std::trunc(value));
}
}  // namespace

void GregorianToHijri(int& day, int& month, int& year) {
  int64_t d = day, m = month, y = year;
  // The year is counted from March: January and February are months 13 and 14 of the year before.
  if (m < 3) {
    m += 12;
    y -= 1;
  }
  const int64_t n = 2 - y / 100 + y / 400 - y / 4000 + Trunc(static_cast<double>(y) * 365.25 - 365) + d +
                    Trunc(static_cast<double>(m) * 30.6 - 32.4) - 227015;
  // Hijri year: the last year whose days before it (f) are fewer than n.
  int64_t h = Trunc(static_cast<double>(n) / 354.36) + 3;
  int64_t f;
  do {
    --h;
    f = Trunc(static_cast<double>((h - 1) * 10631 + 14) / 30);
  } while (!(f < n));
  const int64_t r = n - f;  // day of the Hijri year, from 1
  int64_t q = r / 29 + 3;
  int64_t g;
  do {
    --q;
    g = Trunc(static_cast<double>(q - 1) * 29.5 + 0.5);
  } while (!(g < r));
  int64_t hd = r - g;
  if (q == 13) {  // the 355th day of a leap year
    q = 12;
    hd += 29;
  }
  day = static_cast<int>(hd);
  month = static_cast<int>(q);
  year = static_cast<int>(h);
}

void HijriToGregorian(int& day, int& month, int& year) {
  const int64_t d = day, m = month, y = year;
  const int64_t n = Trunc(static_cast<double>((y - 1) * 10631 + 14) / 30) + d +
                    Trunc(static_cast<double>(m - 1) * 29.5 + 0.5) + 227015;
  // March-based Gregorian year and the day within it (60 is 1 March).
  int64_t g = Trunc(static_cast<double>(n) / 365.25) + 3;
  int64_t e;
  do {
    --g;
    e = n - (Trunc(static_cast<double>(g) * 365.25 - 365) + 2 - g / 100 + g / 400 - g / 4000);
  } while (!(e >= 60));
  int64_t k = Trunc(static_cast<double>(e) / 30.6) + 3;
  int64_t b;
  do {
    --k;
    b = Trunc(static_cast<double>(k) * 30.6 - 32.4);
  } while (!(b < e));
  day = static_cast<int>(e - b);
  if (k > 12) {
    month = static_cast<int>(k - 12);
    year = static_cast<int>(g + 1);
  } else {
    month = static_cast<int>(k);
    year = static_cast<int>(g);
  }
}

}  // namespace lib
