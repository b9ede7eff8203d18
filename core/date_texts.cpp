/*
 * Converts dates and times kept as integers to date-time values, to the other calendar and to
 * display text. The text functions split the number into parts and join them with Pad and
 * MonthName, while calendar changes go through the library's ConvertDate. Language and settings
 * are read from the current session when a text is made, so one number can read differently in two
 * sessions.
 */
#include "core/date_texts.h"

#include <array>
#include <cmath>
#include <ctime>

#include "core/calendar_form.h"
#include "core/uni_main_module.h"
#include "library/date_names.h"
#include "library/hijri_calendar.h"
#include "library/int_date.h"
#include "library/text_routines.h"
#include "library/words.h"

namespace core {
namespace {

// A negative value is shown as 0, since the cast to unsigned would turn it into a huge number.
std::string Pad(int value, int width) {
  return lib::IntToStrZero(static_cast<uint64_t>(value < 0 ? 0 : value), width);
}

bool SessionUseHijri() {
  const TUniMainModule* m = UniMainModule();
  return m && m->SetupData.UseHijri;
}

// Without a main module the setting counts as off, which gives 24-hour times.
bool SessionTimeAmPm() {
  const TUniMainModule* m = UniMainModule();
  return m && m->SetupData.TimeAM_PM;
}

// The month's name in the date's own calendar and the session's language; "" for a month outside 1..12.
std::string_view MonthName(int date) {
  const int month = lib::IntDateMonth(date);
  if (month < 1 || month > 12) return {};
  const auto& names = lib::IsHijriDate(date) ? lib::HijriMonthNames : lib::GregorianMonthNames;
  // The English names fill the first twelve places and the Arabic ones the next twelve: month 3 is
  // index 2 in English and 14 in Arabic.
  return names[static_cast<size_t>(month - 1 + (CurrentIsArabic() ? 12 : 0))];
}

// 1 = Saturday ... 7 = Friday of a date-time value (day 0, 30 December 1899, was a Saturday).
int WeekDayOf(db::DateTime value) {
  // Rounds down, not toward zero, so a time before day 0 belongs to the day it falls in. Adding 7
  // keeps the remainder from being negative: -0.25 gives day -1, remainder 6 and so 7, Friday. Day
  // 45356, 5 March 2024, leaves 3 and gives 4, Tuesday.
  const auto days = static_cast<long long>(std::floor(value.days));
  return static_cast<int>(((days % 7) + 7) % 7) + 1;
}

std::string LongText(int date, bool withDayName) {
  std::string_view month = MonthName(date);
  if (month.empty()) return {};
  std::string result;
  if (withDayName) {
    result = lib::DayNames[static_cast<size_t>(IntDateWeekDay(date) - 1 + (CurrentIsArabic() ? 7 : 0))];
  }
  return result + " " + std::to_string(lib::IntDateDay(date)) + " " + std::string(month) + ", " +
         std::to_string(lib::IntDateYear(date));
}

}  // namespace

void GregorianToHijri(uint16_t& Day, uint16_t& Month, uint16_t& Year) {
  // The library changes int variables in place, so the 16-bit parts pass through int copies.
  int d = Day, m = Month, y = Year;
  lib::GregorianToHijri(d, m, y);
  Day = static_cast<uint16_t>(d);
  Month = static_cast<uint16_t>(m);
  Year = static_cast<uint16_t>(y);
}

void HijriToGregorian(uint16_t& Day, uint16_t& Month, uint16_t& Year) {
  int d = Day, m = Month, y = Year;
  lib::HijriToGregorian(d, m, y);
  Day = static_cast<uint16_t>(d);
  Month = static_cast<uint16_t>(m);
  Year = static_cast<uint16_t>(y);
}

db::DateTime IntDateToDate(int Date) {
  if (!lib::IsValidIntDate(Date)) return {};
  return lib::IntToDate(lib::IsHijriDate(Date) ? lib::ConvertDate(Date) : Date);
}

int SwapCalendarDate(int Date) {
  if (!lib::IsValidIntDate(Date)) return 0;
  // A day count of 0 marks a Gregorian date that passed the first check but does not exist. Hijri
  // dates skip this test, as IntToDate is given Gregorian dates only.
  if (!lib::IsHijriDate(Date) && lib::IntToDate(Date).days == 0) return 0;  // 31 February and the like
  return lib::ConvertDate(Date);
}

int ToSessionCalendar(int Date) {
  // ConvertDate works in both directions, so a date that is already Hijri would come back
  // Gregorian here. Pass a Gregorian date.
  return SessionUseHijri() ? lib::ConvertDate(Date) : Date;
}

int StoredDate(int Date) {
  // A malformed Hijri value is kept as it is, for the caller's own date check to refuse.
  if (!lib::IsHijriDate(Date) || !lib::IsValidIntDate(Date)) return Date;
  // Only a valid Hijri date gets this far; a Gregorian one would be turned into Hijri. A result
  // passed in again is therefore left alone.
  return lib::ConvertDate(Date);
}

int TodayInt() {
  int date = 0, time = 0;
  GetNowDateTime(date, time);
  return date;
}

void SplitIntDate(int Date, int& Year, int& Month, int& Day) {
  lib::DecodeIntDate(Date, Year, Month, Day);
}

int DateTextToInt(std::string_view Text) {
  static constexpr std::string_view kSeparators = " -./:\\";
  std::string rest(Text);
  // Each call takes the next word off rest, so the three must stay separate statements in day,
  // month, year order. "5/3/2024" gives 5, 3 and 2024, hence 20240305.
  const int day = lib::TextToInt(lib::NextWord(rest, kSeparators));
  const int month = lib::TextToInt(lib::NextWord(rest, kSeparators));
  const int year = lib::TextToInt(lib::NextWord(rest, kSeparators));
  return lib::EncodeIntDate(year, month, day);
}

std::string IntDateToStr(int Date) {
  int y, m, d;
  lib::DecodeIntDate(Date, y, m, d);
  return Pad(d, 2) + "/" + Pad(m, 2) + "/" + Pad(y, 4);
}

std::string IntDateToDashText(int Date) {
  int y, m, d;
  lib::DecodeIntDate(Date, y, m, d);
  if (CurrentIsArabic()) return Pad(y, 4) + "-" + Pad(m, 2) + "-" + Pad(d, 2);
  return Pad(d, 2) + "-" + Pad(m, 2) + "-" + Pad(y, 4);
}

std::string IntDateToDashText2(int Date) {
  return IntDateToDashText(Date);
}

std::string IntTimeToStr(int Time) {
  const int hour = Time / 100, minute = Time % 100;
  if (!SessionTimeAmPm()) return std::to_string(hour) + ":" + Pad(minute, 2);
  const bool pm = hour >= 12;
  // Hours 0 and 12 both show as 12: 5 becomes "12:05 AM", 1200 "12:00 PM" and 1305 "1:05 PM".
  const int shown = hour % 12 == 0 ? 12 : hour % 12;
  const char* sign = CurrentIsArabic() ? (pm ? "م" : "ص") : (pm ? "PM" : "AM");
  return std::to_string(shown) + ":" + Pad(minute, 2) + " " + sign;
}

int TimeToIntHMS(db::DateTime Time) {
  int y, mo, d, h, mi, s, ms;
  // The parts have no starting values, so they may be read only after ToParts succeeds.
  if (!Time.ToParts(y, mo, d, h, mi, s, ms)) return 0;
  // 14:05:09 becomes 140509; DayDateText takes it apart again.
  return h * 10000 + mi * 100 + s;
}

int DateYear(db::DateTime Value) {
  int y = 0, mo, d, h, mi, s, ms;
  return Value.ToParts(y, mo, d, h, mi, s, ms) ? y : 0;
}

int DateMonth(db::DateTime Value) {
  int y, mo = 0, d, h, mi, s, ms;
  return Value.ToParts(y, mo, d, h, mi, s, ms) ? mo : 0;
}

int DateDay(db::DateTime Value) {
  int y, mo, d = 0, h, mi, s, ms;
  return Value.ToParts(y, mo, d, h, mi, s, ms) ? d : 0;
}

std::string IntDateToLongText(int Date) {
  return LongText(Date, true);
}

std::string IntDateToLongTextEx(int Date, bool WithDayName) {
  return LongText(Date, WithDayName);
}

std::string DayDateText(int Date, int HijriAdjust, bool WithTime) {
  // HijriAdjust and WithTime play no part on this path.
  if (!SessionUseHijri()) return IntDateToLongText(Date);
  // The report line's own short day names (no full stop, unlike the calendar's).
  static constexpr std::array<std::string_view, 14> kDayNames = {
      "Sat",   "Sun",   "Mon",     "Tue",      "Wed",      "Thu",    "Fri",
      "السبت", "الأحد", "الإثنين", "الثلاثاء", "الأربعاء", "الخميس", "الجمعة"};
  std::string_view month = MonthName(Date);
  if (month.empty()) return {};
  db::DateTime moved = IntDateToDate(Date);
  // Only the weekday and the time come from the moved value. With an adjustment of 1, 20240305
  // reads "Mon 5 March 2024" although the 5th was a Tuesday.
  moved.days -= HijriAdjust;
  const bool arabic = CurrentIsArabic();
  std::string result = std::string(kDayNames[static_cast<size_t>(WeekDayOf(moved) - 1 + (arabic ? 7 : 0))]) +
                       " " + std::to_string(lib::IntDateDay(Date)) + " " + std::string(month) + " " +
                       std::to_string(lib::IntDateYear(Date));
  if (WithTime) {
    const int hms = TimeToIntHMS(moved);
    result += " (" + Pad(hms / 10000, 2) + ":" + Pad(hms / 100 % 100, 2) + ":" + Pad(hms % 100, 2) + ")";
  }
  return result;
}

}  // namespace core
