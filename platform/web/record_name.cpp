#include "platform/web/record_name.h"

#include <algorithm>

namespace web {

namespace {

bool blank(std::string_view s) {
  return s.find_first_not_of(" \t\r\n") == std::string_view::npos;
}

// The left-to-right mark first keeps the mark after the name in a left-to-right line, whatever the
// direction of the cell, list or label around it.
constexpr std::string_view kLeftToRightMark = "\u200E";
constexpr std::string_view kArabicMark = " (Arabic)";

}  // namespace

std::string PickName(std::string_view english, std::string_view arabic, bool arabicSession) {
  if (arabicSession) return std::string(blank(arabic) ? english : arabic);
  if (!blank(english) || blank(arabic)) return std::string(english);
  std::string marked(kLeftToRightMark);
  marked.append(arabic).append(kArabicMark);
  return marked;
}

std::string PickUnmarkedName(std::string_view english, std::string_view arabic, bool arabicSession) {
  const std::string_view own = arabicSession ? arabic : english;
  return std::string(blank(own) ? (arabicSession ? english : arabic) : own);
}

Text NameText(std::string_view english, std::string_view arabic) {
  return Text{.en = PickName(english, arabic, false), .ar = PickName(english, arabic, true)};
}

namespace {

// Letters of the Arabic blocks (U+0600 to U+06FF and U+0750 to U+077F: two-byte UTF-8 sequences led by
// 0xD8 to 0xDB and 0xDD) and the presentation forms (U+FB50 to U+FDFF, U+FE70 to U+FEFF).
bool HasArabicLetter(std::string_view word) {
  for (size_t i = 0; i < word.size(); ++i) {
    const auto c = static_cast<unsigned char>(word[i]);
    if ((c >= 0xD8 && c <= 0xDB) || c == 0xDD) return true;
    if (c == 0xEF && i + 1 < word.size()) {
      const auto n = static_cast<unsigned char>(word[i + 1]);
      if (n >= 0xAD && n <= 0xBB) return true;
    }
  }
  return false;
}

bool HasLatinLetter(std::string_view word) {
  for (char ch : word)
    if ((ch >= 'A' && ch <= 'Z') || (ch >= 'a' && ch <= 'z')) return true;
  return false;
}

void Append(std::string& to, std::string_view word) {
  if (!to.empty()) to += ' ';
  to.append(word);
}

}  // namespace

NameParts SplitBilingualName(std::string_view name) {
  NameParts parts;
  bool latin = false, arabic = false;
  size_t at = 0;
  while (at < name.size()) {
    const size_t start = name.find_first_not_of(" \t", at);
    if (start == std::string_view::npos) break;
    const size_t end = std::min(name.find_first_of(" \t", start), name.size());
    const std::string_view word = name.substr(start, end - start);
    const bool a = HasArabicLetter(word), l = HasLatinLetter(word);
    if (!a) Append(parts.english, word);
    if (!l) Append(parts.arabic, word);
    latin = latin || l;
    arabic = arabic || a;
    at = end;
  }
  if (!latin) parts.english.clear();
  if (!arabic) parts.arabic.clear();
  if (!latin && !arabic) parts.english = std::string(name);
  return parts;
}

Text BilingualNameText(std::string_view name, std::string_view english) {
  NameParts parts = SplitBilingualName(name);
  if (!blank(english)) parts.english = std::string(english);
  return NameText(parts.english, parts.arabic);
}

}  // namespace web
