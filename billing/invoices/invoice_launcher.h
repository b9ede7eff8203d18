// LaunchInvoice: how every invoice screen opens, cash or insured, single or periodic. The screen's Open right
// first; then, without a patient, the patient picker (the insured picker for an insured invoice, which also
// gives the membership); then the patient's last visit; when that closes, the screen itself.
//
//   void EditNormalInvoice(int32_t Bill_id, int32_t Doctor_id, int64_t Cust_id) {
//     LaunchInvoice({core::rights::Edit_Normal_Invoice, InvoicePayer::Cash, Bill_id}, {.Cust_id = Cust_id},
//                   [=](const InvoicePatient& p) { StartInvoiceScreen<TEditNormalInvoiceForm>(Bill_id,
//                   Doctor_id,
//                                                                                            p.Cust_id); });
//   }
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "platform/web/session.h"

namespace billing {

enum class InvoicePayer { Cash, Insured };

struct InvoiceLaunch {
  std::string_view RightKey;  // the screen key whose Open right the invoice needs
  InvoicePayer Payer = InvoicePayer::Cash;
  int32_t Bill_id = 0;  // 0: a new bill; a negative one opens nothing
};

// The patient the invoice is for; an insured patient's membership too (given, or chosen in the picker).
struct InvoicePatient {
  int64_t Cust_id = 0;  // 0: picked first; negative: nothing opens
  int32_t Contract_id = 0;
  int32_t Contract_class_id = 0;
  std::string Card_id{};
};

void LaunchInvoice(const InvoiceLaunch& Launch, InvoicePatient Patient,
                   std::function<void(const InvoicePatient&)> Open);

// The session's screen of that kind started on the bill, and shown when it started.
template <class Screen, class... Args>
void StartInvoiceScreen(Args&&... StartArgs) {
  Screen& screen = web::CurrentSession().get<Screen>();
  if (screen.Start(std::forward<Args>(StartArgs)...)) screen.Show();
}

}  // namespace billing
