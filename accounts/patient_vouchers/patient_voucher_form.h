// TPatientVoucherForm: one patient's voucher against one invoice: a receipt (money received), a payment
// (money paid back beyond the invoice's due) or an adjustment (the balance corrected, no money moving). The
// three screens differ in their amount fields, their limits and their printout; they all save through the
// voucher record, which posts the patient ledger, the cash ledger and the invoice's paid amount in one
// transaction (an edit takes the stored voucher out and posts the new one).
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "accounts/patient_vouchers/patient_voucher_rules.h"
#include "accounts/vouchers/voucher_record.h"
#include "core/data_form.h"
#include "library/tx60_msg_holder.h"

namespace web {
class Button;
class ComboBox;
class Edit;
class Label;
class Session;
}  // namespace web

namespace accounts {

class TPatientVoucherForm : public core::TDataForm {
 public:
  TPatientVoucherForm(web::Session& session, VoucherKind Kind, const char* ClassName,
                      const char* ComponentName);

  // A new voucher for the invoice (Preset: the most a receipt may take, nothing for none), or the stored
  // voucher Trans_id (its invoice taken from it). False when the screen could not be prepared (the user
  // has been told).
  bool OpenNew(int32_t Bill_type, int32_t Bill_id, std::optional<db::Currency> Preset = std::nullopt);
  bool OpenStored(int32_t Trans_id);

  VoucherKind Kind() const { return kind_; }
  int32_t TransId() const { return stored_ ? stored_->Trans_id : 0; }
  const std::string& ScreenKey() const { return screenKey_; }

  // Toolbar.
  void Save();
  void CancelEdit();
  void Refresh();
  void Print();
  // The calendar (Hijri when the session uses Hijri dates); the picked day is written Gregorian.
  void PickDate(web::Edit* Target);

  lib::Tx60MsgHolder Fx;
  web::Edit *xTrans_id = nullptr, *xTrans_date = nullptr, *xTransTimeStr = nullptr;
  web::Button *btnTrans_date = nullptr, *btnCheck_date = nullptr;
  web::Label *lbBillInfo = nullptr, *lbDeletedStatus = nullptr;
  web::Label* lbSaved = nullptr;                      // what the last Save stored: its number and amount
  web::Edit* xAmount = nullptr;                       // receipts and payments
  web::Edit *xDebits = nullptr, *xCredits = nullptr;  // adjustments
  web::ComboBox *cmPay_method = nullptr, *cmCard_type = nullptr;
  web::Edit *xCheck_id = nullptr, *xCheck_date = nullptr, *xCheck_bank = nullptr, *xRemarks = nullptr;
  web::Label *lbCust_name = nullptr, *lbFileType = nullptr, *lbClassName = nullptr, *lbCompanyName = nullptr,
             *lbBalance = nullptr;
  web::Button *btn_Save_db = nullptr, *btn_Cancel_db = nullptr, *btnRefresh = nullptr, *btnPrint = nullptr,
              *btnClose = nullptr;

 private:
  bool IsMoney() const { return kind_ != VoucherKind::Adjustment; }
  bool Prepare(const VoucherBill& Bill);
  void ShowVoucher(const Voucher& V);
  Voucher ReadControls() const;
  void AmountTyped(web::Edit* Edit);
  void PayMethodChanged();
  void ShowPatient();
  std::string Item(int id) const { return Fx.GetItem(id); }

  VoucherKind kind_;
  std::string screenKey_, componentName_;
  std::optional<Voucher> stored_;  // the voucher as saved; nothing on a new one
  Voucher draft_;                  // the voucher being edited (columns the screen does not show kept)
  VoucherBill bill_;
  std::optional<db::Currency> preset_;
  std::vector<int> payMethodIds_, cardTypeIds_;
  std::vector<std::string> lastAmount_;  // the last accepted text of each amount edit, restored on refusal
};

}  // namespace accounts
