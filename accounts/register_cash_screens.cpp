#include "accounts/register_cash_screens.h"

#include "accounts/cash_book/cash_book_form.h"
#include "accounts/cash_box/cash_voucher_form.h"
#include "accounts/cash_transfer/cash_transfer_forms.h"
#include "accounts/daily_trans/daily_trans_form.h"
#include "core/service_openers.h"

namespace accounts {

void RegisterCashScreens() {
  core::Services().ShowCashDeposit = [](int32_t Trans_id) { ShowCashDeposit(Trans_id); };
  core::Services().ShowCashDraw = [](int32_t Trans_id) { ShowCashDraw(Trans_id); };
  core::RegisterOpener("ShowDailyTrans", [] { ShowDailyTrans(); });
  core::RegisterOpener("CashBook", [] { ShowCashBook(); });
  core::RegisterOpener("CashTransfer", [] { ShowCashTransfer(); });
}

}  // namespace accounts
