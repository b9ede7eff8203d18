/*
 * Hands the core one opener per cash screen, so that code holding only the core's service keys can
 * show them. Inside each lambda the unqualified name finds this namespace's own function, not the
 * core key it resembles.
 */
#include "accounts/register_cash_screens.h"

#include "accounts/cash_book/cash_book_form.h"
#include "accounts/cash_box/cash_voucher_form.h"
#include "accounts/cash_transfer/cash_transfer_forms.h"
#include "accounts/daily_trans/daily_trans_form.h"
#include "core/service_openers.h"

namespace accounts {

void RegisterCashScreens() {
  core::Provide(core::ShowCashDeposit, [](int32_t Trans_id) { ShowCashDeposit(Trans_id); });
  core::Provide(core::ShowCashDraw, [](int32_t Trans_id) { ShowCashDraw(Trans_id); });
  core::Provide(core::ShowDailyTrans, [] { ShowDailyTrans(); });
  core::Provide(core::CashBook, [] { ShowCashBook(); });
  core::Provide(core::CashTransfer, [] { ShowCashTransfer(); });
}

}  // namespace accounts
