// The cash deposit and draw screens and the daily transactions screen, as the main form reaches them.
#pragma once

namespace accounts {

// Sets core::Services().ShowCashDeposit / ShowCashDraw and registers the opener "ShowDailyTrans". Start-up
// only. The printouts are handed in separately (SetCashVoucherPrinter, SetDailyTransPrinter).
void RegisterCashScreens();

}  // namespace accounts
