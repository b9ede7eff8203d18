/*
 * Chooses texts by session language, joins WHERE conditions and formats minutes. The overloads
 * that fill Result delegate to those that return a string.
 */
#include "core/shared_routines.h"

#include "core/uni_main_module.h"
#include "library/text_routines.h"

namespace core {

std::string LangText(std::string_view ArabicText, std::string_view EnglishText) {
  return std::string(CurrentIsArabic() ? ArabicText : EnglishText);
}

void LangText(std::string_view ArabicText, std::string_view EnglishText, std::string& Result) {
  Result = LangText(ArabicText, EnglishText);
}

void AddCondition(std::string_view Condition, std::string& Where, bool IsAnd) {
  if (lib::IsBlank(Condition)) return;
  // The brackets keep an Or inside one condition from regrouping with its neighbours: "(a)" plus
  // "b" gives "(a) And (b)".
  if (!lib::IsBlank(Where)) Where += IsAnd ? " And " : " Or ";
  Where += "(";
  Where += Condition;
  Where += ")";
}

std::string MinutesToTimeText(int Minutes, bool twelveHour, bool arabic) {
  if (Minutes <= 0) return "";
  int mm = Minutes % 60;
  int h = Minutes / 60;
  std::string suffix;
  if (twelveHour) {
    // The suffix needs the 24-hour value, so it is chosen before 12 is taken off: 810 minutes is
    // hour 13, "p", then "01:30p".
    suffix = h > 11 ? (arabic ? "م" : "p") : (arabic ? "ص" : "a");
    if (h > 12) h -= 12;
  }
  return lib::IntToStrZero(static_cast<uint64_t>(h), 2) + ":" +
         lib::IntToStrZero(static_cast<uint64_t>(mm), 2) + suffix;
}

void MinutesToTimeText(int Minutes, bool AmPm, std::string& Result) {
  auto* module = UniMainModule();
  // Without a module the result falls back to the 24-hour form.
  bool twelveHour = AmPm && module && module->SetupData.TimeAM_PM;
  Result = MinutesToTimeText(Minutes, twelveHour, module && module->IsArabic);
}

}  // namespace core
