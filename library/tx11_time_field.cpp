/*
 * Converts between clock text and integers that hold the hour times 100 plus the minute, such as
 * 1345 for 13:45. Typed text goes through SetText, which checks it with ReadTimeOfDay and then
 * hands it to SetAsString, the step that stores it. Format24 selects both the parser used there
 * and the layout TimeText produces. Seconds may be typed but are not kept.
 */
#include "library/tx11_time_field.h"

#include <cctype>
#include <cstdio>

#include "library/bidi_mode.h"
#include "library/int_date.h"
#include "library/words.h"

namespace lib {

namespace {

constexpr std::string_view kArabicAm = "ص";
constexpr std::string_view kArabicPm = "م";

std::string_view TrimSpaces(std::string_view s) {
  while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
  while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
  return s;
}

bool EndsWithNoCase(std::string_view s, std::string_view suffix) {
  if (s.size() < suffix.size()) return false;
  for (size_t i = 0; i < suffix.size(); ++i)
    if (std::tolower(static_cast<unsigned char>(s[s.size() - suffix.size() + i])) != suffix[i]) return false;
  return true;
}

// One or two digits only, so a part is at most 99, and an empty piece, as in "9:" or ":30", is
// refused.
bool AllDigits(std::string_view s) {
  if (s.empty() || s.size() > 2) return false;
  for (char c : s)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

}  // namespace

Tx11TimeField::Tx11TimeField(std::string fieldName) : TSmallintField(std::move(fieldName)) {
  ValidChars = U".0123456789:";
}

bool Tx11TimeField::ReadTimeOfDay(std::string_view text, int& hour, int& minute) {
  text = TrimSpaces(text);
  int designator = 0;  // 1 am, 2 pm
  for (auto [suffix, kind] :
       {std::pair{std::string_view("am"), 1}, {std::string_view("pm"), 2}, {kArabicAm, 1}, {kArabicPm, 2}}) {
    if (EndsWithNoCase(text, suffix)) {
      designator = kind;
      text = TrimSpaces(text.substr(0, text.size() - suffix.size()));
      break;
    }
  }
  int parts[3] = {0, 0, 0};
  int count = 0;
  while (true) {
    size_t colon = text.find(':');
    std::string_view piece = text.substr(0, colon);
    // The count test comes before the write, so a fourth piece cannot run past the end of parts.
    if (count == 3 || !AllDigits(piece)) return false;
    parts[count++] =
        (piece[0] - '0') * (piece.size() == 2 ? 10 : 1) + (piece.size() == 2 ? piece[1] - '0' : 0);
    if (colon == std::string_view::npos) break;
    text.remove_prefix(colon + 1);
  }
  if (parts[1] > 59 || parts[2] > 59) return false;
  // Both outputs are written before the hour is checked, so after a false return they may hold
  // values such as 24 and must not be used.
  hour = parts[0];
  minute = parts[1];
  if (designator == 0) return hour <= 23;
  if (hour < 1 || hour > 12) return false;
  // 12 am becomes 0 and 12 pm becomes 0 + 12 = 12, while 1 pm becomes 13.
  if (hour == 12) hour = 0;
  if (designator == 2) hour += 12;
  return true;
}

std::string Tx11TimeField::TimeText(int time, bool format24) {
  int h = time / 100, m = time % 100;
  char buf[32];
  if (format24) {
    std::snprintf(buf, sizeof buf, "%02d:%02d", h, m);
    return buf;
  }
  bool pm = h > 11;
  int shown = pm ? h - 12 : h;
  // Time 1345 shows as 01:45 pm; 0 and 1200 both give zero here and show as 12:00 am and 12:00 pm.
  if (shown == 0) shown = 12;
  std::snprintf(buf, sizeof buf, "%02d:%02d", shown, m);
  bool rtl = IsProgramRightToLeft();
  return std::string(buf) + (pm ? (rtl ? " م" : " pm") : (rtl ? " ص" : " am"));
}

int Tx11TimeField::AsMinIndex() const {
  int v = static_cast<int>(AsInteger());
  // 1345 gives 13 * 60 + 45 = 825, and SetAsMinIndex turns 825 back into 1345.
  return v / 100 * 60 + v % 100;
}

void Tx11TimeField::SetAsMinIndex(int minutes) {
  SetAsInteger(minutes / 60 * 100 + minutes % 60);
}

std::string Tx11TimeField::AsString() const {
  return IsNull() ? std::string() : TimeText(static_cast<int>(Value().AsInt()), Format24);
}
db::DateTime Tx11TimeField::AsDateTime() const {
  return IntToTime(static_cast<int>(AsInteger()));
}

void Tx11TimeField::SetAsString(std::string_view text) {
  if (text.empty()) {
    StoreValue(db::Variant::Null());
    return;
  }
  int64_t hour = 0, minute = 0;
  if (Format24) {
    std::string rest(text);
    hour = ParseWholeNumber(NextWord(rest, ":."));
    minute = ParseWholeNumber(NextWord(rest, ":."));
  } else {
    std::string t(text);
    for (auto& c : t)
      if (c == '.') c = ':';
    int h = 0, m = 0;
    if (!ReadTimeOfDay(t, h, m))
      throw db::Error(failure::Kind::BadValue, "'" + std::string(text) + "' is not a valid time.");
    hour = h;
    minute = m;
  }
  // ReadTimeOfDay has already checked the range for the 12-hour branch; the 24-hour branch takes
  // bare numbers and depends on this test.
  if (hour < 0 || hour > 23 || minute < 0 || minute > 59)
    throw db::Error(failure::Kind::Refusal,
                    IsProgramRightToLeft() ? "قيمة الوقت غير صحيحة." : "Invalid Time value.");
  StoreValue(db::Variant(hour * 100 + minute));
}

void Tx11TimeField::SetAsDateTime(db::DateTime value) {
  StoreValue(db::Variant(int64_t{TimeToInt(value)}));
}

void Tx11TimeField::SetText(std::string_view text) {
  std::string t(text);
  for (auto& c : t)
    if (c == '.') c = ':';
  int h = 0, m = 0;
  if (!ReadTimeOfDay(t, h, m)) {
    ShowIncorrectNumber();
    StoreValue(db::Variant::Null());
    return;
  }
  SetAsString(t);
}

bool Tx11TimeField::IsValidChar(char32_t c) const {
  if (c == '.' || c == ':' || (c >= '0' && c <= '9')) return true;
  // Suffix letters are accepted only on the 12-hour clock. A space is not, but 1:45pm reads the
  // same as 1:45 pm.
  if (Format24) return false;
  if (IsProgramRightToLeft()) return c == U'ص' || c == U'م';
  return c == 'A' || c == 'M' || c == 'P' || c == 'a' || c == 'm' || c == 'p';
}

}  // namespace lib
