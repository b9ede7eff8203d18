/*
 * Tests two text encodings with known values and with round trips. The known values fix the format
 * itself, which a round trip would not notice if both directions changed together.
 */
#include <gtest/gtest.h>

#include "library/base64.h"
#include "library/letter_encoding.h"

namespace {

using namespace lib;

TEST(LetterEncoding, KnownAndRoundTrip) {
  EXPECT_EQ(EncodeLetters("abc"), "BGCGDG");
  EXPECT_EQ(DecodeLetters("BGCGDG"), "abc");
  EXPECT_EQ(EncodeLetters(""), "");
  EXPECT_EQ(DecodeLetters(""), "");
  // The emoji lies above U+FFFF, so it travels as two surrogate code units, four encoded
  // characters, that decoding must join again.
  for (const char* text : {"Pass123!", "كلمة السر", "mixed نص ×", "\xF0\x9F\x98\x80 outside the BMP"}) {
    EXPECT_EQ(DecodeLetters(EncodeLetters(text)), text) << text;
  }
  // One Arabic letter (U+0643) is the code units 0x0643: 'A'+3 then 'A'+0x64.
  EXPECT_EQ(EncodeLetters("ك"), std::string("D") + "\xC2\xA5");
}

TEST(Base64, RoundTripAndKnownValues) {
  const std::pair<const char*, const char*> known[] = {
      {"", ""}, {"a", "YQ=="}, {"ab", "YWI="}, {"abc", "YWJj"}, {"Select * From T", "U2VsZWN0ICogRnJvbSBU"},
  };
  for (auto [text, encoded] : known) {
    EXPECT_EQ(Base64Encode(text), encoded);
    EXPECT_EQ(Base64Decode(encoded), text);
  }
  EXPECT_EQ(Base64Decode(Base64Encode("نص عربي")), "نص عربي");
  std::string bytes;
  // Covers each byte value, zero included, so the data cannot be handled as zero-terminated text.
  for (int i = 0; i < 256; ++i) bytes += static_cast<char>(i);
  EXPECT_EQ(Base64Decode(Base64Encode(bytes)), bytes);
}

TEST(Base64, RefusesWhatIsNotBase64) {
  for (const char* bad : {"abcde", "YW=j", "Y===", "YW J", "YW*j", "=WJj"}) {
    try {
      Base64Decode(bad);
      // Reached only when nothing was thrown; it records a failure and the loop goes on to the
      // next string.
      ADD_FAILURE() << bad;
    } catch (const Base64Error& e) {
      EXPECT_STREQ(e.what(), "Base64: Incorrect string format");
    }
  }
}

}  // namespace
