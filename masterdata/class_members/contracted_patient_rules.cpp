/*
 * Counts the words of a name, and works out an age from the difference between two day numbers.
 */
#include "masterdata/class_members/contracted_patient_rules.h"

#include <chrono>

#include "library/int_date.h"
#include "library/words.h"

namespace masterdata {

namespace {

// Days since the epoch of a Gregorian yyyymmdd date; false when it is no date.
bool DayNumber(int date, int64_t& days) {
  if (lib::IsHijriDate(date)) date = lib::ConvertDate(date);
  int year = 0, month = 0, day = 0;
  lib::DecodeIntDate(date, year, month, day);
  const std::chrono::year_month_day ymd{std::chrono::year(year),
                                        std::chrono::month(static_cast<unsigned>(month)),
                                        std::chrono::day(static_cast<unsigned>(day))};
  // Without ok(), 30 February 2023 would count as 2 March, because sys_days runs the extra days on
  // into the next month.
  if (date <= 0 || !ymd.ok()) return false;
  days = std::chrono::sys_days(ymd).time_since_epoch().count();
  return true;
}

}  // namespace

bool HasFirstAndLastName(std::string_view Name) {
  return lib::WordCount(Name, " ") >= 2;
}

int AgeInYears(int BirthDate, int Today) {
  int64_t born = 0, today = 0;
  if (!DayNumber(BirthDate, born) || !DayNumber(Today, today) || today < born) return 0;
  // 365 days give 0 and 366 give 1, so a first birthday reached after 365 days still counts as 0.
  return static_cast<int>(static_cast<double>(today - born) / 365.25);
}

}  // namespace masterdata
