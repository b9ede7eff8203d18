#include "platform/web/record_name.h"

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
  return Text(PickName(english, arabic, false), PickName(english, arabic, true));
}

}  // namespace web
