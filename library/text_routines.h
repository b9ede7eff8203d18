// Variant values as text, choosing between two values, blank tests, safe number conversion and text
// replacement.
#pragma once

#include <cstdint>
#include <stdexcept>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/variant.h"

namespace lib {

// A null value asked for as text.
class VariantConversionError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// "TRUE"/"FALSE" for Booleans, "" for an empty value, integers in decimal, floats with up to 15 significant
// digits ("0.3", "1.5"), currency in its exact text ("12.5"), date-times as "yyyy-mm-dd hh:nn:ss" (date alone
// at midnight). A null value throws VariantConversionError.
std::string VarToText(const db::Variant& value);
bool IsTrueText(std::string_view text);  // "TRUE" in any letter case
// Equal but for the case of ASCII letters (Arabic has no letter case).
bool SameText(std::string_view a, std::string_view b);
std::string BoolToText(bool value);  // "True" / "False"
std::string IntToText(int64_t value);

// Both values are computed by the caller; the chosen one is returned as a copy.
template <class T>
T IIf(bool condition, T trueValue, T falseValue) {
  return condition ? std::move(trueValue) : std::move(falseValue);
}
inline std::string IIf(bool condition, const char* trueValue, const char* falseValue) {
  return condition ? trueValue : falseValue;
}
inline std::string IIf(bool condition, std::string_view trueValue, std::string_view falseValue) {
  return std::string(condition ? trueValue : falseValue);
}

// True when nothing but spaces and control characters is left.
bool IsBlank(std::string_view text);
// The whole number (32-bit, surrounding blanks allowed), or 0 when text is not one.
int TextToInt(std::string_view text);
// Same reading; false (value untouched) when text is not a whole number.
bool TryTextToInt(std::string_view text, int& value);
// The number with "." as decimal separator (surrounding blanks allowed), or 0 when text is not one.
double TextToFloat(std::string_view text);
// Decimal text of value left-padded with "0" to width when width > 0 (width taken modulo 16); a longer text
// is not cut.
std::string IntToStrZero(uint64_t value, int width);

enum ReplaceFlags : unsigned {
  rfNone = 0,
  rfReplaceAll = 1,  // every occurrence, not only the first
  rfIgnoreCase = 2,  // ASCII letters compared without case (Arabic has none)
};
std::string StrReplace(std::string_view text, std::string_view oldPattern, std::string_view newPattern,
                       unsigned flags);
// StrReplace of patterns[i] by values[i], each on the result of the one before. Arrays of different lengths
// show "Replace: number of patterns doesn't match number of data elements." and abort silently.
std::string Replace(std::string_view text, const std::vector<std::string>& patterns,
                    const std::vector<std::string>& values, unsigned flags);

}  // namespace lib
