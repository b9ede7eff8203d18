/*
 * Tests, filters and builds short texts, splits a balance and looks up controls on a form.
 * ReplaceSQLFlags and LangText2 depend on the current session; without one, the flags become "0"
 * and the text is English.
 */
#include "core/text_routines.h"

#include <array>
#include <charconv>
#include <cstdint>
#include <random>

#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/text_routines.h"
#include "platform/web/form.h"

namespace core {
namespace {

std::string Trimmed(std::string_view text) {
  const size_t first = text.find_first_not_of(' ');
  // A text of nothing but spaces ends here as empty. Tabs and line breaks are not trimmed.
  if (first == std::string_view::npos) return {};
  const size_t last = text.find_last_not_of(' ');
  return std::string(text.substr(first, last - first + 1));
}

}  // namespace

bool IsSafeSqlText(std::string_view Text) {
  // clang-format off
  static constexpr std::array<std::string_view, 32> kFragments = {
      "--", ";--", ";", "/*", "*/", "''", "@@", "@", "char", "nchar", "varchar", "nvarchar", "alter", "begin",
      "cast", "create", "cursor", "declare", "delete", "drop", "end", "exec", "execute", "fetch", "insert",
      "kill", "select", "sys", "sysobjects", "syscolumns", "table", "update"};
  // clang-format on
  for (std::string_view fragment : kFragments) {
    // Removing a fragment shortens the text exactly when the fragment occurs, so comparing sizes
    // serves as a search without regard to case. It also matches inside words: "Weekend" is
    // refused for "end".
    if (lib::StrReplace(Text, fragment, "", lib::rfReplaceAll | lib::rfIgnoreCase).size() != Text.size()) {
      return false;
    }
  }
  return true;
}

std::string ReplaceSQLFlags(std::string_view SQL) {
  const TUniMainModule* m = UniMainModule();
  const bool amPm = m && m->SetupData.TimeAM_PM;
  const std::string arabic = CurrentIsArabic() ? "1" : "0";
  std::string result = lib::StrReplace(SQL, "@8", amPm ? "1" : "0", lib::rfReplaceAll | lib::rfIgnoreCase);
  result = lib::StrReplace(result, "@9", arabic, lib::rfReplaceAll | lib::rfIgnoreCase);
  return lib::StrReplace(result, "@0", arabic, lib::rfReplaceAll);
}

std::string FilterNumberText(std::string_view Text) {
  std::string text = Trimmed(Text);
  std::string result;
  for (size_t i = 0; i < text.size(); ++i) {
    const char c = text[i];
    // The look back is into the source, not the result, so blanks on both sides of a dropped
    // character both stay: "12 a 3" gives "12", two blanks and "3".
    if (c == ' ' && i > 0 && text[i - 1] == ' ') continue;
    if ((c >= '0' && c <= '9') || c == ' ' || c == '+' || c == '-') result += c;
  }
  return result;
}

bool IsIntegerText(std::string_view Text) {
  int value = 0;
  auto [end, ec] = std::from_chars(Text.data(), Text.data() + Text.size(), value);
  // A number too large for int sets ec, and "12x" stops before the end of the text.
  if (ec != std::errc() || end != Text.data() + Text.size()) return false;
  // Writing the value back catches what parses but is not in plain form: "007" gives "7" and "-0"
  // gives "0".
  return std::to_string(value) == Text;
}

std::string PadNumber(int Width, int64_t Value) {
  std::string digits = std::to_string(Value);
  // A Width of 20 counts as 4, so 7 becomes "0007", and 16 counts as 0 and pads nothing. Longer
  // numbers are not cut.
  const size_t width = static_cast<size_t>(Width & 15);
  if (digits.size() < width) digits.insert(0, width - digits.size(), '0');
  return digits;
}

std::string BoolTo01(bool Flag) {
  return Flag ? "1" : "0";
}

std::string TextToLetterHex(std::string_view Text) {
  static constexpr std::string_view kLetters = "ABCDEFGHIJKLMNOP";
  std::string result;
  result.reserve(Text.size() * 2);
  // The unsigned type keeps the shifted index between 0 and 15 for bytes above 127. "A" is 0x41,
  // so it gives "B" for 1 and then "E" for 4.
  for (unsigned char c : Text) {
    result += kLetters[c & 0x0F];
    result += kLetters[c >> 4];
  }
  return result;
}

void NewGuidName(std::string_view Suffix, std::string& Result) {
  static constexpr std::string_view kHex = "0123456789ABCDEF";
  std::random_device device;
  for (int i = 0; i < 16; ++i) {
    const unsigned byte = device() & 0xFF;
    // Text already in Result stays in front, so a caller can pass in a folder path.
    Result += kHex[byte >> 4];
    Result += kHex[byte & 0x0F];
  }
  Result += Suffix;
}

std::string LangText2(std::string_view ArabicText, std::string_view EnglishText) {
  return LangText(ArabicText, EnglishText);
}

void SplitBalance(db::Currency& DebitSide, db::Currency& CreditSide, db::Currency Debits,
                  db::Currency Credits) {
  // Debits of 300 and credits of 120 give 180 and 0. Equal amounts take the other branch, where
  // the difference is 0. The amounts come by value, so the results may be written over the
  // caller's same variables.
  if (Debits > Credits) {
    DebitSide = Debits - Credits;
    CreditSide = {};
  } else {
    DebitSide = {};
    CreditSide = Credits - Debits;
  }
}

web::Control* FindComponentByName(const web::Form& Form, std::string_view Name) {
  web::Control* found = Form.find(Name);
  // Whatever find returns, a name that differs in letter case gives null.
  return found && found->name() == Name ? found : nullptr;
}

void ActivateOpenForm(std::string_view) {}

}  // namespace core
