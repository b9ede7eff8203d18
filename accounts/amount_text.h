// Amounts as the cash screens list them: thousands separated, no decimals, blank for zero ("#,#").
#pragma once

#include <string>

#include "platform/db/currency.h"

namespace accounts {

std::string WholeAmountText(db::Currency amount);

}  // namespace accounts
