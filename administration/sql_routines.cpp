/*
 * Turns dates and times held as integers into weekday numbers and display text. DateDayName passes
 * the result of DateDayNo to DayName, and a Hijri date is converted to Gregorian before its
 * weekday is computed. An invalid date gives day number 0, which DayName turns into an empty
 * string.
 */
#include "administration/sql_routines.h"

#include "library/hijri_calendar.h"
#include "platform/calendar/hijri_year.h"

namespace admin::sql {

namespace {

constexpr const char* kEnglishDays[] = {"Saturday",  "Sunday",   "Monday", "Tuesday",
                                        "Wednesday", "Thursday", "Friday"};
constexpr const char* kArabicDays[] = {"السبت",    "الاحد",  "الاثنين", "الثلاثاء",
                                       "الاربعاء", "الخميس", "الجمعة"};

bool IsGregorianLeap(int64_t y) {
  return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0;
}

int64_t GregorianDaysInMonth(int64_t y, int64_t m) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsGregorianLeap(y) ? 29 : kDays[m - 1];
}

// Days since 1970-01-01 of a proleptic Gregorian date.
int64_t DaysFromCivil(int64_t y, int64_t m, int64_t d) {
  // The year is counted from March, which puts a leap day at its end: January and February belong
  // to the year before.
  y -= m <= 2 ? 1 : 0;
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 146097 is the number of days in 400 years, and 719468 shifts the origin: 1 January 1970 gives
  // 584388 + 135080 - 719468 = 0.
  return era * 146097 + doe - 719468;
}

// Saturday = 1 .. Friday = 7 of a valid Gregorian date (1 January 1970 was a Thursday).
int GregorianDayNo(int64_t y, int64_t m, int64_t d) {
  // Adding 7 before the second remainder keeps dates before 1970 out of the negative range. Day 0
  // gives 4 here and 6 in the result, Thursday.
  const int64_t sunday_based = ((DaysFromCivil(y, m, d) + 4) % 7 + 7) % 7;  // 0 Sunday .. 6 Saturday
  return static_cast<int>((sunday_based + 1) % 7 + 1);
}

std::string TwoDigits(int64_t n) {
  return (n < 10 ? "0" : "") + std::to_string(n);
}

std::string TimeText(int64_t hour, int64_t minute, int64_t show_am, int64_t right_left) {
  std::string suffix;
  if (show_am == 1) {
    const bool pm = hour > 11;
    suffix = right_left == 1 ? (pm ? "م" : "ص") : (pm ? "p" : "a");
    // 13:05 becomes 01:05 with the pm mark, while hours 0 and 12 stay as 00 and 12.
    if (hour > 12) hour -= 12;
  }
  return TwoDigits(hour) + ":" + TwoDigits(minute) + suffix;
}

}  // namespace

std::string DayName(int64_t day_no, int64_t right_left) {
  if (day_no < 1 || day_no > 7) return "";
  if (right_left == 0) return kEnglishDays[day_no - 1];
  if (right_left == 1) return kArabicDays[day_no - 1];
  return "";
}

int DateDayNo(int64_t date, int64_t hijri) {
  if (date <= 0) return 0;
  const int64_t y = date / 10000, m = date / 100 % 100, d = date % 100;
  if (m < 1 || m > 12 || d < 1) return 0;
  if (hijri == 1) {
    if (!calendar::IsHijriYear(static_cast<int>(y))) return 0;
    // Odd Hijri months have 30 days and even ones 29, except month 12, which has 30 in a leap
    // year.
    const int64_t month_days =
        (m % 2 == 1 || (m == 12 && lib::IsHijriLeapYear(static_cast<int>(y)))) ? 30 : 29;
    if (d > month_days) return 0;
    int gd = static_cast<int>(d), gm = static_cast<int>(m), gy = static_cast<int>(y);
    lib::HijriToGregorian(gd, gm, gy);
    return GregorianDayNo(gy, gm, gd);
  }
  if (y < 1 || y > 9999 || d > GregorianDaysInMonth(y, m)) return 0;
  return GregorianDayNo(y, m, d);
}

std::string DateDayName(int64_t date, int64_t hijri, int64_t right_left) {
  return DayName(DateDayNo(date, hijri), right_left);
}

std::string IntToDateStr(int64_t date, int64_t right_left) {
  if (date < 10000101 || date > 99991231) return "";
  const int64_t y = date / 10000, m = date / 100 % 100, d = date % 100;
  // No calendar is known here, so 31 is the upper limit for every month: 20240230 gives
  // "30/02/2024".
  if (m < 1 || m > 12 || d < 1 || d > 31) return "";
  if (right_left == 0) return TwoDigits(d) + "/" + TwoDigits(m) + "/" + std::to_string(y);
  if (right_left == 1) return std::to_string(y) + "/" + TwoDigits(m) + "/" + TwoDigits(d);
  return std::to_string(date);
}

std::string sp_IntToTimeStr(int64_t value, int64_t show_am, int64_t right_left) {
  // Midnight, 0, gives an empty text too; 1305 splits into 13 and 5.
  if (value <= 0) return "";
  return TimeText(value / 100, value % 100, show_am, right_left);
}

std::string sp_MinIndexToTimeStr(int64_t value, int64_t show_am, int64_t right_left) {
  // 785 minutes is 13 * 60 + 5, hence 13:05.
  if (value <= 0) return "";
  return TimeText(value / 60, value % 60, show_am, right_left);
}

}  // namespace admin::sql
