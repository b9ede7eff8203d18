/*
 * Converts values to and from text, and compares and replaces text byte by byte with only ASCII
 * letters folded. The number readers share one scheme: trim, drop a leading plus, parse, and
 * accept the result only when the whole text was used up. Unreadable numbers come back as 0 or
 * false, while a null variant throws and replacement lists of unequal length abort. No state is
 * kept between calls.
 */
#include "library/text_routines.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "library/message_boxes.h"
#include "platform/web/silent_abort.h"

namespace lib {

namespace {

// The casts to unsigned char keep UTF-8 bytes from 0x80 up, as in Arabic text, from comparing as
// negative and being trimmed as blanks.
std::string_view TrimBlanks(std::string_view text) {
  while (!text.empty() && static_cast<unsigned char>(text.front()) <= ' ') text.remove_prefix(1);
  while (!text.empty() && static_cast<unsigned char>(text.back()) <= ' ') text.remove_suffix(1);
  return text;
}

char AsciiLower(char c) {
  return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}

// Up to 15 significant digits, the way amounts and quantities have always been shown: 0.1 + 0.2 is "0.3",
// 1e20 is "1E20".
std::string FloatToText(double value) {
  if (std::isnan(value)) return "NAN";
  if (std::isinf(value)) return value > 0 ? "INF" : "-INF";
  char buffer[40];
  std::snprintf(buffer, sizeof buffer, "%.15G", value);
  std::string text = buffer;
  size_t e = text.find('E');
  if (e == std::string::npos) return text;
  std::string mantissa = text.substr(0, e);
  // snprintf writes a sign and at least two exponent digits; atoi drops the plus and the leading
  // zeros, so "1E+20" becomes "1E20" and "1E-05" becomes "1E-5".
  int exponent = std::atoi(text.c_str() + e + 1);
  return mantissa + "E" + std::to_string(exponent);
}

}  // namespace

std::string VarToText(const db::Variant& value) {
  switch (value.Type()) {
    case db::VarType::Null:
      throw VariantConversionError("Could not convert variant of type (Null) into type (String)");
    case db::VarType::Empty:
      return "";
    case db::VarType::Bool:
      return value.GetBool() ? "TRUE" : "FALSE";
    case db::VarType::Float:
      return FloatToText(value.GetFloat());
    default:
      return value.AsText();
  }
}

bool SameText(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (AsciiLower(a[i]) != AsciiLower(b[i])) return false;
  }
  return true;
}

bool IsTrueText(std::string_view text) {
  return SameText(text, "TRUE");
}

std::string BoolToText(bool value) {
  return value ? "True" : "False";
}

std::string IntToText(int64_t value) {
  return std::to_string(value);
}

bool IsBlank(std::string_view text) {
  return TrimBlanks(text).empty();
}

bool TryTextToInt(std::string_view text, int& value) {
  text = TrimBlanks(text);
  // from_chars reads a minus sign but not a plus, so the plus is taken off first.
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  int parsed = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), parsed);
  // The test on end turns down "12abc", where from_chars stops after 12 without an error.
  if (text.empty() || ec != std::errc() || end != text.data() + text.size()) return false;
  value = parsed;
  return true;
}

int TextToInt(std::string_view text) {
  int value = 0;
  return TryTextToInt(text, value) ? value : 0;
}

double TextToFloat(std::string_view text) {
  text = TrimBlanks(text);
  if (!text.empty() && text.front() == '+') text.remove_prefix(1);
  double value = 0;
  auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  // from_chars also reads "inf" and "nan"; isfinite turns those into 0.
  if (ec != std::errc() || end != text.data() + text.size() || text.empty() || !std::isfinite(value))
    return 0;
  return value;
}

std::string IntToStrZero(uint64_t value, int width) {
  std::string text = std::to_string(value);
  // Width 20 pads to 4 digits and width 16 not at all; a negative width stays negative or becomes
  // 0, so it pads nothing either.
  width %= 16;
  if (width > 0 && text.size() < static_cast<size_t>(width)) text.insert(0, width - text.size(), '0');
  return text;
}

std::string StrReplace(std::string_view text, std::string_view oldPattern, std::string_view newPattern,
                       unsigned flags) {
  // An empty pattern would match without moving pos, and with rfReplaceAll the loop would not end.
  if (oldPattern.empty()) return std::string(text);
  const bool ignoreCase = flags & rfIgnoreCase;
  auto matchesAt = [&](size_t pos) {
    if (pos + oldPattern.size() > text.size()) return false;
    for (size_t i = 0; i < oldPattern.size(); ++i) {
      char a = text[pos + i], b = oldPattern[i];
      if (ignoreCase ? AsciiLower(a) != AsciiLower(b) : a != b) return false;
    }
    return true;
  };
  std::string out;
  out.reserve(text.size());
  size_t pos = 0;
  while (pos < text.size()) {
    if (matchesAt(pos)) {
      // The scan goes on behind the match in the source, so inserted text is not searched again:
      // "aa" to "b" in "aaa" gives "ba".
      out += newPattern;
      pos += oldPattern.size();
      if (!(flags & rfReplaceAll)) break;
    } else {
      out += text[pos++];
    }
  }
  out += text.substr(pos);
  return out;
}

std::string Replace(std::string_view text, const std::vector<std::string>& patterns,
                    const std::vector<std::string>& values, unsigned flags) {
  if (patterns.size() != values.size()) {
    ShowErrorAbort("Replace: number of patterns doesn't match number of data elements.");
  }
  std::string result(text);
  // The order of the pairs matters: "a" to "b" followed by "b" to "c" turns "a" into "c".
  for (size_t i = 0; i < patterns.size(); ++i) result = StrReplace(result, patterns[i], values[i], flags);
  return result;
}

}  // namespace lib
