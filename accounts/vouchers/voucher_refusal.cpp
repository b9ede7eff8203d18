/*
 * Lets a finished voucher operation pass and stops the calling handler with a message otherwise.
 */
#include "accounts/vouchers/voucher_refusal.h"

#include "core/messages.h"
#include "core/uni_main_module.h"

namespace accounts {

void ShowUnlessDone(const VoucherResult& Result, web::Form* Form) {
  if (Result) return;
  core::ShowMsgAndAbort(Result.Text(core::CurrentIsArabic()), Form);
}

}  // namespace accounts
