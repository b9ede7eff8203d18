// The cheque draw (TChequeDraw, kind 9, key "Cheque_Draw") and the credit card draw (TCreditcardDraw,
// kind 10, key "CreditCard_Draw"): one screen class for both. The user's holding of that pay method is
// shown; the amount is typed whole and the whole-number rule of holding_draws.h applies. A save prints the
// receipt and closes the screen.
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

class THoldingDrawForm : public web::Form {
 public:
  // The draw numbered Voucher_id, or a new one for 0; false (after telling the user) when it cannot open.
  bool OpenDraw(int32_t Voucher_id);
  void Save();
  void CancelChanges();
  void Print();
  // Sets the day from a Gregorian date (its Hijri twin follows).
  void SetDate(int32_t Date);

  int32_t SavedId() const { return savedId_; }
  VoucherKind Kind() const { return kind_; }

  web::Edit *xVoucher_id = nullptr, *xAmount = nullptr, *xVoucher_date = nullptr, *xVoucher_dateH = nullptr,
            *xVoucher_time = nullptr, *xRemarks = nullptr;
  web::Label *lblHolding = nullptr, *lblDeleted = nullptr;
  web::Button *btn_Voucher_date = nullptr, *btn_Voucher_dateH = nullptr, *btn_Save_db = nullptr,
              *btn_Cancel_db = nullptr, *btnPrint = nullptr, *btnClose = nullptr;
  lib::Tx60MsgHolder Fx;

 protected:
  THoldingDrawForm(web::Session& session, VoucherKind kind, const char* className);

 private:
  void ShowDraw();
  void ShowHolding();
  const char* ScreenKey() const;

  VoucherKind kind_;
  Voucher voucher_;
  bool stored_ = false;
  int32_t savedId_ = 0;
};

class TChequeDraw : public THoldingDrawForm {
 public:
  explicit TChequeDraw(web::Session& session);
};

class TCreditcardDraw : public THoldingDrawForm {
 public:
  explicit TCreditcardDraw(web::Session& session);
};

// The openers: the "Open" right of "Cheque_Draw" / "CreditCard_Draw", then the screen (0 = a new draw).
void ShowChequeDraw(int32_t Voucher_id);
void ShowCreditCardDraw(int32_t Voucher_id);

}  // namespace accounts
