// How a screen reports what a voucher operation could not do: the refusal or error in the session's
// language in a box, then the silent abort that ends the handler, so the screen's own save ends there too.
//
//   accounts::ShowUnlessDone(accounts::CancelVoucher(conn, kind, id), this);
#pragma once

#include "accounts/vouchers/voucher_record.h"

namespace web {
class Form;
}

namespace accounts {

// Nothing when Result is done; otherwise the box and the abort.
void ShowUnlessDone(const VoucherResult& Result, web::Form* Form = nullptr);

}  // namespace accounts
