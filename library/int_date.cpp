#include "library/int_date.h"

#include <algorithm>

#include "library/hijri_calendar.h"
#include "library/text_routines.h"
#include "library/words.h"
#include "platform/calendar/hijri_year.h"

namespace lib {

namespace {

bool IsGregorianLeapYear(int year) {
  return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0;
}

int GregorianDaysInMonth(int year, int month) {
  static constexpr int kDays[] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsGregorianLeapYear(year) ? 29 : kDays[month - 1];
}

bool IsValidGregorian(int year, int month, int day) {
  return year >= 1 && year <= 9999 && day >= 1 && day <= GregorianDaysInMonth(year, month);
}

// The date of a date-time value. Unlike DateToInt it does not take day 0 and earlier for "no date": the
// Gregorian side of Hijri 1300..1317 lies before 30 December 1899 and must still move.
int PartsToInt(db::DateTime value) {
  int year, month, day, hour, minute, second, millisecond;
  if (!value.ToParts(year, month, day, hour, minute, second, millisecond)) return 0;
  return EncodeIntDate(year, month, day);
}

// Adds months the way the platform's month increment does: the day is kept, or lowered to the last day of a
// shorter target month.
db::DateTime IncMonth(db::DateTime value, int months) {
  int year, month, day, hour, minute, second, millisecond;
  if (!value.ToParts(year, month, day, hour, minute, second, millisecond)) return value;
  const long long total = static_cast<long long>(year) * 12 + (month - 1) + months;
  year = static_cast<int>(total / 12);
  month = static_cast<int>(total % 12) + 1;
  day = std::min(day, GregorianDaysInMonth(year, month));
  return db::DateTime::FromParts(year, month, day, hour, minute, second, millisecond);
}

// Runs a Gregorian step on a date of either calendar: a Hijri date is converted there and back.
template <class Step>
int InOwnCalendar(int date, Step step) {
  if (IsHijriDate(date)) return ConvertDate(step(ConvertDate(date)));
  return step(date);
}

}  // namespace

bool IsValidIntDate(int date) {
  if (date < 1) return false;
  int year, month, day;
  DecodeIntDate(date, year, month, day);
  const bool yearOk = (year >= 1900 && year <= 2099) || calendar::IsHijriYear(year);
  return yearOk && month >= 1 && month <= 12 && day >= 1 && day <= 31;
}

int DateToInt(db::DateTime value) {
  if (value.days <= 0) return 0;
  int year, month, day, hour, minute, second, millisecond;
  if (!value.ToParts(year, month, day, hour, minute, second, millisecond)) return 0;
  return EncodeIntDate(year, month, day);
}

db::DateTime IntToDate(int date) {
  int year, month, day;
  DecodeIntDate(date, year, month, day);
  if (!IsValidGregorian(year, month, day)) return {};
  return db::DateTime::FromParts(year, month, day);
}

int TimeToInt(db::DateTime value) {
  int year, month, day, hour, minute, second, millisecond;
  if (!value.ToParts(year, month, day, hour, minute, second, millisecond)) return 0;
  return EncodeIntTime(hour, minute);
}

db::DateTime IntToTime(int time) {
  const int hour = time / 100, minute = time % 100;
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59) return {};
  return db::DateTime{(hour * 60 + minute) / 1440.0};
}

int StrToIntDate(std::string_view text) {
  static constexpr std::string_view kDelimiters = "-./:\\";
  std::string rest(text);
  const int day = TextToInt(NextWord(rest, kDelimiters));
  const int month = TextToInt(NextWord(rest, kDelimiters));
  const int year = TextToInt(NextWord(rest, kDelimiters));
  return EncodeIntDate(year, month, day);
}

int StrToIntTime(std::string_view text) {
  static constexpr std::string_view kDelimiters = ":.";
  std::string rest(text);
  int hour = 0, minute = 0;
  if (!TryTextToInt(NextWord(rest, kDelimiters), hour) ||
      !TryTextToInt(NextWord(rest, kDelimiters), minute)) {
    return 0;
  }
  return EncodeIntTime(hour, minute);
}

int ConvertDate(int date) {
  int year, month, day;
  DecodeIntDate(date, year, month, day);
  if (IsHijriDate(date)) {
    HijriToGregorian(day, month, year);
  } else {
    GregorianToHijri(day, month, year);
  }
  // Computed wide: a meaningless input must give a meaningless number, not an overflow.
  return static_cast<int>(static_cast<long long>(year) * 10000 + month * 100 + day);
}

int IntDateDaysInMonth(int date) {
  int year, month, day;
  DecodeIntDate(date, year, month, day);
  if (!IsHijriDate(date)) return GregorianDaysInMonth(year, month);
  if (month < 1 || month > 12) return 0;
  return month % 2 == 1 || (month == 12 && IsHijriLeapYear(year)) ? 30 : 29;
}

// Both moves keep the documented result for a number that is no Gregorian date (IntToDate gives day 0, which
// DateToInt gives back as 0 or a date after 30 December 1899); real dates move by their parts.
int IntDateAddDays(int date, int days) {
  return InOwnCalendar(date, [days](int gregorian) {
    db::DateTime value = IntToDate(gregorian);
    value.days += days;
    return IntToDate(gregorian).days == 0 ? DateToInt(value) : PartsToInt(value);
  });
}

int IntDateAddMonths(int date, int months) {
  return InOwnCalendar(date, [months](int gregorian) {
    const db::DateTime value = IncMonth(IntToDate(gregorian), months);
    return IntToDate(gregorian).days == 0 ? DateToInt(value) : PartsToInt(value);
  });
}

int IntDateAddYears(int date, int years) {
  return IntDateAddMonths(date, years * 12);
}

}  // namespace lib
