/*
 * Shows, checks and saves one cash voucher. Deposit and draw share the form and differ by kind_,
 * which picks the captions, the messages, the side the amount is written to and the extra cash
 * check of a draw. OpenVoucher has to run before the form is shown: it fills voucher_, the values
 * on screen, and sets stored_ only for a voucher that was read from the database. Save takes its
 * choice between update and insert from stored_, then copies what was written into both.
 */
#include "accounts/cash_box/cash_voucher_form.h"

#include <string>

#include "accounts/cash_box/cash_voucher_printer.h"
#include "accounts/register_patient_vouchers.h"
#include "accounts/vouchers/cash_balances.h"
#include "accounts/vouchers/voucher_refusal.h"
#include "core/calendar_form.h"
#include "core/date_texts.h"
#include "core/form_setup.h"
#include "core/kit/toolbar_actions.h"
#include "core/ledger_calls.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "platform/web/button.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/panel.h"
#include "platform/web/required_boxes.h"
#include "platform/web/session.h"

namespace accounts {
namespace {

// Only the first two ids mean the same on both screens. Item 3 is the cash shortage on the draw
// screen but a limit on the money paid on the deposit screen, so kNotEnoughCash may be used for
// draws only.
enum VoucherItem { kDeleted = 1, kBadAmount = 2, kNotEnoughCash = 3 };

bool IsDraw(VoucherKind kind) {
  return kind == VoucherKind::Draw;
}

// The message holders' items of each screen, as (id, Arabic, English).
void AddItems(lib::Tx60MsgHolder& fx, VoucherKind kind) {
  fx.Add(1, "هذا السجل محذوف", "This record is deleted");
  fx.Add(2, "المبلغ غير صحيح.", "Incorrect amount of money.");
  if (IsDraw(kind)) {
    fx.Add(3, "الرصيد المتاح بالصندوق لايكفي.", "Not enough cash to draw.");
    fx.Add(4, "رصيد المستخدم في الصندوق لا يكفي لسحب هذا المبلغ.", "Not enough cash to draw.");
    fx.Add(5, "تاريخ غير صحيح.", "Invalid date.");
  } else {
    fx.Add(3, "المبلغ المدفوع يجب ألا يتجاوز @.", "Money paid must not exceeds @.");
    fx.Add(4, "الرجاء إدخال بيانات بطاقة الائتمان بشكل صحيح.",
           "Please enter credit card information correctly.");
    fx.Add(5, "الرجاء إدخال جميع بيانات الشيك بشكل صحيح.", "Please enter all cheque information correctly.");
    fx.Add(6, "تاريخ غير صحيح.", "Invalid date.");
  }
}

// The date text has id 5 among the draw's items and 6 among the deposit's, where 5 is the cheque
// text.
int InvalidDateItem(VoucherKind kind) {
  return IsDraw(kind) ? 5 : 6;
}

// Whole amounts as the box shows them; a stored amount with a fraction is shown as it is.
std::string AmountText(db::Currency amount) {
  // Zero gives an empty box, so a new voucher starts blank. Save compares the typed text with this
  // same result to tell an untouched amount.
  return amount == db::Currency() ? "" : amount.ToString();
}

}  // namespace

TCashVoucherForm::TCashVoucherForm(web::Session& session, VoucherKind kind, const char* className)
    : web::Form(session, className), Fx("Fx", className), kind_(kind) {
  const bool draw = IsDraw(kind);
  setCaption(draw ? web::Text{.en = "  Cash draw", .ar = "  سحب من الصندوق"}
                  : web::Text{.en = "  Cash deposit", .ar = "  إيداع بالصندوق"});
  AddItems(Fx, kind);

  web::Panel* bar = core::AddToolbar(*this, "pnlTools", web::Align::Top, core::ButtonKind::Push);
  btn_Save_db = core::AddAction(*bar, "btn_Save_db", {.en = "Save", .ar = "حفظ"}, [this] { Save(); });
  btn_Cancel_db =
      core::AddAction(*bar, "btn_Cancel_db", {.en = "Cancel", .ar = "تراجع"}, [this] { CancelChanges(); });
  btnPrint = core::AddAction(*bar, "btnPrint", {.en = "Print", .ar = "طباعة"}, [this] { Print(); });
  btnClose = core::AddAction(*bar, "btnClose", {.en = "Close", .ar = "إغلاق"}, [this] { Close(); });

  auto* g = add<web::FieldGrid>("gVoucher", 2);
  g->setAlign(web::Align::Client);
  xTrans_id = g->addField<web::Edit>({.en = "Number", .ar = "الرقم"}, "xTrans_id", web::EditKind::Integer);
  xTrans_id->setReadOnly(true);
  xAmount = g->addField<web::Edit>({.en = "Amount", .ar = "المبلغ"}, "xAmount");
  // Amounts are typed whole: the box takes digits only, so a typed decimal point is dropped.
  xAmount->setKeyFilter(web::KeyFilter::Digits);
  web::RequireBox(*xAmount, Fx.GetText(kBadAmount));
  web::CheckRequiredBoxes(*btn_Save_db);
  xTrans_date = g->addField<web::Edit>({.en = "Date", .ar = "التاريخ"}, "xTrans_date", web::EditKind::Date);
  btnDate = g->add<web::Button>("btnDate", web::Text{.en = "....", .ar = "...."});
  btnDate->OnClick.connect([this](web::Button*) {
    core::ShowCalendar(
        [this](core::TTUniFormCalendar& f, int result) {
          // A calendar closed without a choice leaves the date box as it was.
          if (result != web::mrOk || f.Date == 0) return;
          xTrans_date->setDateValue(core::StoredDate(f.Date));
          // Refreshed directly, so the label is right whether or not a date set from code raises
          // OnChange.
          ShowCash();
        },
        false, xTrans_date);
  });
  // Shows the time the voucher was made; the stored time never changes with it.
  xTrans_time = g->addField<web::Edit>({.en = "Time", .ar = "الوقت"}, "xTrans_time", web::EditKind::Time);
  xTrans_time->setReadOnly(true);
  xRemarks = g->addWide<web::Edit>({.en = "Remarks", .ar = "ملاحظات"}, "xRemarks");
  xRemarks->setMaxLength(100);
  lblCash = g->addField<web::Label>({.en = "Cash :", .ar = "النقدية :"}, "lblCash");
  lblDeleted = g->addWide<web::Label>({.en = "", .ar = ""}, "lblDeleted");
  xTrans_date->OnChange.connect([this](web::Edit*) { ShowCash(); });
  core::SetupForm(*this);
}

TCashDeposit::TCashDeposit(web::Session& session)
    : TCashVoucherForm(session, VoucherKind::Deposit, "TCashDeposit") {}
TCashDraw::TCashDraw(web::Session& session) : TCashVoucherForm(session, VoucherKind::Draw, "TCashDraw") {}

bool TCashVoucherForm::OpenVoucher(int32_t Trans_id) {
  core::TUniMainModule* m = core::UniMainModule();
  // Negative numbers count as 0, a new voucher.
  openedId_ = Trans_id > 0 ? Trans_id : 0;
  savedId_ = 0;
  // The form can be opened again for another voucher. A stored_ left from the previous one would
  // make Save update that voucher instead of inserting a new one.
  stored_.reset();
  if (openedId_ > 0) {
    stored_ = LoadVoucher(m->Conn, kind_, openedId_);
    if (!stored_) {
      core::ShowMsg(this, core::LangText("لم يتم العثور على السند رقم " + std::to_string(openedId_),
                                         "Voucher No. " + std::to_string(openedId_) + " was not found."));
      return false;
    }
    voucher_ = *stored_;
  } else {
    int date = 0, time = 0;
    // Only the time is taken from this call; the voucher's date comes from TodayInt below.
    core::GetNowDateTime(date, time);
    voucher_ = Voucher::New(kind_, core::TodayInt());
    voucher_.Trans_time = time;
    voucher_.iAdjust = m->SetupData.iHijriAdjust;
    // This user also decides whose cash ShowCash adds up.
    voucher_.User_id = m->UserInfo.User_id;
  }
  ShowVoucher();
  return true;
}

void TCashVoucherForm::ShowVoucher() {
  xTrans_id->setText(voucher_.Trans_id > 0 ? std::to_string(voucher_.Trans_id) : "");
  xAmount->setText(AmountText(voucher_.Amount()));
  xTrans_date->setDateValue(voucher_.Trans_date);
  xTrans_time->setTimeValue(voucher_.Trans_time);
  xRemarks->setText(voucher_.Remarks);
  lblDeleted->setCaption(voucher_.Deleted ? web::Text{.en = Fx.GetStrE(kDeleted), .ar = Fx.GetStrA(kDeleted)}
                                          : web::Text());
  // A cancelled voucher cannot be changed any more.
  btn_Save_db->setEnabled(!voucher_.Deleted);
  ShowCash();
}

void TCashVoucherForm::ShowCash() {
  int date = xTrans_date->dateValue();
  // An empty date counts as today for this label only; Save refuses it.
  if (date == 0) date = core::TodayInt();
  // The cash of the voucher's own user, with the chosen day included. The check in Save uses the
  // cash of all boxes, so the two figures can differ.
  db::Currency cash =
      PurseBalance(core::UniMainModule()->Conn, Purse::Cash, DateSpan::UpTo, date, voucher_.User_id);
  lblCash->setCaption(web::Text::Same(cash.Round(0).ToString()));
}

void TCashVoucherForm::Refuse(int item) {
  // Never returns: the abort leaves Save at once, so the code after a Refuse may take its
  // condition as met.
  core::ShowMsgAndAbort(Fx.GetItem(item), this);
}

void TCashVoucherForm::Save() {
  // Tested here too, although the button is disabled for a cancelled voucher, because Save is
  // public and can be called without it.
  if (voucher_.Deleted) Refuse(kDeleted);
  if (stored_) {
    core::RequireRight({core::rights::Cash_Deposit, "Edit", core::Refusal::NotPermitted});
  } else {
    core::RequireRight({core::rights::Cash_Deposit, "Add", core::Refusal::NotPermitted});
  }
  // The amount: digits typed, or the amount shown unchanged (a stored amount may carry a fraction).
  const std::string& typed = xAmount->Text();
  db::Currency amount;
  // An untouched text keeps the exact amount, so a stored 12.5 survives a change of the remarks
  // although the digit test would reject it. On a new voucher the empty box matches zero and is
  // refused below.
  if (typed == AmountText(voucher_.Amount())) {
    amount = voucher_.Amount();
  } else if (!typed.empty() && typed.size() <= 12 &&
             typed.find_first_not_of("0123456789") == std::string::npos) {
    // At most 12 digits get here, so stoll cannot overflow. Other text leaves amount at zero,
    // which the next check refuses.
    amount = db::Currency::FromUnits(std::stoll(typed));
  }
  if (amount <= db::Currency()) Refuse(kBadAmount);
  const int date = xTrans_date->dateValue();
  if (date <= 0) Refuse(InvalidDateItem(kind_));
  if (IsDraw(kind_)) {
    // The cash of all boxes up to the draw's day. A stored draw still counted there is given back first,
    // so changing a draw is judged on what the box holds without it.
    db::Currency available = core::CashAmountDate(date);
    // With 300 left after a stored draw of 200, changing it to 450 passes, as 300 + 200 = 500
    // covers it, while 600 is refused. A draw that is cancelled, not in cash or dated after the
    // new day did not lower that figure, so it is not added back.
    if (stored_ && !stored_->Deleted && stored_->Pay_method == PayMethod::Cash && stored_->Trans_date <= date)
      available += stored_->Debits;
    if (amount > available) Refuse(kNotEnoughCash);
  }

  // The changes go into a copy, so a refused write leaves voucher_ as it was and CancelChanges can
  // still bring the old values back.
  Voucher v = voucher_;
  v.Trans_date = date;
  v.Remarks = xRemarks->Text();
  (IsDraw(kind_) ? v.Debits : v.Credits) = amount;
  lib::Tx11AdoConnection& conn = core::UniMainModule()->Conn;
  ShowUnlessDone(stored_ ? UpdateVoucher(conn, v) : InsertVoucher(conn, v), this);
  // Read only after the write, because a new voucher has no number before it.
  savedId_ = v.Trans_id;
  voucher_ = v;
  // From here on the voucher counts as stored, so another Save on this form would update it and
  // not insert a second one.
  stored_ = v;
  PrintSavedCashVoucher(kind_, savedId_);
  Close(web::mrOk);
}

void TCashVoucherForm::CancelChanges() {
  // openedId_ stays 0 after a new voucher has been saved, so stored_ is tested as well; only a
  // voucher that was never written has no values to return to.
  if (openedId_ == 0 && !stored_) {
    Close();
    return;
  }
  ShowVoucher();
}

void TCashVoucherForm::Print() {
  // Goes by kind and number, so a voucher without a number prints nothing and unsaved typing is
  // not passed on.
  if (voucher_.Trans_id > 0) PrintVoucher(static_cast<int>(kind_), voucher_.Trans_id);
}

namespace {

template <class Screen>
void ShowCashVoucher(int32_t Trans_id) {
  core::RequireRight({core::rights::Cash_Deposit, "Open", core::Refusal::NoPremission});
  // Without a logged-in user there is nobody to own the voucher, and the opener ends without a
  // message.
  if (core::UniMainModule()->UserInfo.User_id <= 0) return;
  web::Session& session = web::CurrentSession();
  if (Trans_id <= 0) {
    // A new voucher needs the "Add" right before the form appears; Save asks for it again when it
    // writes.
    core::RequireRight({core::rights::Cash_Deposit, "Add", core::Refusal::NotPermitted});
  }
  Screen& screen = session.get<Screen>();
  if (!screen.OpenVoucher(Trans_id)) {
    // A form that failed to open and is not on display is given back to the session, while one the
    // user already has open stays.
    if (!screen.Showing()) session.release(&screen);
    return;
  }
  screen.Show();
}

}  // namespace

void ShowCashDeposit(int32_t Trans_id) {
  ShowCashVoucher<TCashDeposit>(Trans_id);
}
void ShowCashDraw(int32_t Trans_id) {
  ShowCashVoucher<TCashDraw>(Trans_id);
}

}  // namespace accounts
