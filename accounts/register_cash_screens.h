// The cash deposit and draw screens and the daily transactions screen, as the main form reaches them.
#pragma once

namespace accounts {

// Provides core::ShowCashDeposit, core::ShowCashDraw and core::ShowDailyTrans. Start-up
// only. The printouts are the report screens' (PrintVoucher, PrintDailyTrans).
void RegisterCashScreens();

}  // namespace accounts
