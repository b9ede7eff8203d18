// Amounts in Arabic words, as invoices and receipts print them.
#include <gtest/gtest.h>

#include "core/arabic_amount_words.h"

namespace core {
namespace {

// The parse result is dereferenced unchecked, so the text must be a valid amount.
db::Currency Amount(const char* text) {
  return *db::Currency::Parse(text);
}

// The fraction is cut after rounding to hundredths: 999.99 reads as 999, but 999.995 as 1000. The
// sign is dropped, an amount below one gives just the currency name after a blank, and
// 1000000000000 gives an empty text. The form of the name follows the last two digits: 110 ends in
// 10 and takes the plural, 250 ends in 50 and takes the fourth name, 100 takes the singular.
TEST(ArabicAmountWords, AmountsWithTheDefaultCurrencyNames) {
  struct Case {
    const char* amount;
    const char* words;
  };
  // The teens keep the blank that follows "عشر" before the next word, as the printed documents have it.
  const Case cases[] = {
      {"0", " ريال"},
      {"0.99", " ريال"},
      {"1", "ريال واحد"},
      {"2", "ريالان"},
      {"3", "ثلاثة ريالات"},
      {"10", "عشرة ريالات"},
      {"11", "أحد عشر  ريالاً"},
      {"12", "إثنا عشر  ريالاً"},
      {"15", "خمسة عشر  ريالاً"},
      {"20", "عشرون ريالاً"},
      {"21", "واحد وعشرون ريالاً"},
      {"99", "تسعة وتسعون ريالاً"},
      {"100", "مائة ريال"},
      {"101", "مائة وريال واحد"},
      {"110", "مائة وعشرة ريالات"},
      {"250", "مائتان وخمسون ريالاً"},
      {"999.99", "تسعمائة وتسعة وتسعون ريالاً"},
      {"999.995", "ألف ريال"},
      {"1000", "ألف ريال"},
      {"1001", "ألف وريال واحد"},
      {"1015", "ألف وخمسة عشر  ريالاً"},
      {"2000", "ألفان ريال"},
      {"2500", "ألفان وخمسمائة ريال"},
      {"3000", "ثلاثة آلاف ريال"},
      {"10000", "عشرة آلاف ريال"},
      {"11000", "أحد عشر  ألف ريالاً"},
      {"12000", "إثنا عشر  ألف ريالاً"},
      {"21000", "واحد وعشرون ألف ريالاً"},
      {"100000", "مائة ألف ريال"},
      {"250000", "مائتان وخمسون ألف ريالاً"},
      {"1000000", "مليون ريال"},
      {"1000001", "مليون وريال واحد"},
      {"1000005", "مليون وخمسة ريالات"},
      {"2000000", "مليونان ريال"},
      {"2001000", "مليونان وألف ريال"},
      {"3000000", "ثلاثة ملايين ريال"},
      {"1234567.89", "مليون ومائتان وأربعة وثلاثون ألفاً وخمسمائة وسبعة وستون ريالاً"},
      {"1000000000", "مليار ريال"},
      {"5000000000", "خمسة مليارات ريال"},
      {"-250", "مائتان وخمسون ريالاً"},
      {"1000000000000", ""},
  };
  for (const Case& c : cases) {
    // The amount is added to the message because a failed row does not stop the loop.
    EXPECT_EQ(AmountToArabicWords(Amount(c.amount), DefaultCurrencyNames()), c.words) << c.amount;
  }
}

TEST(ArabicAmountWords, CurrencyNamesComeFromTheSettings) {
  // The order carries meaning: the singular, the form for two, the plural for 3 to 10 and the form
  // for 11 to 99. Hence 7 takes the third name and 40 the fourth, while 3000 goes back to the
  // first.
  const TCurrencyNames lira = {"ليرة", "ليرتان", "ليرات", "ليرةً"};
  // A feminine currency name makes "one" feminine too.
  EXPECT_EQ(AmountToArabicWords(Amount("1"), lira), "ليرة واحدة");
  EXPECT_EQ(AmountToArabicWords(Amount("2"), lira), "ليرتان");
  EXPECT_EQ(AmountToArabicWords(Amount("7"), lira), "سبعة ليرات");
  EXPECT_EQ(AmountToArabicWords(Amount("40"), lira), "أربعون ليرةً");
  EXPECT_EQ(AmountToArabicWords(Amount("3000"), lira), "ثلاثة آلاف ليرة");

  // No group of digits can yield -1, so the first check proves that the function wrote the value.
  // It returns the last two digits, 47 for "347", and is set to 0 for "000" even though the text
  // is empty.
  int tensUnits = -1;
  EXPECT_EQ(ThreeDigitsToArabicWords("001", 0, tensUnits, lira), "ليرة واحدة");
  EXPECT_EQ(tensUnits, 1);
  EXPECT_EQ(ThreeDigitsToArabicWords("347", 2, tensUnits, lira), "ثلاثمائة وسبعة وأربعون");
  EXPECT_EQ(tensUnits, 47);
  EXPECT_EQ(ThreeDigitsToArabicWords("000", 1, tensUnits, lira), "");
  EXPECT_EQ(tensUnits, 0);
}

// Calls the overload without names and expects the same words as the table's row for 1000.
TEST(ArabicAmountWords, OutsideASessionTheDefaultNamesAreUsed) {
  EXPECT_EQ(AmountToArabicWords(Amount("1000")), "ألف ريال");
}

}  // namespace
}  // namespace core
