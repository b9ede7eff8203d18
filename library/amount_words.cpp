#include "library/amount_words.h"

#include <array>
#include <stdexcept>
#include <string_view>

namespace lib {

namespace {

constexpr std::array<std::string_view, 20> kUnits = {
    "",         "One",     "Two",     "Three",     "Four",     "Five",    "Six",
    "Seven",    "Eight",   "Nine",    "Ten",       "Eleven",   "Twelve",  "Thirteen",
    "Fourteen", "Fifteen", "Sixteen", "Seventeen", "Eighteen", "Nineteen"};
// Index 0 and 1 are never used: the tens digit 1 takes the units table.
constexpr std::array<std::string_view, 10> kTens = {"",      "",      "Twenty",  "Thirty", "Forty",
                                                    "Fifty", "Sixty", "Seventy", "Eighty", "Ninety"};
constexpr std::array<std::string_view, 4> kGroups = {"", "Thousand", "Million", "Billion"};

void AddWord(std::string& out, std::string_view word) {
  if (word.empty()) return;
  if (!out.empty()) out += ' ';
  out += word;
}

// Words of one group of three digits (value 0..999) with its group word.
std::string GroupWords(int value, int groupIndex) {
  std::string out;
  if (value == 0) return out;
  const int hundreds = value / 100, lastTwo = value % 100, tens = lastTwo / 10;
  if (hundreds > 0) {
    std::string word = std::string(kUnits[hundreds]) + " Hundred";
    if (hundreds > 1) word += 's';
    if (lastTwo != 0) word += " And";
    AddWord(out, word);
  }
  if (tens == 1) {
    AddWord(out, kUnits[lastTwo]);
  } else {
    AddWord(out, kTens[tens]);
    AddWord(out, kUnits[lastTwo % 10]);
  }
  std::string group(kGroups[groupIndex]);
  if (groupIndex > 0 && value > 1) group += 's';
  AddWord(out, group);
  return out;
}

}  // namespace

std::string AmountToEnglishWords(db::Currency amount) {
  // Whole units after rounding to two decimals, a half away from zero, as the two-decimal text had it.
  const int64_t raw = amount.Raw();
  if (raw < 0) throw std::out_of_range("AmountToEnglishWords: negative amount");
  const int64_t cents = (raw + 50) / 100;
  const int64_t whole = cents / 100;
  if (whole > 999'999'999'999LL) throw std::out_of_range("AmountToEnglishWords: amount too large");

  std::array<int, 4> groups{};  // units, thousands, millions, billions
  int64_t rest = whole;
  for (int& g : groups) {
    g = static_cast<int>(rest % 1000);
    rest /= 1000;
  }
  std::string out;
  for (int index = 3; index >= 0; --index) {
    // " And" joins two neighbouring groups only when both are spoken.
    if (index < 3 && groups[index + 1] != 0 && groups[index] != 0) AddWord(out, "And");
    AddWord(out, GroupWords(groups[index], index));
  }
  return out;
}

}  // namespace lib
