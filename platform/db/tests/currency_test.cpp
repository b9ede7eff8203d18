/*
 * Checks a fixed-point money type that holds an amount as a signed 64-bit count of
 * ten-thousandths, so 1.0 is raw 10000. Tables of inputs go through parsing, conversion from
 * double and printing, and the results are compared as raw counts or as text. The arithmetic cases
 * build some operands by parsing text, so a parsing failure shows up there too.
 */
#include "platform/db/currency.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <limits>
#include <optional>
#include <string>

namespace db {
namespace {

// Commas are dropped when they group digits before the point, so "1,234.50" becomes 1234.5 * 10000
// = 12345000. A leading comma or one after the point makes the whole text invalid. The negative
// limit reaches one count further than the positive one, so the same digits ending in 5808 parse
// only with a minus sign.
TEST(CurrencyTest, ParseReadsAmountsAndRefusesTheRest) {
  struct Case {
    const char* text;
    // Empty means the text must be refused. Zero can't stand for that, because "0.00004" is valid
    // and rounds to 0.
    std::optional<int64_t> raw;
  };
  const Case cases[] = {
      {"1234.5", 12345000},
      {"-0.0001", -1},
      {"+7", 70000},
      {"1,234.50", 12345000},
      {"  12  ", 120000},
      {".5", 5000},
      {"5.", 50000},
      {"0.00005", 1},  // fifth decimal rounds a half away from zero
      {"-0.00005", -1},
      {"0.00004", 0},
      {"922337203685477.5807", std::numeric_limits<int64_t>::max()},
      {"-922337203685477.5808", std::numeric_limits<int64_t>::min()},
      {"922337203685477.5808", std::nullopt},  // one past the largest amount
      {"", std::nullopt},
      {"-", std::nullopt},
      {".", std::nullopt},
      {"1.2.3", std::nullopt},
      {"12a", std::nullopt},
      {",5", std::nullopt},
      {"1e3", std::nullopt},
      {"1.5,0", std::nullopt},
  };
  for (const auto& c : cases) {
    auto got = Currency::Parse(c.text);
    // The assertion ends the test on a mismatch, so the dereference of the result below never
    // meets an empty optional.
    ASSERT_EQ(got.has_value(), c.raw.has_value()) << c.text;
    if (c.raw) {
      EXPECT_EQ(got->Raw(), *c.raw) << c.text;
    }
  }
}

// Rounding follows the decimal a person would write, not the exact binary value: 1.00005 is stored
// just under the half and would otherwise give 10000. The 1.00004999 case limits how much slack
// that may take. NaN becomes 0, so a caller can't tell it from a real zero amount.
TEST(CurrencyTest, FromDoubleRoundsToFourDecimalsHalfAwayFromZero) {
  struct Case {
    double value;
    int64_t raw;
  };
  const Case cases[] = {
      {1.00005, 10001},  // held as 1.0000499999..., written as 1.00005
      {-1.00005, -10001},
      {1.00004999, 10000},
      {0.1 + 0.2, 3000},  // 0.30000000000000004
      {2.675, 26750},
      {1234.5678, 12345678},
      {99999999999.9999, 999999999999999},  // the top of SQLite's exact money range
      {-99999999999.9999, -999999999999999},
      {0.0, 0},
      {1e300, std::numeric_limits<int64_t>::max()},  // beyond the range: clamped, never undefined
      {-1e300, std::numeric_limits<int64_t>::min()},
      {std::numeric_limits<double>::quiet_NaN(), 0},
  };
  for (const auto& c : cases) EXPECT_EQ(Currency::FromDouble(c.value).Raw(), c.raw) << c.value;
}

TEST(CurrencyTest, SqliteMoneyRangeSurvivesTheDoubleExactly) {
  // Amounts up to about 10^11 with four decimals come back exactly from a double; this walks the
  // decimals at the top of that range.
  for (int64_t raw = 999999999999999 - 20000; raw <= 999999999999999; raw += 7) {
    // Near 10^11 neighbouring doubles lie about 0.000015 apart, well under one count of 0.0001, so
    // each amount has its own double. A step of 7 shares no factor with 10, so the last decimal
    // takes every digit.
    Currency c = Currency::FromRaw(raw);
    ASSERT_EQ(Currency::FromDouble(c.ToDouble()), c) << c.ToString();
  }
}

// The plain form trims trailing zeros, while the fixed form keeps them and rounds halves away from
// zero. A negative amount that rounds to zero loses its sign, as -0.0001 does with two decimals.
TEST(CurrencyTest, TextForms) {
  struct Case {
    int64_t raw;
    const char* text;
    const char* fixed2;
    const char* fixed0;
  };
  const Case cases[] = {
      {120000, "12", "12.00", "12"}, {125000, "12.5", "12.50", "13"},   {-1, "-0.0001", "0.00", "0"},
      {10050, "1.005", "1.01", "1"}, {-10050, "-1.005", "-1.01", "-1"}, {-15000, "-1.5", "-1.50", "-2"},
  };
  for (const auto& c : cases) {
    Currency v = Currency::FromRaw(c.raw);
    EXPECT_EQ(v.ToString(), c.text);
    EXPECT_EQ(v.ToFixed(2), c.fixed2) << c.text;
    EXPECT_EQ(v.ToFixed(0), c.fixed0) << c.text;
  }
  // The minimum has no positive counterpart in 64 bits, so printing can't simply negate the raw
  // count first.
  EXPECT_EQ(Currency::FromRaw(std::numeric_limits<int64_t>::min()).ToString(), "-922337203685477.5808");
  EXPECT_EQ(Currency::FromRaw(12345).ToFixed(4), "1.2345");
  EXPECT_EQ(Currency::FromRaw(12345).ToFixed(9), "1.2345");  // at most four decimals exist
}

TEST(CurrencyTest, RoundAndArithmetic) {
  // Rounding keeps the raw scale: 12345 at two decimals is 123.45 hundredths, which becomes 123
  // and is stored as 12300.
  EXPECT_EQ(Currency::FromRaw(12345).Round(2).Raw(), 12300);
  EXPECT_EQ(Currency::FromRaw(12350).Round(2).Raw(), 12400);
  EXPECT_EQ(Currency::FromRaw(-12350).Round(2).Raw(), -12400);
  EXPECT_EQ(Currency::FromRaw(25000).Round(0).Raw(), 30000);
  EXPECT_EQ(Currency::FromRaw(12345).Round(4).Raw(), 12345);

  const Currency a = *Currency::Parse("10.25");
  // Multiplying two raw counts scales twice, so one factor of 10000 is divided out: 102500 * 1500
  // / 10000 = 15375.
  EXPECT_EQ((a * *Currency::Parse("0.15")).ToString(), "1.5375");
  EXPECT_EQ((*Currency::Parse("0.0001") * *Currency::Parse("0.5")).ToString(), "0.0001");  // 0.00005 up
  EXPECT_EQ((*Currency::Parse("-0.0001") * *Currency::Parse("0.5")).ToString(), "-0.0001");
  // The dividend is scaled up before dividing to keep four decimals: 100000 * 10000 / 30000 gives
  // 33333 after rounding.
  EXPECT_EQ((Currency::FromUnits(10) / Currency::FromUnits(3)).ToString(), "3.3333");
  EXPECT_EQ((Currency::FromUnits(20) / Currency::FromUnits(3)).ToString(), "6.6667");
  EXPECT_EQ((Currency::FromUnits(-20) / Currency::FromUnits(3)).ToString(), "-6.6667");
  EXPECT_EQ((Currency::FromUnits(20) / Currency::FromUnits(-3)).ToString(), "-6.6667");
  EXPECT_EQ((Currency::FromUnits(1) / Currency()).Raw(), 0);  // guarded, not a crash
  // A product whose intermediate exceeds 64 bits is still exact.
  EXPECT_EQ((Currency::FromUnits(100000000) * Currency::FromUnits(1000)).ToString(), "100000000000");
  EXPECT_EQ((a + a - Currency::FromUnits(1)).ToString(), "19.5");
  EXPECT_LT(-a, a);
}

}  // namespace
}  // namespace db
