#include "core/calendar_form.h"

#include <gtest/gtest.h>

#include "core/kit/day_moves.h"
#include "core/uni_main_module.h"
#include "library/int_date.h"
#include "platform/web/edit.h"
#include "platform/web/radio_group.h"
#include "platform/web/speed_button.h"
#include "platform/web/test_driver.h"
#include "tests/support/app_folder.h"

namespace core {
namespace {

// The first day of a 29-day Hijri month of 1445 whose previous month has 30 days, minus one (yyyymm00).
int ShortHijriMonthAfterLongOne() {
  for (int m = 2; m <= 12; ++m) {
    if (lib::IntDateDaysInMonth(14450001 + m * 100) == 29 &&
        lib::IntDateDaysInMonth(14450001 + (m - 1) * 100) == 30)
      return 14450000 + m * 100;
  }
  ADD_FAILURE() << "no such month in 1445";
  return 14450200;
}

TEST(CalendarArithmetic, WeekDaysAndMonthSteps) {
  struct WeekDay {
    int date;
    int day;  // 1 = Saturday
  } weekDays[] = {{20240301, 7}, {20240302, 1}, {20240101, 3}, {19000101, 3}, {20241231, 4}};
  for (const auto& w : weekDays) EXPECT_EQ(IntDateWeekDay(w.date), w.day) << w.date;
  // A Hijri date's weekday is that of its Gregorian day.
  EXPECT_EQ(IntDateWeekDay(lib::ConvertDate(20240301)), 7);

  struct Step {
    int date, months, result;
  } steps[] = {
      {20240131, 1, 20240229},  // the end of February
      {20241215, 1, 20250115}, {20240315, -3, 20231215},
      {14450115, 1, 14450215},  // Hijri dates move by Hijri months
      {14451215, 1, 14460115}, {14450115, -1, 14441215},
  };
  for (const auto& s : steps) EXPECT_EQ(CalendarAddMonths(s.date, s.months), s.result) << s.date;
  // The day is lowered to the target Hijri month's last day.
  int shortMonth = ShortHijriMonthAfterLongOne();
  EXPECT_EQ(CalendarAddMonths(CalendarAddMonths(shortMonth + 1, -1) + 29, 1), shortMonth + 29);
  EXPECT_EQ(CalendarAddYears(14450510, 1), 14460510);
  EXPECT_EQ(CalendarAddYears(20240229, 1), 20250228);
}

class CalendarDialog : public testing::Test {
 protected:
  void SetUp() override { d.startSession(); }
  // Opens the calendar; the callback keeps what it was given.
  TTUniFormCalendar& Open(bool hijri) {
    d.run([&] {
      ShowCalendar(
          [this](TTUniFormCalendar& f, int r) {
            result = r;
            picked = f.Date;
          },
          hijri);
    });
    return *d.session().find<TTUniFormCalendar>();
  }
  // The day captions of the grid, row by row ("" for an empty cell).
  std::vector<std::string> Grid(TTUniFormCalendar& f) {
    std::vector<std::string> out;
    for (int r = 1; r <= 6; ++r)
      for (int c = 1; c <= 7; ++c) out.push_back(f.DayButton(r, c)->Caption().en);
    return out;
  }

