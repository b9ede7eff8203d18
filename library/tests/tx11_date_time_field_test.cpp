// The integer date and time fields: text forms, parsing, and what typing a bad value does.
#include <gtest/gtest.h>

#include <string>

#include "library/bidi_mode.h"
#include "library/tests/recording_sink.h"
#include "library/tx11_date_field.h"
#include "library/tx11_time_field.h"

namespace lib {
namespace {

// Restores the program-wide direction a test changes.
class DirectionGuard {
 public:
  // saved_ is initialised before the body runs, so it holds the direction from before the change.
  // The destructor puts it back even when an assertion leaves the test early, so later tests still
  // get their left-to-right messages.
  explicit DirectionGuard(BiDiMode mode) : saved_(ProgramBiDiMode()) { SetProgramBiDiMode(mode); }
  ~DirectionGuard() { SetProgramBiDiMode(saved_); }

 private:
  BiDiMode saved_;
};

struct DateCase {
  const char* text;
  // A date is kept as year * 10000 + month * 100 + day, so 20/4/2019 becomes 20190420.
  int stored;         // 0: an error is expected
  const char* error;  // the error's text ("" for a conversion error of a piece)
};

TEST(Tx11DateField, ParsesTypedDates) {
  // The year picks the rules: 31 January 1440 gets the Hijri message, while 31 April 2019 gets the
  // general one. The years 1500 and 2100 are accepted; 1299 and 2101 are refused. The error
  // pointer is read for the rows with stored 0, so those rows must not leave it null.
  const DateCase cases[] = {
      {"20/4/2019", 20190420, nullptr},        {"20-4-1440", 14400420, nullptr},
      {"5.4.2019", 20190405, nullptr},         {"29\\2\\2020", 20200229, nullptr},
      {"30/2/1440", 14400230, nullptr},  // Hijri day 30 is accepted in any month
      {"1/1/1500", 15000101, nullptr},         {"1/1/2100", 21000101, nullptr},
      {"31.4.2019", 0, "Invalid date value."}, {"29/2/2019", 0, "Invalid date value."},
      {"31/1/1440", 0, "Invalid Hijri date."}, {"1/1/2101", 0, "Invalid date value."},
      {"1/1/1299", 0, "Invalid date value."},  {"0/1/2019", 0, "Invalid date value."},
      {"1/13/2019", 0, "Invalid date value."}, {"20/4", 0, "Invalid date value."},
      {"1/2/3/4", 0, "Invalid date value."},   {"a/4/2019", 0, ""},
  };
  for (const auto& c : cases) {
    Tx11DateField f("Reg_date");
    // No case produces this date, so a refused text that still wrote or cleared the field would
    // show in the last check of the loop.
    f.SetAsInteger(19991231);
    if (c.stored != 0) {
      f.SetAsString(c.text);
      EXPECT_EQ(f.AsInteger(), c.stored) << c.text;
    } else {
      try {
        f.SetAsString(c.text);
        ADD_FAILURE() << c.text << " was accepted";
      } catch (const db::Error& e) {
        if (*c.error) {
          EXPECT_STREQ(e.what(), c.error) << c.text;
        }
      }
      EXPECT_EQ(f.AsInteger(), 19991231) << c.text << ": the field keeps its value";
    }
  }
}

TEST(Tx11DateField, ShowsDatesAsDayMonthYear) {
  Tx11DateField f("D");
  EXPECT_TRUE(f.IsNull());
  EXPECT_EQ(f.GetText(), "");
  EXPECT_EQ(f.AsInteger(), 0);
  EXPECT_TRUE(f.AsVariant().IsNull());
  f.SetAsInteger(20190405);
  EXPECT_EQ(f.AsString(), "5-4-2019");
  f.SetAsInteger(14400815);
  EXPECT_EQ(f.GetText(), "15-8-1440");
  // Setting an integer does not apply the year limits of parsing. 990101 splits into year 99,
  // month 1 and day 1; the year is padded to four digits, the day and month are not padded.
  f.SetAsInteger(990101);
  EXPECT_EQ(f.AsString(), "1-1-0099");
  f.SetAsVariant(db::Variant("20200102"));
  EXPECT_EQ(f.AsVariant(), db::Variant(20200102));
  // The time of day is dropped: 10:30 does not come back from AsDateTime.
  f.SetAsDateTime(db::DateTime::FromParts(2021, 3, 4, 10, 30));
  EXPECT_EQ(f.AsInteger(), 20210304);
  EXPECT_EQ(f.AsDateTime(), db::DateTime::FromParts(2021, 3, 4));
  EXPECT_TRUE(f.IsValidChar(U'/'));
  EXPECT_FALSE(f.IsValidChar(U'a'));
}

TEST(Tx11DateField, TypingAnEmptyDateShowsAMessageAndClearsIt) {
  test::RecordingSink sink;
  Tx11DateField f("D");
  f.SetAsInteger(20190405);
  f.SetText("");
  EXPECT_TRUE(f.IsNull());
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(sink.boxes[0].text, "Incorrect number.");
  f.SetAsString("");
  EXPECT_TRUE(f.IsNull()) << "SetAsString of an empty text stores null without a message";
  EXPECT_EQ(sink.boxes.size(), 1u);
  // SetText shows a message for an empty text but lets the error of an impossible date through to
  // the caller.
  EXPECT_THROW(f.SetText("31/4/2019"), db::Error);
}

TEST(Tx11DateField, ArabicErrorsInARightToLeftProgram) {
  DirectionGuard rtl(BiDiMode::RightToLeft);
  test::RecordingSink sink;
  Tx11DateField f("D");
  try {
    f.SetAsString("31/4/2019");
    ADD_FAILURE();
  } catch (const db::Error& e) {
    EXPECT_STREQ(e.what(), "قيمة التاريخ غير صحيحة.");
  }
  try {
    f.SetAsString("31/1/1440");
    ADD_FAILURE();
  } catch (const db::Error& e) {
    EXPECT_STREQ(e.what(), "قيمة التاريخ الهجري غير صحيحة.");
  }
  f.SetText("");
  EXPECT_EQ(sink.boxes.at(0).text, "الرقم غير صحيح.");
}

struct TimeTextCase {
  // Hour * 100 + minute, so 1405 is 14:05 and 5 is five minutes past midnight.
  int value;
  bool format24;
  const char* text;
};

TEST(Tx11TimeField, ShowsTimesOnBothClocks) {
  // On the 12-hour clock hour 0 shows as 12 am and hour 12 stays 12 pm; from 13 on, 12 is taken
  // off, so 1345 becomes 01:45 pm.
  const TimeTextCase cases[] = {
      {930, true, "09:30"},      {1405, true, "14:05"},     {0, true, "00:00"},
      {0, false, "12:00 am"},    {5, false, "12:05 am"},    {1200, false, "12:00 pm"},
      {1230, false, "12:30 pm"}, {1345, false, "01:45 pm"}, {1159, false, "11:59 am"},
  };
  for (const auto& c : cases) {
    Tx11TimeField f("T");
    f.Format24 = c.format24;
    f.SetAsInteger(c.value);
    EXPECT_EQ(f.GetText(), c.text) << c.value;
  }
  Tx11TimeField f("T");
  EXPECT_EQ(f.GetText(), "");
  EXPECT_EQ(f.AsInteger(), 0);
  // The field was made before the direction changed, so the Arabic mark shows that the direction
  // is looked up when the text is made.
  DirectionGuard rtl(BiDiMode::RightToLeft);
  f.Format24 = false;
  f.SetAsInteger(1345);
  EXPECT_EQ(f.GetText(), "01:45 م");
}

struct TimeParseCase {
  const char* text;
  bool format24;
  // Zero can't mark an error here as it does for dates, because 0 is midnight.
  int stored;  // -1: an error is expected
};

TEST(Tx11TimeField, ParsesTypedTimes) {
  // With the 12-hour clock 12:05 AM gives 5 and 1:45 pm gives 1345. An hour above 12 is accepted
  // without a mark (13:15) but refused with one.
  const TimeParseCase cases[] = {
      {"9:30", true, 930},      {"14.05", true, 1405},  {"0:0", true, 0},          {"23:59", true, 2359},
      {"25:00", true, -1},      {"10:60", true, -1},    {"ab:10", true, -1},       {"9", true, -1},
      {"1:45 pm", false, 1345}, {"12:05 AM", false, 5}, {"12.30 pm", false, 1230}, {"13:15", false, 1315},
      {"13:15 pm", false, -1},  {"noon", false, -1},
  };
  for (const auto& c : cases) {
    Tx11TimeField f("T");
    f.Format24 = c.format24;
    f.SetAsInteger(800);
    if (c.stored >= 0) {
      f.SetAsString(c.text);
      EXPECT_EQ(f.AsInteger(), c.stored) << c.text;
    } else {
      EXPECT_THROW(f.SetAsString(c.text), db::Error) << c.text;
      EXPECT_EQ(f.AsInteger(), 800) << c.text;
    }
  }
  Tx11TimeField f("T");
  try {
    f.SetAsString("25:00");
  } catch (const db::Error& e) {
    EXPECT_STREQ(e.what(), "Invalid Time value.");
  }
}

TEST(Tx11TimeField, TypingAnUnreadableTimeShowsAMessageAndClearsIt) {
  test::RecordingSink sink;
  Tx11TimeField f("T");
  f.SetText("7.15");
  EXPECT_EQ(f.AsInteger(), 715);
  EXPECT_TRUE(sink.boxes.empty());
  // Unlike the date field, which throws for 31/4/2019, the time field turns an unreadable text
  // into a message and a null.
  f.SetText("25:00");
  EXPECT_TRUE(f.IsNull());
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(sink.boxes[0].text, "Incorrect number.");
}

TEST(Tx11TimeField, MinuteIndexAndKeyFilter) {
  Tx11TimeField f("T");
  // Minute 95 of the day is 1 hour and 35 minutes, stored as 135; AsMinIndex goes back from 135 to
  // 95.
  f.SetAsMinIndex(95);
  EXPECT_EQ(f.AsInteger(), 135);
  EXPECT_EQ(f.AsMinIndex(), 95);
  f.SetAsDateTime(db::DateTime::FromParts(2020, 1, 1, 17, 42));
  EXPECT_EQ(f.AsInteger(), 1742);

  EXPECT_TRUE(f.IsValidChar(U':'));
  EXPECT_FALSE(f.IsValidChar(U'p'));
  // The letters of the am and pm marks are let through only on the 12-hour clock, in either case,
  // and only those of the program's current direction.
  f.Format24 = false;
  EXPECT_TRUE(f.IsValidChar(U'p'));
  EXPECT_TRUE(f.IsValidChar(U'M'));
  EXPECT_FALSE(f.IsValidChar(U'x'));
  EXPECT_FALSE(f.IsValidChar(U'ص'));
  DirectionGuard rtl(BiDiMode::RightToLeft);
  EXPECT_TRUE(f.IsValidChar(U'ص'));
  EXPECT_TRUE(f.IsValidChar(U'م'));
  EXPECT_FALSE(f.IsValidChar(U'p'));
}

}  // namespace
}  // namespace lib
