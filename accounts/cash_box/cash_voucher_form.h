// The cash deposit and cash draw screens: one voucher of kind 3 (money into the box) or 4 (money out of it)
// that belongs to no patient and no invoice, written through the voucher record, which moves the cash
// ledger with it. Both answer to the screen key "Cash_Deposit". A save prints the voucher and closes the
// screen; the amount is typed whole (the box takes digits only).
#pragma once

#include <cstdint>
#include <optional>

#include "accounts/vouchers/voucher_record.h"
#include "library/tx60_msg_holder.h"
#include "platform/web/form.h"

namespace web {
class Button;
class Edit;
class Label;
class Session;
}  // namespace web

namespace accounts {

class TCashVoucherForm : public web::Form {
 public:
  // Opens the voucher numbered Trans_id of this screen's kind, or a new one for 0; false (after telling
  // the user) when it cannot be opened.
  bool OpenVoucher(int32_t Trans_id);
  void Save();
  // Drops the typed changes: a new voucher's screen closes, a stored one shows its stored values again.
  void CancelChanges();
  void Print();

  VoucherKind Kind() const { return kind_; }
  int32_t OpenedId() const { return openedId_; }
  int32_t SavedId() const { return savedId_; }

  web::Edit *xTrans_id = nullptr, *xAmount = nullptr, *xTrans_date = nullptr, *xTrans_time = nullptr,
            *xRemarks = nullptr;
  web::Label *lblCash = nullptr, *lblDeleted = nullptr;
  web::Button *btnDate = nullptr, *btn_Save_db = nullptr, *btn_Cancel_db = nullptr, *btnPrint = nullptr,
              *btnClose = nullptr;
  lib::Tx60MsgHolder Fx;

 protected:
  TCashVoucherForm(web::Session& session, VoucherKind kind, const char* className);

 private:
  void ShowVoucher();
  void ShowCash();
  [[noreturn]] void Refuse(int item);

  VoucherKind kind_;
  Voucher voucher_;
  std::optional<Voucher> stored_;  // as read when the screen opened a stored voucher
  int32_t openedId_ = 0;
  int32_t savedId_ = 0;
};

class TCashDeposit : public TCashVoucherForm {
 public:
  explicit TCashDeposit(web::Session& session);
};

class TCashDraw : public TCashVoucherForm {
 public:
  explicit TCashDraw(web::Session& session);
};

// The openers: the "Open" right of "Cash_Deposit", then the session's screen on the voucher (0 = new).
void ShowCashDeposit(int32_t Trans_id);
void ShowCashDraw(int32_t Trans_id);

}  // namespace accounts
