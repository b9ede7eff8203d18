// The date and time routines: one table of cases answered by the C++ functions, by the SQLite functions and
// by the PostgreSQL functions in dbo.
#include "administration/sql_routines.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "library/int_date.h"
#include "tests/support/test_database.h"

namespace {

using namespace admin;

// The native answer is computed while the table is built, so a single row serves the C++ check and
// the checks on both engines.
struct Case {
  std::string call;      // house SQL, "dbo." prefixed as report queries write it
  std::string expected;  // text form of the answer
  std::string native;    // the C++ function's answer
};

std::vector<Case> Cases() {
  auto text = [](const std::string& call, const std::string& expected, const std::string& native) {
    return Case{call, expected, native};
  };
  // Numbers are turned into text, so that one comparison does for both kinds of routine.
  auto number = [](const std::string& call, int expected, int native) {
    return Case{call, std::to_string(expected), std::to_string(native)};
  };
  using namespace admin::sql;
  // Times are hour and minute digits, so 930 is 09:30, while the minute index counts from
  // midnight: 810 = 13 * 60 + 30 gives 01:30p. In both, 0 gives an empty text, not midnight. Date
  // format 0 puts the day first, 1 the year first, and 2 leaves the digits. Week days run from
  // Saturday = 1 to Friday = 7, and 0 marks a date that does not exist in the calendar asked for:
  // 1900 was no leap year, 2000 was.
  return {
      text("dbo.sp_IntToTimeStr(930, 1, 0)", "09:30a", sp_IntToTimeStr(930, 1, 0)),
      text("dbo.sp_IntToTimeStr(1345, 1, 1)", "01:45م", sp_IntToTimeStr(1345, 1, 1)),
      text("dbo.sp_IntToTimeStr(1200, 1, 0)", "12:00p", sp_IntToTimeStr(1200, 1, 0)),
      text("dbo.sp_IntToTimeStr(1159, 1, 1)", "11:59ص", sp_IntToTimeStr(1159, 1, 1)),
      text("dbo.sp_IntToTimeStr(5, 0, 0)", "00:05", sp_IntToTimeStr(5, 0, 0)),
      text("dbo.sp_IntToTimeStr(2359, 0, 1)", "23:59", sp_IntToTimeStr(2359, 0, 1)),
      text("dbo.sp_IntToTimeStr(0, 1, 0)", "", sp_IntToTimeStr(0, 1, 0)),
      text("dbo.sp_IntToTimeStr(-930, 0, 0)", "", sp_IntToTimeStr(-930, 0, 0)),
      text("dbo.sp_MinIndexToTimeStr(570, 0, 0)", "09:30", sp_MinIndexToTimeStr(570, 0, 0)),
      text("dbo.sp_MinIndexToTimeStr(810, 1, 0)", "01:30p", sp_MinIndexToTimeStr(810, 1, 0)),
      text("dbo.sp_MinIndexToTimeStr(0, 0, 0)", "", sp_MinIndexToTimeStr(0, 0, 0)),
      text("dbo.IntToDateStr(20190420, 0)", "20/04/2019", IntToDateStr(20190420, 0)),
      text("dbo.IntToDateStr(20190420, 1)", "2019/04/20", IntToDateStr(20190420, 1)),
      text("dbo.IntToDateStr(20190420, 2)", "20190420", IntToDateStr(20190420, 2)),
      text("dbo.IntToDateStr(14400815, 0)", "15/08/1440", IntToDateStr(14400815, 0)),
      text("dbo.IntToDateStr(0, 0)", "", IntToDateStr(0, 0)),
      text("dbo.IntToDateStr(1305, 0)", "", IntToDateStr(1305, 0)),
      text("dbo.IntToDateStr(20191320, 1)", "", IntToDateStr(20191320, 1)),
      number("dbo.DateDayNo(20190420, 0)", 1, DateDayNo(20190420, 0)),
      number("dbo.DateDayNo(20190421, 0)", 2, DateDayNo(20190421, 0)),
      number("dbo.DateDayNo(20190426, 0)", 7, DateDayNo(20190426, 0)),
      number("dbo.DateDayNo(20000229, 0)", 4, DateDayNo(20000229, 0)),
      number("dbo.DateDayNo(14400815, 1)", 1, DateDayNo(14400815, 1)),
      number("dbo.DateDayNo(14391230, 1)", 3, DateDayNo(14391230, 1)),  // 1439 is a leap year
      number("dbo.DateDayNo(14401230, 1)", 0, DateDayNo(14401230, 1)),  // 1440 is not
      number("dbo.DateDayNo(14400230, 1)", 0, DateDayNo(14400230, 1)),  // Safar has 29 days
      number("dbo.DateDayNo(20190231, 0)", 0, DateDayNo(20190231, 0)),
      number("dbo.DateDayNo(19000229, 0)", 0, DateDayNo(19000229, 0)),
      number("dbo.DateDayNo(20190420, 1)", 0, DateDayNo(20190420, 1)),  // not a Hijri year
      number("dbo.DateDayNo(0, 0)", 0, DateDayNo(0, 0)),
      number("dbo.DateDayNo(-20190420, 0)", 0, DateDayNo(-20190420, 0)),
      text("dbo.DateDayName(20190420, 0, 0)", "Saturday", DateDayName(20190420, 0, 0)),
      text("dbo.DateDayName(20190425, 0, 1)", "الخميس", DateDayName(20190425, 0, 1)),
      text("dbo.DateDayName(14400815, 1, 0)", "Saturday", DateDayName(14400815, 1, 0)),
      text("dbo.DateDayName(20190231, 0, 0)", "", DateDayName(20190231, 0, 0)),
      text("dbo.DayName(1, 0)", "Saturday", DayName(1, 0)),
      text("dbo.DayName(7, 1)", "الجمعة", DayName(7, 1)),
      text("dbo.DayName(8, 0)", "", DayName(8, 0)),
      text("dbo.DayName(0, 1)", "", DayName(0, 1)),
      text("dbo.DayName(1, 2)", "", DayName(1, 2)),
  };
}

// Needs no database, so a failure here points to the C++ functions and not to the way an engine
// calls them.
TEST(SqlRoutinesNative, AnswerTheTableOfCases) {
  for (const Case& c : Cases()) EXPECT_EQ(c.native, c.expected) << c.call;
}

class SqlRoutines : public testdb::BothEngines {
 protected:
  void SetUp() override {
    InstallSqliteRoutines();  // before the test database's connection is opened
    BothEngines::SetUp();
    // A skip in the base SetUp returns from that function only, and this one carries on. The check
    // keeps it from using a connection that was not set up.
    if (!IsSkipped()) InstallRoutines(conn());
  }
};

// Runs the same table through SQL. AsText() makes numeric answers comparable with the expected
// text.
TEST_P(SqlRoutines, AnswerTheTableOfCases) {
  for (const Case& c : Cases()) {
    const auto r = conn().Query("SELECT " + c.call);
    ASSERT_EQ(r.rows.size(), 1u) << c.call;
    EXPECT_EQ(r.rows[0][0].AsText(), c.expected) << c.call;
  }
}

// The NULL stands in the first argument twice and in the second once, so a missing option also
// gives NULL and not some default.
TEST_P(SqlRoutines, NullGivesNull) {
  const auto r =
      conn().Query("SELECT dbo.DayName(NULL, 0), dbo.IntToDateStr(NULL, 0), dbo.DateDayNo(20190420, NULL)");
  for (const auto& v : r.rows.at(0)) EXPECT_TRUE(v.IsNull());
}

TEST_P(SqlRoutines, WeekDaysOfThreeYearsInBothCalendarsAgreeWithTheLibrary) {
  // Every day of 2018 to 2020 and its Hijri twin: the engine's week day, the C++ one, and the week day of
  // the Gregorian date stepping through the week.
  std::vector<int> dates;
  // The dates are stepped by the library because the integers are not consecutive: after 20180131
  // comes 20180201. Each turn adds a pair, so even positions hold the Gregorian date and odd ones
  // its Hijri twin. The three years make 1096 days and 2192 entries.
  for (int date = 20180101; date <= 20201231; date = lib::IntDateAddDays(date, 1)) {
    dates.push_back(date);
    dates.push_back(lib::ConvertDate(date));
  }
  conn().Execute("CREATE TABLE day_list (d INTEGER)");
  // One transaction round the inserts spares a commit for each of the rows.
  db::Transaction tx(conn());
  for (int d : dates) conn().Execute("INSERT INTO day_list (d) VALUES (" + std::to_string(d) + ")");
  tx.Commit();
  // Hijri dates of these years begin with 14 and Gregorian ones with 20, so 15000000 separates
  // them and sets the calendar argument. The rows come back sorted by number, not in the order of
  // the vector, which is why each is checked through its own d.
  const auto r = conn().Query(
      "SELECT d, dbo.DateDayNo(d, CASE WHEN d < 15000000 THEN 1 ELSE 0 END) FROM day_list ORDER BY d");
  ASSERT_EQ(r.rows.size(), dates.size());
  for (const auto& row : r.rows) {
    const int d = static_cast<int>(row[0].AsInt());
    // Compares the engine with the C++ function. The loop after this one checks the C++ function
    // against plain counting, so the two together tie the engine to the calendar.
    EXPECT_EQ(row[1].AsInt(), sql::DateDayNo(d, lib::IsHijriDate(d) ? 1 : 0)) << d;
  }
  // 1 January 2018 was a Monday; each later day moves one step, both calendars naming the same day.
  for (size_t i = 0; i < dates.size(); i += 2) {
    // i / 2 is the number of days since 1 January 2018. Day 0 gives (0 + 2) % 7 + 1 = 3, Monday
    // when Saturday is 1, and day 5 gives 7 % 7 + 1 = 1, the first Saturday.
    const int expected = static_cast<int>((i / 2 + 2) % 7) + 1;
    EXPECT_EQ(sql::DateDayNo(dates[i], 0), expected) << dates[i];
    EXPECT_EQ(sql::DateDayNo(dates[i + 1], 1), expected) << dates[i + 1];
  }
}

TEST_P(SqlRoutines, InstallingAgainChangesNothing) {
  // SetUp has already installed the routines once, so this is the second time on the same
  // connection.
  EXPECT_NO_THROW(InstallRoutines(conn()));
  EXPECT_EQ(conn().Query("SELECT dbo.DayName(2, 0)").rows.at(0).at(0).AsText(), "Sunday");
}

// The parameterised tests above run only through this line, once for each engine.
SORVALDI_INSTANTIATE_BOTH_ENGINES(SqlRoutines);

}  // namespace
