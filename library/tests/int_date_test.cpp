/*
 * Checks dates held as one integer, year * 10000 + month * 100 + day, where the year decides
 * between Hijri and Gregorian, and times held as hour * 100 + minute. Tables cover validity, month
 * lengths, moving a date, conversion to and from date-time values, typed text and the names of
 * days and months. Input that cannot be converted tends to give 0 instead of an exception, so many
 * rows expect 0.
 */
#include <gtest/gtest.h>

#include "library/date_names.h"
#include "library/int_date.h"

namespace {

using namespace lib;

// Years 1300 to 1499 read as Hijri and 1900 to 2099 as Gregorian; 15000101 and 18991231 fall in
// the gap between them and are no dates at all.
TEST(IntDate, DateTests) {
  struct Case {
    int date;
    bool hijri, valid;
  };
  const Case cases[] = {
      {14991230, true, true},   {15000101, false, false}, {12991230, false, false},  {13000101, true, true},
      {20190231, false, true},  // the day is only checked against 31
      {21000101, false, false}, {18991231, false, false}, {19000100, false, false},  {20191301, false, false},
      {20190132, false, false}, {0, false, false},        {-20190101, false, false},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(IsHijriDate(c.date), c.hijri) << c.date;
    EXPECT_EQ(IsValidIntDate(c.date), c.valid) << c.date;
  }
}

// Hijri months alternate between 30 and 29 days, and the twelfth has 30 in a leap year. February
// 1900 has 28 days because 1900 divides by 100 but not by 400; 2000 divides by both.
TEST(IntDate, DaysInMonth) {
  const std::pair<int, int> cases[] = {
      {14400101, 30}, {14400201, 29}, {14391201, 30}, {14401201, 29},  // 1439 leap, 1440 not
      {20200215, 29}, {20190215, 28}, {19000201, 28}, {20000201, 29}, {20190430, 30}, {20191231, 31},
  };
  for (auto [date, days] : cases) EXPECT_EQ(IntDateDaysInMonth(date), days) << date;
}

// Moves by months or years cut the day to the length of the target month: 31 January 2019 plus one
// month is 28 February. Going back 366 days from 1 March 2020 crosses 29 February and so lands on
// 1 March 2019.
TEST(IntDate, Moving) {
  struct Case {
    int (*move)(int, int);
    int date, by, expected;
  };
  const Case cases[] = {
      {IntDateAddDays, 20191231, 1, 20200101},
      {IntDateAddDays, 14400101, -1, 14391230},
      {IntDateAddDays, 20200228, 1, 20200229},
      {IntDateAddDays, 20200301, -366, 20190301},
      {IntDateAddDays, 13000101, 1, 13000102},  // its Gregorian side lies before 1900
      {IntDateAddMonths, 20190131, 1, 20190228},
      {IntDateAddMonths, 20200131, 1, 20200229},
      {IntDateAddMonths, 20190115, -1, 20181215},
      {IntDateAddMonths, 20190331, 13, 20200430},
      {IntDateAddYears, 20200229, 1, 20210228},
      {IntDateAddYears, 20190420, -2, 20170420},
      // A Hijri date moves by Gregorian months: 20 April 2019 + 1 month = 20 May 2019 = 16 Ramadan 1440.
      {IntDateAddMonths, 14400815, 1, 14400916},
  };
  for (const Case& c : cases) EXPECT_EQ(c.move(c.date, c.by), c.expected) << c.date << " by " << c.by;
}

TEST(IntDate, DateTimeValues) {
  EXPECT_EQ(DateToInt(db::DateTime{0}), 0);
  EXPECT_EQ(DateToInt(db::DateTime{-5}), 0);
  EXPECT_EQ(DateToInt(db::DateTime::FromParts(2019, 4, 20, 9, 30)), 20190420);
  EXPECT_EQ(IntToDate(0).days, 0);
  // 20190231 passes IsValidIntDate, yet there is no such day, so the conversion gives 0.
  EXPECT_EQ(IntToDate(20190231).days, 0);
  EXPECT_EQ(IntToDate(20190420), db::DateTime::FromParts(2019, 4, 20));
  EXPECT_EQ(IntToDate(14400815).days, db::DateTime::FromParts(1440, 8, 15).days);  // Gregorian only

  // Seconds are cut off, not rounded: 23:59:59 stays 2359.
  EXPECT_EQ(TimeToInt(db::DateTime::FromParts(2019, 4, 20, 23, 59, 59)), 2359);
  EXPECT_EQ(TimeToInt(db::DateTime::FromParts(2019, 4, 20, 9, 30)), 930);
  EXPECT_EQ(TimeToInt(IntToTime(930)), 930);
  // Minute 60, hour 24 and a negative number are no clock times. They give 0, which is also the
  // value of midnight.
  EXPECT_EQ(IntToTime(2460).days, 0);
  EXPECT_EQ(IntToTime(2400).days, 0);
  EXPECT_EQ(IntToTime(-5).days, 0);
}

// The parts are day, month, year, and nothing is checked for range. A part that is no number
// counts as 0, and so does a missing year: "5-13" is day 5 of month 13, hence 1305. A time needs
// its separator, so "9" gives 0 and not 900.
TEST(IntDate, FromText) {
  const std::pair<const char*, int> dates[] = {
      {"20/4/2019", 20190420},  {"1/9/1440", 14400901}, {"5-13", 1305}, {"20.04.2019", 20190420},
      {"20\\4:2019", 20190420}, {"x/4/2019", 20190400}, {"", 0},
  };
  for (auto [text, date] : dates) EXPECT_EQ(StrToIntDate(text), date) << text;
  const std::pair<const char*, int> times[] = {
      {"9:30", 930}, {"14.05", 1405}, {" 9 : 30 ", 930}, {"25:99", 2599}, {"9", 0}, {"9:x", 0}, {"", 0},
  };
  for (auto [text, time] : times) EXPECT_EQ(StrToIntTime(text), time) << text;
}

// The English names come first and the Arabic ones after them: month m is at m - 1 and again at m
// + 11, so April is at 3 and 15. The days start with Saturday, which puts the Arabic Friday at 13.
TEST(IntDate, NameTables) {
  EXPECT_EQ(DayNames[0], "Sat.");
  EXPECT_EQ(DayNames[13], "الجمعة");
  EXPECT_EQ(GregorianMonthNames[4 - 1], "April");
  EXPECT_EQ(GregorianMonthNames[4 + 11], "أبريل");
  EXPECT_EQ(HijriMonthNames[9 - 1], "Ramadan");
  EXPECT_EQ(HijriMonthNames[12 + 11], "ذوالحجة");
}

}  // namespace
