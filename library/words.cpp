/*
 * Counts the words of a text and cuts them off its front. The cutting functions shorten the
 * caller's text: NextWord and NextToken differ in how many leading delimiters they skip, then
 * TakeWord makes the cut, and NextInt and NextBool convert what NextWord returns.
 */
#include "library/words.h"

#include "library/text_routines.h"

namespace lib {

namespace {
// Bytes of multi-byte UTF-8 characters are 0x80 and above and never match an ASCII delimiter.
bool IsDelimiter(char c, std::string_view delimiters) {
  return static_cast<unsigned char>(c) < 0x80 && delimiters.find(c) != std::string_view::npos;
}

std::string TakeWord(std::string& text, size_t start, std::string_view delimiters) {
  size_t end = start;
  while (end < text.size() && !IsDelimiter(text[end], delimiters)) ++end;
  std::string word = text.substr(start, end - start);
  // The delimiter that ended the word stays for the next call to drop: ";a;b" gives "a" and leaves
  // ";b".
  text.erase(0, end);
  return word;
}
}  // namespace

int WordCount(std::string_view text, std::string_view delimiters) {
  int count = 0;
  bool inWord = false;
  for (char c : text) {
    bool delimiter = IsDelimiter(c, delimiters);
    if (!delimiter && !inWord) ++count;
    inWord = !delimiter;
  }
  return count;
}

int TokenCount(std::string_view text, std::string_view delimiters) {
  return WordCount(text, delimiters);
}

std::string NextWord(std::string& text, std::string_view delimiters) {
  // An empty text gives an empty word too, so a loop has to end on the text, not on the word.
  size_t start = !text.empty() && IsDelimiter(text[0], delimiters) ? 1 : 0;
  return TakeWord(text, start, delimiters);
}

std::string NextToken(std::string& text, std::string_view delimiters) {
  size_t start = 0;
  while (start < text.size() && IsDelimiter(text[start], delimiters)) ++start;
  return TakeWord(text, start, delimiters);
}

int NextInt(std::string& text, std::string_view delimiters) {
  return TextToInt(NextWord(text, delimiters));
}

bool NextBool(std::string& text, std::string_view delimiters) {
  return IsTrueText(NextWord(text, delimiters));
}

}  // namespace lib
