// Small text routines of the screens: the safe-text test for account names and passwords, the flags of
// report query templates, number texts, letter-hex and unique file names, and the balance split.
#pragma once

#include <string>
#include <string_view>

#include "platform/db/currency.h"

namespace web {
class Control;
class Form;
}  // namespace web

namespace core {

// False when Text holds any of the 32 fragments that can change an SQL statement ("--", ";", "@", "select",
// ...; letter case ignored). Used where a screen refuses such a name or password with its own message; the
// values themselves are always bound.
bool IsSafeSqlText(std::string_view Text);
// "@8" (any case) -> "1"/"0" by the session's TimeAM_PM setting, "@9" (any case) and then "@0" (exact) ->
// "1" in Arabic sessions, else "0".
std::string ReplaceSQLFlags(std::string_view SQL);
// Trimmed, runs of blanks shortened to one, then only digits, blanks, "+" and "-" kept.
std::string FilterNumberText(std::string_view Text);
// Text is exactly the decimal text of a 32-bit integer (no leading zero, no plus sign, no blanks).
bool IsIntegerText(std::string_view Text);
// Value left-padded with "0" to Width characters; only the low four bits of Width count.
std::string PadNumber(int Width, int64_t Value);
std::string BoolTo01(bool Flag);
// Each byte as two letters of "ABCDEFGHIJKLMNOP": its low four bits, then its high four bits.
std::string TextToLetterHex(std::string_view Text);
// Appends 32 upper-case hex digits of a new random identifier and then Suffix: a unique file name.
void NewGuidName(std::string_view Suffix, std::string& Result);
// The Arabic text in Arabic sessions, else the English one.
std::string LangText2(std::string_view ArabicText, std::string_view EnglishText);
// The positive difference of the two amounts on the larger side, 0 on the other (both 0 when equal).
void SplitBalance(db::Currency& DebitSide, db::Currency& CreditSide, db::Currency Debits,
                  db::Currency Credits);

// The first control of Form named Name exactly (letter case included), or null.
web::Control* FindComponentByName(const web::Form& Form, std::string_view Name);
// Openers call it when a form of that name is already open; the browser already shows it, so it does
// nothing.
void ActivateOpenForm(std::string_view FormName);

}  // namespace core
