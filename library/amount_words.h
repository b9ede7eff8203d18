// English words of the whole part of a money amount, for receipts and invoices; callers add their own
// currency words and "ONLY".
#pragma once

#include <string>

#include "platform/db/currency.h"

namespace lib {

// 1234 -> "One Thousand And Two Hundreds And Thirty Four"; 0 -> "". The cents are not spoken, but cents that
// round up make a whole unit (999.995 -> "One Thousand"). Amounts below 0 or from 999,999,999,999.995 up
// throw std::out_of_range.
std::string AmountToEnglishWords(db::Currency amount);

}  // namespace lib
