// The Hijri arithmetic checked day by day against ICU's tabular Islamic calendar ("islamic-tbla": the same
// 30-year cycle of leap years, counted from the astronomical epoch), both directions, with month lengths.
#include <gtest/gtest.h>

#include <unicode/calendar.h>
#include <unicode/locid.h>
#include <unicode/timezone.h>
#include <memory>

#include "library/hijri_calendar.h"
#include "library/int_date.h"

namespace {

constexpr double kMsPerDay = 86400000.0;
constexpr int kUnixEpochInDateTime = 25569;  // 1970-01-01 as days since 1899-12-30

class IcuCalendars {
 public:
  IcuCalendars() {
    UErrorCode status = U_ZERO_ERROR;
    hijri_.reset(icu::Calendar::createInstance(icu::TimeZone::createTimeZone("UTC"),
                                               icu::Locale("@calendar=islamic-tbla"), status));
    EXPECT_TRUE(U_SUCCESS(status)) << u_errorName(status);
    hijri_->setLenient(false);
  }

  // Gregorian integer date -> ICU's Hijri integer date.
  int ToHijri(int gregorian) {
    const double ms = (lib::IntToDate(gregorian).days - kUnixEpochInDateTime) * kMsPerDay;
    UErrorCode status = U_ZERO_ERROR;
    hijri_->setTime(ms, status);
    const int result =
        lib::EncodeIntDate(hijri_->get(UCAL_EXTENDED_YEAR, status), hijri_->get(UCAL_MONTH, status) + 1,
                           hijri_->get(UCAL_DATE, status));
    EXPECT_TRUE(U_SUCCESS(status));
    return result;
  }

  // Hijri integer date -> ICU's Gregorian integer date, and the length of that Hijri month.
  int ToGregorian(int hijri, int* monthLength = nullptr) {
    int year, month, day;
    lib::DecodeIntDate(hijri, year, month, day);
    UErrorCode status = U_ZERO_ERROR;
    hijri_->clear();
    hijri_->set(UCAL_EXTENDED_YEAR, year);
    hijri_->set(UCAL_MONTH, month - 1);
    hijri_->set(UCAL_DATE, day);
    const double ms = hijri_->getTime(status);
    if (monthLength) *monthLength = hijri_->getActualMaximum(UCAL_DATE, status);
    EXPECT_TRUE(U_SUCCESS(status)) << hijri << " " << u_errorName(status);
    // Not DateToInt: Hijri 1300..1317 lies before the date-time value's day 0.
    int y, m, d, h, mi, sec, msec;
    EXPECT_TRUE((db::DateTime{ms / kMsPerDay + kUnixEpochInDateTime}.ToParts(y, m, d, h, mi, sec, msec)));
    return lib::EncodeIntDate(y, m, d);
  }

 private:
  std::unique_ptr<icu::Calendar> hijri_;
};

// Reports the first few differences and the number of them, rather than thousands of lines.
class Mismatches {
 public:
  explicit Mismatches(const char* what) : what_(what) {}
  void Check(int input, int expected, int actual) {
    if (expected == actual) return;
    if (++count_ <= 5) ADD_FAILURE() << what_ << " " << input << ": ICU " << expected << ", ours " << actual;
  }
  ~Mismatches() { EXPECT_EQ(count_, 0) << what_ << ": days that differ"; }

 private:
  const char* what_;
  int count_ = 0;
};

TEST(HijriCalendar, EveryGregorianDayOf1900To2099MatchesIcuAndComesBack) {
  IcuCalendars icu;
  Mismatches toHijri("Gregorian to Hijri"), roundTrip("round trip"), convertBack("ConvertDate back");
  for (int date = 19000101; date <= 20991231; date = lib::IntDateAddDays(date, 1)) {
    const int hijri = lib::ConvertDate(date);
    toHijri.Check(date, icu.ToHijri(date), hijri);
    int day, month, year;
    lib::DecodeIntDate(hijri, year, month, day);
    lib::HijriToGregorian(day, month, year);
    roundTrip.Check(date, date, lib::EncodeIntDate(year, month, day));
    // From 27 November 2076 the Hijri year is 1500 or later, which no longer reads as a Hijri date.
    if (date <= 20761126) convertBack.Check(date, date, lib::ConvertDate(hijri));
  }
  EXPECT_EQ(lib::ConvertDate(20761126), 14991230);
  EXPECT_EQ(lib::ConvertDate(20761127), 15000101);
}

TEST(HijriCalendar, EveryHijriDayOf1300To1499MatchesIcuWithMonthLengths) {
  IcuCalendars icu;
  Mismatches toGregorian("Hijri to Gregorian"), lengths("month length"), roundTrip("round trip");
  int days = 0;
  for (int year = 1300; year <= 1499; ++year) {
    for (int month = 1; month <= 12; ++month) {
      const int first = lib::EncodeIntDate(year, month, 1);
      int icuLength = 0;
      icu.ToGregorian(first, &icuLength);
      const int length = lib::IntDateDaysInMonth(first);
      lengths.Check(first, icuLength, length);
      for (int day = 1; day <= length; ++day, ++days) {
        const int hijri = lib::EncodeIntDate(year, month, day);
        const int gregorian = lib::ConvertDate(hijri);
        toGregorian.Check(hijri, icu.ToGregorian(hijri), gregorian);
        roundTrip.Check(hijri, hijri, lib::ConvertDate(gregorian));
      }
    }
  }
  int leapYears = 0;
  for (int year = 1300; year <= 1499; ++year) leapYears += lib::IsHijriLeapYear(year);
  EXPECT_EQ(days, 200 * 354 + leapYears);
}

TEST(HijriCalendar, DaysInMonthByCountingConvertedDays) {
  // What the month length means: the days from the 1st whose converted-back month is still the same.
  for (int year = 1300; year <= 1499; ++year) {
    for (int month = 1; month <= 12; ++month) {
      const int first = lib::EncodeIntDate(year, month, 1);
      const int gregorian = lib::ConvertDate(first);
      int count = 0;
      while (count < 30 &&
             lib::IntDateMonth(lib::ConvertDate(lib::IntDateAddDays(gregorian, count))) == month) {
        ++count;
      }
      ASSERT_EQ(lib::IntDateDaysInMonth(first), count) << first;
    }
  }
}

TEST(HijriCalendar, KnownDatesAndLeapYears) {
  struct Case {
    int gregorian, hijri;
  };
  const Case cases[] = {
      {20180911, 14400101}, {20190420, 14400815}, {20000101, 14200925}, {20200229, 14410706},
      {20200301, 14410707}, {20180910, 14391230},  // 1439 is a leap year: Dul-Hija has 30 days
  };
  for (const Case& c : cases) {
    EXPECT_EQ(lib::ConvertDate(c.gregorian), c.hijri) << c.gregorian;
    EXPECT_EQ(lib::ConvertDate(c.hijri), c.gregorian) << c.hijri;
  }
  const int leapYearsOfACycle[] = {2, 5, 7, 10, 13, 16, 18, 21, 24, 26, 29};
  int leaps = 0;
  for (int y = 1; y <= 30; ++y) leaps += lib::IsHijriLeapYear(y);
  EXPECT_EQ(leaps, 11);
  for (int y : leapYearsOfACycle) EXPECT_TRUE(lib::IsHijriLeapYear(1410 + y)) << 1410 + y;
}

}  // namespace