  coretest::AppFolder app;
  web::TestDriver d{app.config()};
  int result = -1;
  int picked = -1;
};

TEST_F(CalendarDialog, OpensOnTodayAndPicksADay) {
  int today = 0, time = 0;
  GetNowDateTime(today, time);
  auto& f = Open(false);
  EXPECT_EQ(f.Date, today);
  EXPECT_EQ(d.text("edtYear"), std::to_string(today / 10000));
  EXPECT_EQ(d.prop("G", "index").asInt(), 0);
  ASSERT_TRUE(d.type("edtYear", "2024"));
  ASSERT_TRUE(d.type("edtMonth", "03"));
  ASSERT_TRUE(d.type("edtYear", "2024"));  // the year edit composes the date
  EXPECT_EQ(f.Month, 3);
  // March 2024 begins on a Friday: day 1 in column 7 of row 1, and 31 days need the sixth row.
  auto grid = Grid(f);
  EXPECT_EQ(grid[6], "1");
  EXPECT_EQ(grid[5], "");
  EXPECT_EQ(grid[7 * 5 + 1], "31");
  EXPECT_FALSE(f.DayButton(1, 1)->Enabled());
  ASSERT_TRUE(d.click("W33"));  // row 3, Monday
  EXPECT_EQ(f.Date, 20240311);
  EXPECT_EQ(d.caption("ToolBar"), "11-03-2024");
  ASSERT_TRUE(d.click("btnOk"));
  EXPECT_EQ(result, web::mrOk);
  EXPECT_EQ(picked, 20240311);
  EXPECT_EQ(d.session().find<TTUniFormCalendar>(), nullptr);  // released: the next opening starts afresh
}

TEST_F(CalendarDialog, HijriNextMonthAndConversionBack) {
  int today = 0, time = 0;
  GetNowDateTime(today, time);
  auto& f = Open(true);
  EXPECT_EQ(f.Date, lib::ConvertDate(today));
  EXPECT_TRUE(lib::IsHijriDate(f.Date));
  d.run([&] {
    f.Date = 14450115;
    f.Initialize();
  });
  ASSERT_TRUE(d.click("UniButton2"));
  EXPECT_EQ(f.Date, 14450215);  // one Hijri month, not one Gregorian month
  ASSERT_TRUE(d.click("UniButton4"));
  EXPECT_EQ(f.Date, 14460215);
  ASSERT_TRUE(d.choose("G", 0));
  EXPECT_FALSE(f.IsHijri);
  EXPECT_EQ(f.Date, lib::ConvertDate(14460215));
  ASSERT_TRUE(d.choose("G", 1));
  EXPECT_EQ(f.Date, 14460215);
  ASSERT_TRUE(d.click("btnCancel"));
  EXPECT_EQ(result, web::mrCancel);
}

// The day screens' Prior and Next: whole days through the calendar, the result kept Gregorian as the rows
// carry it, or in the session's calendar for a screen that keeps its day so.
TEST_F(CalendarDialog, DayMovesKeepTheDayInItsCalendar) {
  const int hijriEnd = lib::ConvertDate(20260318);  // the last day of a Hijri month
  const int hijriNext = lib::ConvertDate(20260319);
  ASSERT_EQ(hijriNext % 100, 1) << hijriNext;
  struct Move {
    int day, days;
    DayCalendar calendar;
    bool hijriSession;
    int result;
  } moves[] = {
      {20260301, -1, DayCalendar::Stored, false, 20260228},
      {20261231, 1, DayCalendar::Stored, false, 20270101},
      {hijriEnd, 1, DayCalendar::Stored, true, 20260319},  // a Hijri day read back to its date
      {hijriEnd, 1, DayCalendar::Session, true, hijriNext},
      {hijriNext, -1, DayCalendar::Session, true, hijriEnd},
      {20260318, 1, DayCalendar::Session, true, hijriNext},
      {20260318, 1, DayCalendar::Session, false, 20260319},
      {20260230, 1, DayCalendar::Stored, false, 20260230},  // no date: it stays
  };
  for (const Move& m : moves) {
    d.run([&] {
      UniMainModule()->SetupData.UseHijri = m.hijriSession;
      EXPECT_EQ(MovedDay(m.day, m.days, m.calendar), m.result) << m.day << " " << m.days;
    });
  }
}

TEST_F(CalendarDialog, EditsRepairOutOfRangeParts) {
  auto& f = Open(false);
  int year = f.Year;
  ASSERT_TRUE(d.type("edtYear", "2050"));
  EXPECT_EQ(d.text("edtYear"), std::to_string(year));  // the previous year comes back
  ASSERT_TRUE(d.type("edtDay", "45"));
  EXPECT_EQ(d.text("edtDay"), "1");
  ASSERT_TRUE(d.type("edtMonth", "13"));
  EXPECT_EQ(d.text("edtMonth"), std::to_string(f.Month));
}

TEST_F(CalendarDialog, ADayBeyondTheMonthIsRefused) {
  auto& f = Open(false);
  d.run([&] {
    f.Date = 20230210;
    f.Initialize();
  });
  ASSERT_TRUE(d.type("edtDay", "30"));
  ASSERT_TRUE(d.click("btnOk"));
  ASSERT_EQ(d.boxes().size(), 1u);
  EXPECT_EQ(d.boxes()[0].kind, "error");
  EXPECT_EQ(result, -1);  // still open
  d.answer(web::mrOk);
  ASSERT_TRUE(d.type("edtDay", "28"));
  ASSERT_TRUE(d.click("btnOk"));
  EXPECT_EQ(picked, 20230228);

  // Hijri: the 30th of a 29-day month.
  int shortMonth = ShortHijriMonthAfterLongOne();
  Open(true);
  auto& h = *d.session().find<TTUniFormCalendar>();
  d.run([&] {
    h.Date = shortMonth + 1;
    h.Initialize();
  });
  ASSERT_TRUE(d.type("edtDay", "30"));
  ASSERT_TRUE(d.click("btnOk"));
  EXPECT_EQ(d.boxes().size(), 1u);
}

}  // namespace
}  // namespace core
