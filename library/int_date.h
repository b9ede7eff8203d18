// Integer dates YYYYMMDD and times HHMM. A year from 1300 to 1499 marks a Hijri date, any other year a
// Gregorian one; 0 stands for no date. Date-time values (db::DateTime) are used only while converting and
// know only the Gregorian calendar: pass a Hijri date through ConvertDate first.
#pragma once

#include <string_view>

#include "platform/calendar/hijri_year.h"
#include "platform/db/variant.h"

namespace lib {

constexpr int EncodeIntDate(int year, int month, int day) {
  return year * 10000 + month * 100 + day;
}
constexpr void DecodeIntDate(int date, int& year, int& month, int& day) {
  year = date / 10000;
  month = date % 10000 / 100;
  day = date % 100;
}
constexpr int IntDateYear(int date) {
  return date / 10000;
}
constexpr int IntDateMonth(int date) {
  return date % 10000 / 100;
}
constexpr int IntDateDay(int date) {
  return date % 100;
}
constexpr void IntDateSetDay(int& date, int day) {
  date = date / 100 * 100 + day;
}
constexpr bool IsHijriDate(int date) {
  return calendar::IsHijriYear(IntDateYear(date));
}
// Year in 1900..2099 or 1300..1499, month 1..12, day 1..31 (not checked against the month).
bool IsValidIntDate(int date);

constexpr int EncodeIntTime(int hour, int minute) {
  return hour * 100 + minute;
}

// 0 for a value of 0 or below, or one that cannot be taken apart.
int DateToInt(db::DateTime value);
// Midnight of that Gregorian date; 0 when year, month and day do not form a valid Gregorian date.
db::DateTime IntToDate(int date);
// hour * 100 + minute of the value's time of day.
int TimeToInt(db::DateTime value);
// 0 when hour or minute is out of range.
db::DateTime IntToTime(int time);

// 'd/m/y' with any of the delimiters "-./:\"; pieces that are not whole numbers count as 0; unchecked
// ('5-13' gives 1305).
int StrToIntDate(std::string_view text);
// 'h:m' or 'h.m'; 0 unless both pieces are whole numbers; not range-checked ('25:99' gives 2599).
int StrToIntTime(std::string_view text);

// A Hijri date to its Gregorian date, any other date to its Hijri date.
int ConvertDate(int date);
// Days of the date's month in its own calendar.
int IntDateDaysInMonth(int date);
// Moves by days (earlier when negative); the result is in the calendar of the input.
int IntDateAddDays(int date, int days);
// Moves by Gregorian months; the day is lowered to the target month's last day when that is shorter. A Hijri
// date is converted, moved by Gregorian months and converted back.
int IntDateAddMonths(int date, int months);
int IntDateAddYears(int date, int years);

}  // namespace lib
