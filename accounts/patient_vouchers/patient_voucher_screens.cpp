/*
 * Opens the receipt, payment and adjustment screens by two routes. The direct one checks the
 * right, gets the session's form, lets it load a stored voucher or start a new one, and shows it
 * only when that succeeded. The other leads through the patient picker and the invoice picker,
 * each continuing in a callback, and ends in the direct route with Trans_id 0.
 */
#include "accounts/patient_vouchers/patient_voucher_screens.h"

#include <string>

#include "accounts/patient_vouchers/select_bill.h"
#include "accounts/register_patient_vouchers.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "platform/web/session.h"

namespace accounts {

namespace {

template <class Screen>
void ShowVoucher(const char* Key, const char* Component, int32_t Bill_type, int32_t Bill_id, int32_t Trans_id,
                 std::optional<db::Currency> Preset) {
  core::RequireRight({Key, "Open"});
  if (Trans_id == 0 && Bill_id == 0)
    core::ShowMsgAndAbort(std::string(Component) + ": Source must be specified.");
  if (core::UniMainModule()->UserInfo.User_id == 0) return;
  Screen& form = web::CurrentSession().get<Screen>();
  // Trans_id wins: when it is set, Bill_type, Bill_id and Preset are all ignored.
  const bool ready = Trans_id != 0 ? form.OpenStored(Trans_id) : form.OpenNew(Bill_type, Bill_id, Preset);
  if (ready) form.Show();
}

// Patient, then one of the patient's invoices of BillKind, then Open(Bill_type, Bill_id).
void PickPatientAndBill(const char* Key, int BillKind, std::function<void(int32_t, int32_t)> Open) {
  // ShowVoucher asks for the same right again at the end; asking here as well puts the check
  // before the two pickers.
  core::RequireRight({Key, "Open"});
  // The pickers may answer after this function has returned, so BillKind and Open are captured by
  // value; references to the arguments would be dangling by then.
  PickPatient([BillKind, Open = std::move(Open)](int result, int64_t cust) {
    if (result != web::mrOk || cust <= 0) return;
    SelectBill(
        [Open](TSelectBill& picker, int picked) {
          // BillId is 0 when the list is empty, so OK on an empty picker opens nothing.
          if (picked == web::mrOk && picker.BillId() > 0) Open(picker.BillType(), picker.BillId());
        },
        BillKind, cust);
  });
}

}  // namespace

void ShowVoucherCollect(int32_t Bill_type, int32_t Bill_id, int32_t Trans_id,
                        std::optional<db::Currency> PresetAmount) {
  ShowVoucher<TVoucherCollect>(core::rights::Voucher_Collect, "VoucherCollect", Bill_type, Bill_id, Trans_id,
                               PresetAmount);
}

void ShowVoucherOutlay(int32_t Bill_type, int32_t Bill_id, int32_t Trans_id) {
  ShowVoucher<TVoucherOutlay>(core::rights::Voucher_Outlay, "VoucherOutlay", Bill_type, Bill_id, Trans_id,
                              std::nullopt);
}

void ShowVoucherAdjust(int32_t Bill_type, int32_t Bill_id, int32_t Trans_id) {
  ShowVoucher<TVoucherAdjust>(core::rights::Voucher_Adjust, "VoucherAdjust", Bill_type, Bill_id, Trans_id,
                              std::nullopt);
}

void ShowNewVoucherCollect() {
  // Kind 1 lists the invoices with a due above zero, the ones for which a new receipt's limit
  // leaves room.
  PickPatientAndBill(core::rights::Voucher_Collect, 1,
                     [](int32_t type, int32_t id) { ShowVoucherCollect(type, id, 0); });
}

void ShowNewVoucherOutlay() {
  // Kind 0 lists the overpaid invoices, as a new payment may only give back what was paid beyond
  // the due.
  PickPatientAndBill(core::rights::Voucher_Outlay, 0,
                     [](int32_t type, int32_t id) { ShowVoucherOutlay(type, id, 0); });
}

void ShowNewVoucherAdjust() {
  PickPatientAndBill(core::rights::Voucher_Adjust, 2,
                     [](int32_t type, int32_t id) { ShowVoucherAdjust(type, id, 0); });
}

}  // namespace accounts
