/*
 * Checks the day-count arithmetic of DateTime and the conversions and equality of Variant, for the
 * most part through tables of inputs with their expected results. Date rows run in both
 * directions, parts to day number and back, and each text that parses is written out again. The
 * conversion table gives one value per row with the answer of five conversions, so a change to one
 * rule shows up beside the results that must stay.
 */
#include "platform/db/variant.h"

#include <gtest/gtest.h>

#include <limits>
#include <string>

namespace db {
namespace {

TEST(DateTimeTest, PartsAndDayNumbers) {
  // One moment as calendar parts and as its day count. For 2000-02-29 06:00 that is 36585 whole
  // days plus 6 / 24 = 0.25.
  struct Case {
    int y, mo, d, h, mi, s, ms;
    double days;
  };
  const Case cases[] = {
      {1899, 12, 30, 0, 0, 0, 0, 0.0},
      {1899, 12, 31, 12, 0, 0, 0, 1.5},
      {1900, 1, 1, 0, 0, 0, 0, 2.0},
      {2000, 2, 29, 6, 0, 0, 0, 36585.25},
      {2019, 4, 20, 0, 0, 0, 0, 43575.0},
      {1899, 12, 29, 18, 0, 0, 0, -0.25},  // before day 0 the fraction still counts forward
      {1, 1, 1, 0, 0, 0, 0, -693593.0},
      {9999, 12, 31, 0, 0, 0, 0, 2958465.0},
  };
  for (const auto& c : cases) {
    DateTime dt = DateTime::FromParts(c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms);
    EXPECT_DOUBLE_EQ(dt.days, c.days) << c.y << "-" << c.mo << "-" << c.d;
    int y, mo, d, h, mi, s, ms;
    // ASSERT, not EXPECT: the parts are uninitialised, and a failed ToParts could leave them so
    // for the comparison below.
    ASSERT_TRUE(DateTime{c.days}.ToParts(y, mo, d, h, mi, s, ms));
    EXPECT_EQ(std::vector<int>({y, mo, d, h, mi, s, ms}),
              std::vector<int>({c.y, c.mo, c.d, c.h, c.mi, c.s, c.ms}));
  }
  int y, mo, d, h, mi, s, ms;
  // Day -693593 is 0001-01-01 and day 2958465 is 9999-12-31, so these two lie one day outside
  // either end; NaN has no date at all.
  EXPECT_FALSE(DateTime{-693594.0}.ToParts(y, mo, d, h, mi, s, ms));
  EXPECT_FALSE(DateTime{2958466.0}.ToParts(y, mo, d, h, mi, s, ms));
  EXPECT_FALSE(DateTime{std::numeric_limits<double>::quiet_NaN()}.ToParts(y, mo, d, h, mi, s, ms));
  // A millisecond short of midnight that rounds up moves to the next day, not to hour 24.
  ASSERT_TRUE(DateTime{1.0 - 1e-10}.ToParts(y, mo, d, h, mi, s, ms));
  EXPECT_EQ(d, 31);
  EXPECT_EQ(h, 0);
}

TEST(DateTimeTest, IsoTextBothWays) {
  struct Case {
    const char* text;
    bool ok;
    const char* iso;  // ToIso of the parsed value
  };
  // The rejected rows cover a day the month lacks, a field out of range, a missing digit, trailing
  // text and a date without dashes. The six-digit fraction .123456 rounds to 123 ms.
  const Case cases[] = {
      {"2019-04-20 09:30:00.000", true, "2019-04-20 09:30:00.000"},
      {"2019-04-20", true, "2019-04-20 00:00:00.000"},
      {"2019-04-20T09:30:00", true, "2019-04-20 09:30:00.000"},
      {"2019-04-20 09:30", true, "2019-04-20 09:30:00.000"},
      {"2019-04-20 09:30:15.5", true, "2019-04-20 09:30:15.500"},
      {"2019-04-20 09:30:15.123456", true, "2019-04-20 09:30:15.123"},
      {"2024-02-29", true, "2024-02-29 00:00:00.000"},
      {"2023-02-29", false, ""},
      {"2019-13-01", false, ""},
      {"2019-04-20 24:00:00", false, ""},
      {"2019-04-20 09:60", false, ""},
      {"2019-4-20", false, ""},
      {"2019-04-20 09:30:00 junk", false, ""},
      {"", false, ""},
      {"20190420", false, ""},
  };
  for (const auto& c : cases) {
    DateTime dt;
    ASSERT_EQ(DateTime::ParseIso(c.text, dt), c.ok) << c.text;
    if (c.ok) {
      EXPECT_EQ(dt.ToIso(), c.iso) << c.text;
    }
  }
  EXPECT_EQ(DateTime{-693594.0}.ToIso(), "");
}

TEST(VariantTest, ConversionsNeverThrow) {
  const DateTime noon = DateTime::FromParts(2019, 4, 20, 12);
  struct Case {
    Variant v;
    int64_t i;
    double f;
    const char* currency;
    bool b;
    const char* text;
  };
  // The extremes clamp: 1e300 gives the largest int64_t and the largest Currency. In "1,234.5" the
  // comma is accepted by the currency conversion alone, so the same text is 0 as an integer and
  // false as a bool.
  const Case cases[] = {
      {Variant(), 0, 0, "0", false, ""},
      {Variant::Null(), 0, 0, "0", false, ""},
      {Variant(true), 1, 1, "1", true, "TRUE"},
      {Variant(false), 0, 0, "0", false, "FALSE"},
      {Variant(42), 42, 42, "42", true, "42"},
      {Variant(int64_t{-7}), -7, -7, "-7", true, "-7"},
      {Variant(2.75), 2, 2.75, "2.75", true, "2.75"},
      {Variant(-2.75), -2, -2.75, "-2.75", true, "-2.75"},
      {Variant(0.1 + 0.2), 0, 0.30000000000000004, "0.3", true, "0.30000000000000004"},
      {Variant(1e300), std::numeric_limits<int64_t>::max(), 1e300, "922337203685477.5807", true, "1e+300"},
      {Variant(*Currency::Parse("-12.5")), -12, -12.5, "-12.5", true, "-12.5"},
      {Variant(noon), 43575, 43575.5, "43575.5", true, "2019-04-20 12:00:00"},
      {Variant(DateTime::FromParts(2019, 4, 20)), 43575, 43575, "43575", true, "2019-04-20"},
      {Variant("12"), 12, 12, "12", true, "12"},
      {Variant(" 12.7 "), 12, 12.7, "12.7", true, " 12.7 "},
      {Variant("1,234.5"), 0, 0, "1234.5", false, "1,234.5"},
      {Variant("2e3"), 2000, 2000, "2000", true, "2e3"},
      {Variant("abc"), 0, 0, "0", false, "abc"},
      {Variant("TRUE"), 0, 0, "0", true, "TRUE"},
      {Variant("true"), 0, 0, "0", true, "true"},
      {Variant("0"), 0, 0, "0", false, "0"},
      {Variant(""), 0, 0, "0", false, ""},
      {Variant("99999999999999999999"), std::numeric_limits<int64_t>::max(), 1e20, "922337203685477.5807",
       true, "99999999999999999999"},
  };
  for (const auto& c : cases) {
    // Names the row in a failure message, since the checks below are the same lines for each
    // value.
    SCOPED_TRACE(c.v.AsText());
    EXPECT_EQ(c.v.AsInt(), c.i);
    EXPECT_DOUBLE_EQ(c.v.AsFloat(), c.f);
    EXPECT_EQ(c.v.AsCurrency().ToString(), c.currency);
    EXPECT_EQ(c.v.AsBool(), c.b);
    EXPECT_EQ(c.v.AsText(), c.text);
  }
}

TEST(VariantTest, AnyIntegerTypeMakesAnInteger) {
  // size_t, short and unsigned have no constructor of their own and go through the integral
  // template, which must yield the same Int as a plain 7.
  const std::vector<Variant> values = {Variant(7LL), Variant(size_t{7}), Variant(short{7}), Variant(7U),
                                       Variant(7)};
  for (const auto& v : values) {
    EXPECT_EQ(v.Type(), VarType::Int);
    EXPECT_EQ(v.GetInt(), 7);
  }
  // The template excludes bool, so true keeps its own type instead of becoming 1.
  EXPECT_EQ(Variant(true).Type(), VarType::Bool);
}

TEST(VariantTest, DateTimeFromTextAndNumbers) {
  EXPECT_EQ(Variant("2019-04-20 12:00").AsDateTime(), DateTime::FromParts(2019, 4, 20, 12));
  EXPECT_EQ(Variant("not a date").AsDateTime(), DateTime{});
  EXPECT_EQ(Variant(43575.5).AsDateTime(), DateTime::FromParts(2019, 4, 20, 12));
  EXPECT_EQ(Variant::Null().AsDateTime(), DateTime{});
}

TEST(VariantTest, EqualityComparesNumbersByValue) {
  struct Case {
    Variant a, b;
    bool equal;
  };
  // Currency counts in 1/10000, so raw 15000 equals 1.5 and raw 10001 differs from 1 by one unit.
  // Bool and text are not numbers here, and Empty differs from Null.
  const Case cases[] = {
      {Variant(1), Variant(1.0), true},
      {Variant(1), Variant(Currency::FromUnits(1)), true},
      {Variant(Currency::FromRaw(15000)), Variant(1.5), true},
      {Variant(1), Variant(Currency::FromRaw(10001)), false},
      {Variant(1), Variant("1"), false},
      {Variant(true), Variant(1), false},
      {Variant(), Variant(), true},
      {Variant(), Variant::Null(), false},
      {Variant::Null(), Variant::Null(), true},
      {Variant("a"), Variant("a"), true},
      {Variant("a"), Variant("A"), false},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(c.a == c.b, c.equal) << c.a.AsText() << " vs " << c.b.AsText();
    // Both orders are tried because operator== works out which side is the Int and which the
    // Currency.
    EXPECT_EQ(c.b == c.a, c.equal) << c.b.AsText() << " vs " << c.a.AsText();
  }
}

}  // namespace
}  // namespace db
