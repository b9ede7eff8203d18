/*
 * Compares the English wording of amounts with exact strings, covering plurals, the places where
 * "And" appears, rounding of cents and the limits of the range. Amounts are written as text and
 * parsed, so no floating-point value comes in between.
 */
#include <gtest/gtest.h>

#include <stdexcept>

#include "library/amount_words.h"

namespace {

// The parse result is dereferenced without a test, so pass only text that Parse accepts.
db::Currency Amount(const char* text) {
  return *db::Currency::Parse(text);
}

TEST(AmountToEnglishWords, Examples) {
  const std::pair<const char*, const char*> cases[] = {
      {"1234", "One Thousand And Two Hundreds And Thirty Four"},
      {"2500", "Two Thousands And Five Hundreds"},
      {"1000001", "One Million One"},
      {"305000", "Three Hundreds And Five Thousands"},
      // Printed documents spell forty right: the old routine's "Fourty" is mended, alone and in a compound.
      {"40", "Forty"},
      {"1045", "One Thousand And Forty Five"},
      {"0", ""},
      {"12.75", "Twelve"},
      {"999.995", "One Thousand"},  // cents that round up make a whole unit
      {"0.99", ""},
      {"100", "One Hundred"},
      {"110", "One Hundred And Ten"},
      {"19", "Nineteen"},
      {"90", "Ninety"},
      {"1000", "One Thousand"},
      {"1001000", "One Million And One Thousand"},
      {"2000000000", "Two Billions"},
      {"999999999999.99",
       "Nine Hundreds And Ninety Nine Billions And Nine Hundreds And Ninety Nine Millions And Nine Hundreds "
       "And "
       "Ninety Nine Thousands And Nine Hundreds And Ninety Nine"},
      {"1000000001", "One Billion One"},
  };
  // Streaming the amount names the failing row, and EXPECT_EQ lets the remaining rows run.
  for (auto [amount, words] : cases) EXPECT_EQ(lib::AmountToEnglishWords(Amount(amount)), words) << amount;
}

TEST(AmountToEnglishWords, OutOfRange) {
  EXPECT_THROW(lib::AmountToEnglishWords(Amount("-1")), std::out_of_range);
  // Rounding the cents gives 1000000000000, one past the largest whole amount, while
  // 999999999999.99 in the table above is still accepted.
  EXPECT_THROW(lib::AmountToEnglishWords(Amount("999999999999.995")), std::out_of_range);
}

}  // namespace
