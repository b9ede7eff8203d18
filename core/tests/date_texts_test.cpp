// Date and time texts, the calendar swap and the per-session date formats.
#include <gtest/gtest.h>

#include "core/app_format_settings.h"
#include "core/date_texts.h"
#include "core/uni_main_module.h"
#include "library/hijri_calendar.h"
#include "library/int_date.h"
#include "platform/web/test_driver.h"
#include "tests/support/app_folder.h"

namespace core {
namespace {

// The date functions take language and calendar from the current main module, which the scope sets
// for the test. The members depend on each other in this order, and the scope ends before its
// module is destroyed.
class DateTexts : public testing::Test {
 protected:
  coretest::AppFolder app;
  TUniMainModule module{app.path(), "127.0.0.1"};
  MainModuleScope scope{&module};
};

TEST_F(DateTexts, CalendarSwapGoesBackAndForthAndRefusesNonDates) {
  // The dates include a leap day and a year's last day, where a conversion that is off by one
  // would fail to come back to the same date.
  for (int date : {20240305, 20000101, 19991231, 20240229, 20351120}) {
    const int hijri = SwapCalendarDate(date);
    EXPECT_TRUE(lib::IsHijriDate(hijri)) << date;
    EXPECT_EQ(SwapCalendarDate(hijri), date) << date;
  }
  EXPECT_EQ(SwapCalendarDate(0), 0);
  // 31 February and month 13 have the right number of digits but are no dates, so they give 0, the
  // same value that stands for no date.
  EXPECT_EQ(SwapCalendarDate(20240231), 0);
  EXPECT_EQ(SwapCalendarDate(20241301), 0);
  EXPECT_EQ(IntDateToDate(0).days, 0);
  EXPECT_EQ(IntDateToDate(SwapCalendarDate(20240305)), lib::IntToDate(20240305));

  // The core's conversion is the library's.
  uint16_t d = 5, m = 3, y = 2024;
  // The parts are converted in place, so the second call below starts from the Hijri result and
  // must restore 5, 3, 2024.
  GregorianToHijri(d, m, y);
  int ld = 5, lm = 3, ly = 2024;
  lib::GregorianToHijri(ld, lm, ly);
  EXPECT_EQ((std::tuple<int, int, int>(d, m, y)), (std::tuple(ld, lm, ly)));
  HijriToGregorian(d, m, y);
  EXPECT_EQ((std::tuple<int, int, int>(d, m, y)), (std::tuple(5, 3, 2024)));
}

TEST_F(DateTexts, NumericTextsFollowTheSessionLanguage) {
  EXPECT_EQ(IntDateToStr(20240305), "05/03/2024");
  EXPECT_EQ(IntDateToDashText(20240305), "05-03-2024");
  module.IsArabic = true;
  EXPECT_EQ(IntDateToDashText(20240305), "2024-03-05");
  EXPECT_EQ(IntDateToDashText2(20240305), "2024-03-05");

  struct Case {
    const char* text;
    int date;
  };
  // The text is only split and put together as year * 10000 + month * 100 + day, without a check
  // that the date exists. An unreadable day counts as 0, giving 20240300, and 5-13 without a year
  // gives 13 * 100 + 5 = 1305.
  for (const Case& c : {Case{"5/3/2024", 20240305}, Case{"5 3 2024", 20240305}, Case{"05-03-2024", 20240305},
                        Case{"5.3.2024", 20240305}, Case{"5:3:2024", 20240305}, Case{"5\\3\\2024", 20240305},
                        Case{"x/3/2024", 20240300}, Case{"5-13", 1305}}) {
    EXPECT_EQ(DateTextToInt(c.text), c.date) << c.text;
  }
  int y = 0, m = 0, d = 0;
  SplitIntDate(14450824, y, m, d);
  EXPECT_EQ((std::tuple(y, m, d)), (std::tuple(1445, 8, 24)));
}

TEST_F(DateTexts, TimesFollowTheAmPmSetting) {
  EXPECT_EQ(IntTimeToStr(1305), "13:05");
  EXPECT_EQ(IntTimeToStr(905), "9:05");
  module.SetupData.TimeAM_PM = true;
  EXPECT_EQ(IntTimeToStr(1305), "1:05 PM");
  // Times are hour * 100 + minute, so 5 is five minutes past midnight, and hour 0 is written as 12
  // AM.
  EXPECT_EQ(IntTimeToStr(5), "12:05 AM");
  EXPECT_EQ(IntTimeToStr(1200), "12:00 PM");
  module.IsArabic = true;
  EXPECT_EQ(IntTimeToStr(1305), "1:05 م");
  // With seconds the number is 13 * 10000 + 7 * 100 + 9 = 130709. It does not depend on the AM/PM
  // setting or the language, both of which are switched on here.
  EXPECT_EQ(TimeToIntHMS(db::DateTime::FromParts(2024, 3, 5, 13, 7, 9)), 130709);
  EXPECT_EQ(DateYear(lib::IntToDate(20240305)), 2024);
  EXPECT_EQ(DateMonth(lib::IntToDate(20240305)), 3);
  EXPECT_EQ(DateDay(lib::IntToDate(20240305)), 5);
}

TEST_F(DateTexts, LongTextsNameTheDayAndTheMonthInItsOwnCalendar) {
  EXPECT_EQ(IntDateToLongText(20240305), "Tue. 5 March, 2024");
  // Leaving out the weekday keeps the space that follows it, so the text begins with a blank.
  EXPECT_EQ(IntDateToLongTextEx(20240305, false), " 5 March, 2024");
  // A Hijri date takes the Hijri month name and the weekday of its Gregorian day.
  const int hijri = SwapCalendarDate(20240305);
  EXPECT_EQ(IntDateToLongText(hijri), "Tue. " + std::to_string(hijri % 100) + " Sha'ban, 1445");
  // Day 0 is no date, so the long text is empty and not a month without a day.
  EXPECT_EQ(IntDateToLongText(20241300), "");
  module.IsArabic = true;
  EXPECT_EQ(IntDateToLongText(20240305), "الثلاثاء 5 مارس, 2024");

  // The report line equals the long text until the session uses Hijri dates.
  module.IsArabic = false;
  EXPECT_EQ(DayDateText(20240305, 1, false), IntDateToLongText(20240305));
  module.SetupData.UseHijri = true;
  EXPECT_EQ(DayDateText(20240305, 0, false), "Tue 5 March 2024");
  EXPECT_EQ(DayDateText(20240305, 1, true), "Mon 5 March 2024 (00:00:00)");
  EXPECT_EQ(DayDateText(hijri, 0, false), "Tue " + std::to_string(hijri % 100) + " Sha'ban 1445");
  // The date is swapped only while the session uses Hijri dates; with the setting off again it
  // passes through unchanged.
  EXPECT_EQ(ToSessionCalendar(20240305), hijri);
  module.SetupData.UseHijri = false;
  EXPECT_EQ(ToSessionCalendar(20240305), 20240305);
}

TEST(DateFormats, EachSessionKeepsItsOwnFormats) {
  coretest::AppFolder app;
  web::TestDriver first{app.config()};
  first.startSession();
  // Built from the first driver, so that two sessions exist side by side in one application.
  web::TestDriver second{first};
  second.startSession();
  first.run([] {
    UniMainModule()->SetupData.DateSeparator = "-";
    UniMainModule()->SetupData.DateFormat = "yyyy-mm-dd";
    ApplyDateTimeFormats();
  });
  second.run([] {
    UniMainModule()->SetupData.DateSeparator = ".";
    UniMainModule()->SetupData.DateFormat = "dd.mm.yyyy";
    ApplyDateTimeFormats();
  });
  // Both sessions have set their formats before either is read. If the settings were shared, the
  // first would now show the second's dots.
  TAppFormatSettings a, b;
  first.run([&] { a = AppFormatSettings(); });
  second.run([&] { b = AppFormatSettings(); });
  EXPECT_EQ(a.DateSeparator, '-');
  EXPECT_EQ(a.ShortDateFormat, "yyyy-mm-dd");
  EXPECT_EQ(b.DateSeparator, '.');
  EXPECT_EQ(b.ShortDateFormat, "dd.mm.yyyy");
  EXPECT_EQ(a.ShortTimeFormat, "HH:mm");
  // The web session's own format follows the pattern as well: yyyy-mm-dd puts the year first,
  // dd.mm.yyyy does not.
  EXPECT_TRUE(first.session().dateFormat().yearFirst);
  EXPECT_FALSE(second.session().dateFormat().yearFirst);
  EXPECT_EQ(second.session().dateFormat().separator, '.');
}

}  // namespace
}  // namespace core
