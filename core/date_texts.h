// Dates and times as the screens and reports show them. Dates are yyyymmdd integers (a year from 1300 to 1499
// marks a Hijri date), times hhmm integers. The Hijri conversion is the library's (library/hijri_calendar.h):
// there is one arithmetic for the whole program. Names follow the current session's language and settings
// (UseHijri, TimeAM_PM); outside a session English and the Gregorian calendar.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/variant.h"

namespace core {

// In place, as the library converts (16-bit parts as the records keep them).
void GregorianToHijri(uint16_t& Day, uint16_t& Month, uint16_t& Year);
void HijriToGregorian(uint16_t& Day, uint16_t& Month, uint16_t& Year);

// A date-time value of the date (a Hijri date is converted first); 0 for a date that is none.
db::DateTime IntDateToDate(int Date);
// A Hijri date to Gregorian, any other to Hijri; 0 for a date that is none.
int SwapCalendarDate(int Date);
// The date in the other calendar when the session's UseHijri setting is on; else unchanged.
int ToSessionCalendar(int Date);
// A picked or typed day as the system keeps it: stored dates are Gregorian (ledgers, day lists and report
// conditions compare them), so a Hijri day becomes its Gregorian day; any other value is kept.
int StoredDate(int Date);
// Today (Gregorian, local time) as yyyymmdd.
int TodayInt();
void SplitIntDate(int Date, int& Year, int& Month, int& Day);
// Day, month and year separated by a blank, "-", ".", "/", ":" or "\"; a part that is no number counts 0;
// nothing is checked ("5-13" gives 1305).
int DateTextToInt(std::string_view Text);

// "dd/mm/yyyy".
std::string IntDateToStr(int Date);
// "yyyy-mm-dd" in Arabic sessions, "dd-mm-yyyy" in English ones.
std::string IntDateToDashText(int Date);
std::string IntDateToDashText2(int Date);
// "h:nn AM" / "h:nn PM" (Arabic "ص" / "م") when the session's TimeAM_PM setting is on, else "h:nn".
std::string IntTimeToStr(int Time);
// hh*10000 + mm*100 + ss; 0 for a value that is no date-time.
int TimeToIntHMS(db::DateTime Time);
int DateYear(db::DateTime Value);
int DateMonth(db::DateTime Value);
int DateDay(db::DateTime Value);

// Day name, day, month name, ", " and year ("Tue. 5 March, 2024"); the Hijri month names for a Hijri date,
// its weekday taken from its Gregorian date. "" for a month outside 1..12.
std::string IntDateToLongText(int Date);
std::string IntDateToLongTextEx(int Date, bool WithDayName);
// The date line of reports and lists. With UseHijri off: IntDateToLongText. With it on: the weekday of the
// date moved back by HijriAdjust days, then the date's own day, month name and year (Hijri month names for
// a Hijri date, Gregorian ones otherwise), and with WithTime the time of the moved value in parentheses.
std::string DayDateText(int Date, int HijriAdjust, bool WithTime);

}  // namespace core
