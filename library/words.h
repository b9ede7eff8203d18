// Cutting texts into words. Delimiters are single-byte (ASCII) characters; bytes of multi-byte UTF-8
// characters never count as delimiters.
#pragma once

#include <string>
#include <string_view>

namespace lib {

// Number of maximal runs of non-delimiter characters ('a;;b;' has 2).
int WordCount(std::string_view text, std::string_view delimiters);
// Same count as WordCount.
int TokenCount(std::string_view text, std::string_view delimiters);

// Drops one leading delimiter, then moves the characters up to the next delimiter (not included) from the
// front of text into the result. Two delimiters in a row therefore give one empty word.
std::string NextWord(std::string& text, std::string_view delimiters);
inline void NextWord(std::string& text, std::string_view delimiters, std::string& word) {
  word = NextWord(text, delimiters);
}
// NextWord then TextToInt of the word (0 when it is not a whole number).
int NextInt(std::string& text, std::string_view delimiters);
// NextWord then IsTrueText of the word.
bool NextBool(std::string& text, std::string_view delimiters);
// As NextWord, but every leading delimiter is dropped first, so no empty word comes out while text has one.
std::string NextToken(std::string& text, std::string_view delimiters);
inline void NextToken(std::string& text, std::string_view delimiters, std::string& word) {
  word = NextToken(text, delimiters);
}

}  // namespace lib
