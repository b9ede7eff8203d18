/*
 * Compares and searches text byte by byte with A to Z folded to a to z, and leaves replacing to
 * the library.
 */
#include "core/text_match.h"

#include <algorithm>

#include "library/text_routines.h"

namespace core {
namespace {

char Lower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
bool SameChar(char a, char b) {
  return Lower(a) == Lower(b);
}

}  // namespace

bool SameText(std::string_view a, std::string_view b) {
  // The sizes are compared first because this form of std::equal reads as many characters from b
  // as a has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), SameChar);
}

bool ContainsText(std::string_view text, std::string_view needle) {
  return std::search(text.begin(), text.end(), needle.begin(), needle.end(), SameChar) != text.end();
}

std::string ReplaceText(std::string_view text, std::string_view pattern, std::string_view replacement) {
  return lib::StrReplace(text, pattern, replacement, lib::rfReplaceAll | lib::rfIgnoreCase);
}

}  // namespace core
