/*
 * Checks the functions that cut delimited text into words, tokens, integers and booleans. The
 * cutting functions take a piece off the front of the string they are given, so repeated calls
 * walk through it until it is empty.
 */
#include <gtest/gtest.h>

#include <vector>

#include "library/words.h"

namespace {

using namespace lib;

// Takes the text by value because the loop consumes it; it ends only if each call shortens the
// text.
std::vector<std::string> Cut(std::string text, std::string_view delimiters, bool tokens) {
  std::vector<std::string> words;
  while (!text.empty()) words.push_back(tokens ? NextToken(text, delimiters) : NextWord(text, delimiters));
  return words;
}

// Words keep empty pieces and tokens skip repeated delimiters, yet a trailing delimiter still
// yields a last empty piece in both. Counts leave empty pieces out: "a;;b;" gives 4 words and 3
// tokens but counts 2.
TEST(Words, Cutting) {
  using W = std::vector<std::string>;
  struct Case {
    const char* text;
    const char* delimiters;
    W words, tokens;
    int count;
  };
  const Case cases[] = {
      {"a;;b", ";", W{"a", "", "b"}, W{"a", "b"}, 2},
      {";;", ";", W{"", ""}, W{""}, 0},
      {"a;;b;", ";", W{"a", "", "b", ""}, W{"a", "b", ""}, 2},
      {"20/4-2019", "/-", W{"20", "4", "2019"}, W{"20", "4", "2019"}, 3},
      {"اسم;name", ";", W{"اسم", "name"}, W{"اسم", "name"}, 2},
      // Bytes of Arabic letters are never taken for delimiters, even when the set holds such a byte.
      {"اسم", "\xD8\xA7", W{"اسم"}, W{"اسم"}, 1},
      {"", ";", W{}, W{}, 0},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(Cut(c.text, c.delimiters, false), c.words) << c.text;
    EXPECT_EQ(Cut(c.text, c.delimiters, true), c.tokens) << c.text;
    EXPECT_EQ(WordCount(c.text, c.delimiters), c.count) << c.text;
    EXPECT_EQ(TokenCount(c.text, c.delimiters), c.count) << c.text;
  }
}

TEST(Words, NextIntAndBool) {
  std::string text = "12;x;true;FALSE";
  EXPECT_EQ(NextInt(text, ";"), 12);
  // "x" is not a number, so it gives 0 but is still consumed, leaving "true" next.
  EXPECT_EQ(NextInt(text, ";"), 0);
  EXPECT_TRUE(NextBool(text, ";"));
  EXPECT_FALSE(NextBool(text, ";"));
  EXPECT_EQ(text, "");
}

}  // namespace
