// Amounts written in Arabic words for invoices and receipts: the whole part of the amount, group by group of
// three digits, with the currency names of the settings (CurrNames: singular, dual, plural, singular
// accusative). The wording follows the clinic's printed documents word for word, including their blanks.
#pragma once

#include <array>
#include <string>
#include <string_view>

#include "platform/db/currency.h"

namespace core {

// [0] singular, [1] dual, [2] plural, [3] singular accusative (the settings' CurrNames[1] to [4]).
using TCurrencyNames = std::array<std::string, 4>;

// The names the settings start with: ريال, ريالان, ريالات, ريالاً.
const TCurrencyNames& DefaultCurrencyNames();
// The current session's CurrNames; the defaults outside a session.
TCurrencyNames SessionCurrencyNames();

// The words of one group of three digits ("007"); Scale 0 units, 1 thousands, 2 millions, 3 milliards.
// TensUnits receives the group's last two digits as a number. "000" gives "".
std::string ThreeDigitsToArabicWords(std::string_view Digits, int Scale, int& TensUnits,
                                     const TCurrencyNames& names);

// The amount rounded to two decimals; its whole part in words (the decimals are not written). An amount
// below one gives a blank and the singular currency name. A negative amount is written by its size (the
// sign is not spoken); amounts of a trillion or more give "".
std::string AmountToArabicWords(db::Currency Amount, const TCurrencyNames& names);
// With the current session's currency names.
std::string AmountToArabicWords(db::Currency Amount);
void AmountToArabicWords(std::string& Result, db::Currency Amount);

}  // namespace core
