// Small routines used all over the program: the session-language text choice, WHERE-text building and
// minutes shown as a clock time.
#pragma once

#include <string>
#include <string_view>

namespace core {

// ArabicText in an Arabic session, else EnglishText (English outside a session).
std::string LangText(std::string_view ArabicText, std::string_view EnglishText);
void LangText(std::string_view ArabicText, std::string_view EnglishText, std::string& Result);

// Appends "(" + Condition + ")" to Where, joined by " And " (IsAnd) or " Or " when Where is not blank.
// A blank Condition leaves Where unchanged.
void AddCondition(std::string_view Condition, std::string& Where, bool IsAnd);

// Minutes after midnight as "hh:mm"; 0 or less gives "". With twelveHour the hour runs to 12 and a suffix
// follows: "a"/"p" in English, "ص"/"م" in Arabic.
std::string MinutesToTimeText(int Minutes, bool twelveHour, bool arabic);
// The session form: the twelve-hour form only when AmPm is asked and the TimeAM_PM setting is on.
void MinutesToTimeText(int Minutes, bool AmPm, std::string& Result);

}  // namespace core
