/*
 * Fixes the alphabet of the URL codec, the loose input its decoder accepts and the wording of its
 * errors. The first table is run in both directions, so its encoded texts are the exact output of
 * the encoder.
 */
#include "core/url_codec.h"

#include <gtest/gtest.h>

namespace core {
namespace {

TEST(UrlCodec, EncodesByTheHouseAlphabet) {
  struct Case {
    const char* text;
    const char* encoded;
  } cases[] = {
      {"", ""},
      {"abcXYZ019", "abcXYZ019"},
      {"!$'()*-.@_", "!$'()*-.@_"},
      {"a b", "a+b"},
      {"a+b&c=d/e%", "a%2Bb%26c%3Dd%2Fe%25"},
      {"سارة", "%D8%B3%D8%A7%D8%B1%D8%A9"},
      {"~|\n", "%7E%7C%0A"},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(UrlEncode(c.text), c.encoded) << c.text;
    EXPECT_EQ(UrlDecode(c.encoded), c.text) << c.encoded;
  }
}

TEST(UrlCodec, DecodesLooseForms) {
  // The decoder reads a doubled percent sign as one, although the encoder writes "%25".
  EXPECT_EQ(UrlDecode("100%%"), "100%");
  EXPECT_EQ(UrlDecode("%d8%b3"), "س");   // lower-case hexadecimal
  EXPECT_EQ(UrlDecode("a b~"), "a b~");  // characters outside the alphabet taken as they stand
  // The text includes the zero byte and all bytes above 127, so it is built as a std::string and
  // not as a literal.
  std::string everyByte;
  for (int c = 0; c < 256; ++c) everyByte += static_cast<char>(c);
  EXPECT_EQ(UrlDecode(UrlEncode(everyByte)), everyByte);
}

TEST(UrlCodec, RefusesBrokenEscapes) {
  // Positions count from 1 and point at the percent sign: in "abc%4" it is the fourth character.
  struct Case {
    const char* text;
    const char* message;
  } cases[] = {
      {"abc%4", "Error decoding URL style (%XX) encoded string at position 4"},
      {"%", "Error decoding URL style (%XX) encoded string at position 1"},
      {"x%G1y", "Invalid URL encoded character (%G1) at position 2"},
      {"%4Z", "Invalid URL encoded character (%4Z) at position 1"},
  };
  for (const auto& c : cases) {
    try {
      UrlDecode(c.text);
      ADD_FAILURE() << "no error for " << c.text;
    } catch (const UrlDecodeError& e) {
      EXPECT_STREQ(e.what(), c.message);
    }
  }
}

}  // namespace
}  // namespace core
