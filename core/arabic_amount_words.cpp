/*
 * Turns the whole part of an amount into Arabic words, group by group. The rounded amount is
 * printed as twelve zero-padded digits and cut into four groups of three, and each group gets its
 * words and its last two digits as a number. The groups are then joined from the thousands
 * upwards, each higher group put in front of the text so far. The two-digit number travels with
 * the words because it decides whether the scale word is already in them or still has to be added.
 */
#include "core/arabic_amount_words.h"

#include <cstdint>
#include <cstdio>

#include "core/uni_main_module.h"

namespace core {
namespace {

// clang-format off
constexpr std::array<std::string_view, 10> kUnits = {
    "", "واحد", "إثنان", "ثلاثة", "أربعة", "خمسة", "ستة", "سبعة", "ثمانية", "تسعة"};
constexpr std::array<std::string_view, 10> kTens = {
    "", "عشرة", "عشرون", "ثلاثون", "أربعون", "خمسون", "ستون", "سبعون", "ثمانون", "تسعون"};
constexpr std::array<std::string_view, 10> kHundreds = {
    "", "مائة", "مائتان", "ثلاثمائة", "أربعمائة", "خمسمائة", "ستمائة", "سبعمائة", "ثمانمائة", "تسعمائة"};
// Per scale 1..3 (thousands, millions, milliards); index 0 is the currency and comes from the names.
constexpr std::array<std::string_view, 4> kScaleSingular = {"", "ألف", "مليون", "مليار"};
constexpr std::array<std::string_view, 4> kScaleDual = {"", "ألفان", "مليونان", "ملياران"};
constexpr std::array<std::string_view, 4> kScalePlural = {"", "آلاف", "ملايين", "مليارات"};
// Used only when a group ending in 11 to 99 is followed by lower groups: 15,001 takes this form,
// while 15,000 takes the singular because the currency follows directly.
constexpr std::array<std::string_view, 4> kScaleAccusative = {"", "ألفاً", "مليوناً", "ملياراً"};
// clang-format on
constexpr std::string_view kAnd = "و";
constexpr std::string_view kTeen = "عشر";
constexpr std::string_view kFeminine = "ة";

std::string Singular(int scale, const TCurrencyNames& n) {
  return scale == 0 ? n[0] : std::string(kScaleSingular[scale]);
}
std::string Dual(int scale, const TCurrencyNames& n) {
  return scale == 0 ? n[1] : std::string(kScaleDual[scale]);
}
std::string Plural(int scale, const TCurrencyNames& n) {
  return scale == 0 ? n[2] : std::string(kScalePlural[scale]);
}
// Only the units group names the currency after tens; the scale words follow in AmountToArabicWords.
std::string CurrencyAfterTens(int scale, const TCurrencyNames& n) {
  return scale == 0 ? " " + n[3] : "";
}

// Any other character counts as zero, so a group never fails on its content, only on its length or
// scale.
int Digit(char c) {
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

// One step of AmountToArabicWords: puts the words of a higher group (W, with its tens-units T) before the
// words of the lower groups gathered so far.
void JoinHigherGroup(std::string& R, const std::string& W, int T, int scale, const TCurrencyNames& n) {
  // With lower words present, T above 10 means W ends without a scale word, so it is added here.
  // For T from 0 to 10 W already holds it: 1,015 joins "ألف" to the words of 15 with just the
  // "and". An empty W leaves R unchanged.
  if (!R.empty()) {
    if (T > 10) {
      R = W + " " + std::string(kScaleAccusative[scale]) + " " + std::string(kAnd) + R;
    } else if (!W.empty()) {
      R = W + " " + std::string(kAnd) + R;
    }
  }
  // Nothing lower was written, so the currency name is added here. An empty W has T 0 and gives a
  // blank and the singular name, which is how an amount of zero gets its text.
  if (R.empty()) {
    if (T < 11) {
      R = W + " " + n[0];
    } else {
      R = W + " " + std::string(kScaleSingular[scale]) + " " + n[3];
    }
  }
}

}  // namespace

const TCurrencyNames& DefaultCurrencyNames() {
  // Built on the first call and shared afterwards, so the returned reference stays valid for the
  // rest of the program.
  static const TCurrencyNames names = {"ريال", "ريالان", "ريالات", "ريالاً"};
  return names;
}

TCurrencyNames SessionCurrencyNames() {
  if (TUniMainModule* m = UniMainModule()) return m->SetupData.CurrNames;
  return DefaultCurrencyNames();
}

std::string ThreeDigitsToArabicWords(std::string_view Digits, int Scale, int& TensUnits,
                                     const TCurrencyNames& names) {
  // Set before the checks, so a refused group still leaves a defined number for the join.
  TensUnits = 0;
  if (Digits.size() != 3 || Scale < 0 || Scale > 3) return {};
  const int h = Digit(Digits[0]), t = Digit(Digits[1]), u = Digit(Digits[2]);
  const int tu = t * 10 + u;
  TensUnits = tu;
  if (h == 0 && tu == 0) return {};

  std::string part;
  if (t == 0) {
    // For the currency the name comes before the word for one, which takes the feminine ending
    // when the name contains that letter. A scale word stands alone: 1,000 starts with "ألف", not
    // with "one thousand".
    if (u == 1) {
      if (Scale == 0) {
        part = names[0] + " " + std::string(kUnits[1]);
        if (names[0].find(kFeminine) != std::string::npos) part += kFeminine;
      } else {
        part = kScaleSingular[Scale];
      }
    } else if (u == 2) {
      part = Dual(Scale, names);
    } else if (u >= 3) {
      part = std::string(kUnits[u]) + " " + Plural(Scale, names);
    }
  } else if (u == 0) {
    // Ten takes the plural like three to nine. From twenty on the currency is in the accusative,
    // and a higher scale adds nothing here because the join supplies its word.
    if (t == 1) {
      part = std::string(kTens[1]) + " " + Plural(Scale, names);
    } else {
      part = std::string(kTens[t]) + CurrencyAfterTens(Scale, names);
    }
  } else if (tu >= 11 && tu <= 19) {
    // Eleven and twelve have first words of their own; 13 to 19 use the plain units.
    const std::string_view first = tu == 11 ? "أحد" : tu == 12 ? "إثنا" : kUnits[u];
    part = std::string(first) + " " + std::string(kTeen) + " " + CurrencyAfterTens(Scale, names);
  } else {
    // The unit is spoken before the tens: 25 gives "خمسة وعشرون".
    part = std::string(kUnits[u]) + " " + std::string(kAnd) + std::string(kTens[t]) +
           CurrencyAfterTens(Scale, names);
  }

  if (h == 0) return part;
  const std::string hundreds(kHundreds[h]);
  // The currency or scale word, if due, is already inside part. Only a round hundred, such as 300,
  // needs the singular added below.
  if (!part.empty()) return hundreds + " " + std::string(kAnd) + part;
  return hundreds + " " + Singular(Scale, names);
}

std::string AmountToArabicWords(db::Currency Amount, const TCurrencyNames& names) {
  // Rounding comes before the integer division that drops the decimals, so 9.999 is written as ten
  // and not as nine.
  int64_t whole = Amount.Round(2).Raw() / db::Currency::kScale;
  if (whole < 0) whole = -whole;
  // Twelve digits are the most that four groups can hold; this limit also keeps the text within
  // the buffer with its terminator.
  if (whole >= 1'000'000'000'000) return {};
  char digits[13];
  std::snprintf(digits, sizeof digits, "%012lld", static_cast<long long>(whole));
  const std::string_view all(digits, 12);

  std::array<std::string, 4> W;  // units, thousands, millions, milliards
  std::array<int, 4> T{};
  for (int scale = 0; scale < 4; ++scale) {
    // Scale 0 reads from position 9 and scale 3 from position 0: 1,234,567 is "000001234567", so
    // the units group is "567" and the millions group "001".
    W[scale] =
        ThreeDigitsToArabicWords(all.substr(static_cast<size_t>(9 - 3 * scale), 3), scale, T[scale], names);
  }

  std::string R = W[0];
  JoinHigherGroup(R, W[1], T[1], 1, names);
  // With both groups empty, R holds just the blank and currency name from the join. It is cleared
  // so that 2,000,000 gives "مليونان ريال" and not the millions joined by "and" to a lone currency
  // name. The last join fills R again when the whole amount is zero.
  if (W[0].empty() && W[1].empty()) R.clear();
  JoinHigherGroup(R, W[2], T[2], 2, names);
  if (W[0].empty() && W[1].empty() && W[2].empty()) R.clear();
  JoinHigherGroup(R, W[3], T[3], 3, names);
  return R;
}

std::string AmountToArabicWords(db::Currency Amount) {
  return AmountToArabicWords(Amount, SessionCurrencyNames());
}

void AmountToArabicWords(std::string& Result, db::Currency Amount) {
  Result = AmountToArabicWords(Amount);
}

}  // namespace core
