/*
 * Checks the small text helpers and the colour routine, mostly with tables of input and expected
 * result. Text that is not a complete number gives 0, so a caller cannot tell it from a real zero.
 * Harder failures do raise: a Null variant throws a conversion error, and replace lists of unequal
 * length show a box and abort.
 */
#include <gtest/gtest.h>

#include "library/lighten_color.h"
#include "library/tests/recording_sink.h"
#include "library/text_routines.h"
#include "platform/web/silent_abort.h"

namespace {

using namespace lib;

// An Empty variant gives empty text, while Null throws. 0.1 + 0.2 comes out as 0.3, so a double is
// printed with fewer digits than it holds. Currency counts ten-thousandths: 125000 / 10000 = 12.5.
TEST(TextRoutines, VarToText) {
  const std::pair<db::Variant, const char*> cases[] = {
      {db::Variant(true), "TRUE"},
      {db::Variant(false), "FALSE"},
      {db::Variant(), ""},
      {db::Variant(12), "12"},
      {db::Variant(int64_t{-9000000000}), "-9000000000"},
      {db::Variant(0.1 + 0.2), "0.3"},
      {db::Variant(1.5), "1.5"},
      {db::Variant(1e20), "1E20"},
      {db::Variant(db::Currency::FromRaw(125000)), "12.5"},
      {db::Variant(db::DateTime::FromParts(2019, 4, 20)), "2019-04-20"},
      {db::Variant("نص"), "نص"},
  };
  for (const auto& [value, text] : cases) EXPECT_EQ(VarToText(value), text);
  EXPECT_THROW(VarToText(db::Variant::Null()), VariantConversionError);
}

TEST(TextRoutines, SmallConversions) {
  EXPECT_EQ(IIf(false, "a", "b"), "b");
  EXPECT_EQ(IIf(true, std::string("a"), "b"), "a");
  EXPECT_EQ(IIf(true, 1, 2), 1);
  EXPECT_TRUE(IsTrueText("tRuE"));
  EXPECT_FALSE(IsTrueText("TRUE "));
  EXPECT_EQ(BoolToText(true), "True");
  EXPECT_EQ(IntToText(-42), "-42");
  EXPECT_TRUE(IsBlank("   \t"));
  EXPECT_TRUE(IsBlank(""));
  EXPECT_FALSE(IsBlank(" x\r\n"));
}

// Spaces around the number and a sign are accepted, but the rest must be all number: "12x" gives 0
// and not 12. 99999999999 does not fit an int and gives 0 as well. For floats the comma is no
// decimal sign, and "inf" is refused although the standard C parser reads it.
TEST(TextRoutines, Numbers) {
  const std::pair<const char*, int> ints[] = {
      {"12", 12}, {" -7 ", -7}, {"+3", 3}, {"1.5", 0}, {"", 0}, {"abc", 0}, {"12x", 0}, {"99999999999", 0},
  };
  for (auto [text, value] : ints) EXPECT_EQ(TextToInt(text), value) << text;
  const std::pair<const char*, double> floats[] = {
      {"1.5", 1.5}, {" -0.25", -0.25}, {"3", 3}, {"1e3", 1000}, {"1,5", 0}, {"inf", 0}, {"", 0}, {"x", 0},
  };
  for (auto [text, value] : floats) EXPECT_EQ(TextToFloat(text), value) << text;

  // The width is a minimum, so 12345 keeps its five digits in a width of 4. Width 15 still pads; 0
  // and 17 leave the number as it is.
  const std::tuple<uint64_t, int, const char*> zeros[] = {
      {7, 4, "0007"}, {12345, 4, "12345"},        {7, 0, "7"},
      {7, 17, "7"},   {5, 15, "000000000000005"}, {18446744073709551615ull, 3, "18446744073709551615"},
  };
  for (auto [value, width, text] : zeros) EXPECT_EQ(IntToStrZero(value, width), text) << width;
}

TEST(TextRoutines, Replacing) {
  struct Case {
    const char* text;
    const char* from;
    const char* to;
    unsigned flags;
    const char* expected;
  };
  const Case cases[] = {
      {"Select @1 From T Where a=@1", "@1", "x", rfReplaceAll, "Select x From T Where a=x"},
      {"a@1b@1", "@1", "x", rfNone, "axb@1"},
      {"Hello hello", "HELLO", "bye", rfReplaceAll | rfIgnoreCase, "bye bye"},
      {"Hello hello", "HELLO", "bye", rfReplaceAll, "Hello hello"},
      {"aaa", "a", "aa", rfReplaceAll, "aaaaaa"},  // no re-scan of what was put in
      {"abc", "", "x", rfReplaceAll, "abc"},
  };
  for (const Case& c : cases) EXPECT_EQ(StrReplace(c.text, c.from, c.to, c.flags), c.expected) << c.text;

  // The pairs are applied one after the other to the whole text: the first turns it into "@2 and
  // @2", and the second then replaces both. Their order therefore matters.
  EXPECT_EQ(Replace("@1 and @2", {"@1", "@2"}, {"@2", "b"}, rfReplaceAll), "b and b");
  test::RecordingSink sink;
  EXPECT_THROW(Replace("x", {"a", "b"}, {"c"}, rfReplaceAll), web::SilentAbort);
  ASSERT_EQ(sink.boxes.size(), 1u);
  EXPECT_EQ(sink.boxes[0].text, "Replace: number of patterns doesn't match number of data elements.");
}

TEST(TextRoutines, LightenColor) {
  const TColor red = 0x0000FF;
  // Red is the low byte of a TColor and blue the third. 40 is 0x28 and is added to all three
  // channels, with the result held within 0 to 255: red stays 255, green and blue become 0x28. In
  // the same way -300 takes every channel to 0.
  EXPECT_EQ(LightenColor(red, 40), 0x2828FF);  // red 255, green 40, blue 40
  EXPECT_EQ(LightenColor(red, -300), 0);
  EXPECT_EQ(LightenColor(0x123456, 0), 0x123456);
  // A top byte of 0xFF marks a system colour number, here 15, which has to be turned into real
  // channels before they can be lightened.
  EXPECT_EQ(LightenColor(static_cast<TColor>(0xFF00000F), 0), 0xC8D0D4);  // the button face colour
}

}  // namespace
