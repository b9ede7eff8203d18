// How the daily transactions screen prints the day's vouchers. The printout lives in the report screens,
// built above this library, so it is handed in at start-up; until one is set "Print" prints nothing.
#pragma once

#include <cstdint>
#include <functional>

namespace accounts {

// Prints the vouchers of Day (yyyymmdd); false when nothing was printed.
using DailyTransPrinter = std::function<bool(int32_t Day)>;

// Start-up only (tests may set and clear it).
void SetDailyTransPrinter(DailyTransPrinter Printer);
// The set printer's answer, or false when none is set.
bool PrintDailyTrans(int32_t Day);

}  // namespace accounts
