/*
 * Shows one cheque or card draw and saves, restores or prints it, the kind given at construction
 * choosing the texts and the rights key. An opener checks the right, OpenDraw fills voucher_ from
 * the database or with a new draw, and ShowDraw copies it into the boxes. Save works on a copy of
 * voucher_ and leaves the check of the holding to SaveHoldingDraw. The boxes can differ from
 * voucher_ until a save, which is what lets CancelChanges put the old values back.
 */
#include "accounts/cash_box_vouchers/holding_draw_form.h"

#include <string>

#include "accounts/amount_text.h"
#include "accounts/cash_box_vouchers/cash_box_printers.h"
#include "accounts/cash_box_vouchers/holding_draws.h"
#include "accounts/vouchers/voucher_refusal.h"
#include "core/calendar_form.h"
#include "core/date_texts.h"
#include "core/form_setup.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/int_date.h"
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

// These numbers must match the ones given to Fx.Add in the constructor, as the texts are fetched
// by them.
enum DrawItem { kDrawDeleted = 1, kBadDrawAmount = 2, kInvalidDrawDate = 5 };

bool IsCard(VoucherKind kind) {
  return kind == VoucherKind::CardDraw;
}

}  // namespace

THoldingDrawForm::THoldingDrawForm(web::Session& session, VoucherKind kind, const char* className)
    : web::Form(session, className), Fx("Fx", className), kind_(kind) {
  const bool card = IsCard(kind);
  setCaption(card ? web::Text{.en = "Credit Card draw", .ar = "سحب بطاقات الائتمان"}
                  : web::Text{.en = "Cheque draw", .ar = "سحب الشيكات"});
  Fx.Add(1, "هذا السجل محذوف", "This record is deleted");
  Fx.Add(2, "المبلغ غير صحيح.", "Incorrect amount of money.");
  if (card) {
    Fx.Add(3, "رصيد بطاقات الائتمان لا يكفي للسحب.", "Not enough credit card to draw.");
    Fx.Add(4, "رصيد بطاقات الائتمان لا يكفي للسحب.", "Not enough credit card to draw.");
  } else {
    Fx.Add(3, "رصيد الشيكات لا يكفي للسحب.", "Not enough cheque to draw.");
    Fx.Add(4, "رصيد الشيكات لا يكفي للسحب.", "Not enough cheque to draw.");
  }
  Fx.Add(5, "تاريخ غير صحيح.", "Invalid date.");

  web::Panel* bar = core::AddToolbar(*this);
  btn_Save_db = core::AddAction(
      *bar, {.Name = "btn_Save_db", .Caption = {.en = "Save", .ar = "حفظ"}, .Key = "F12", .OnClick = [this] {
               Save();
             }});
  btn_Cancel_db = core::AddAction(*bar, {.Name = "btn_Cancel_db",
                                         .Caption = {.en = "Cancel", .ar = "تراجع"},
                                         .Key = "Ctrl+F12",
                                         .OnClick = [this] { CancelChanges(); }});
  btnPrint = core::AddAction(
      *bar, {.Name = "btnPrint", .Caption = {.en = "Print", .ar = "طباعة"}, .Key = "F10", .OnClick = [this] {
               Print();
             }});
  btnClose = core::AddAction(*bar, {.Name = "btnClose",
                                    .Caption = {.en = "Close", .ar = "إغلاق"},
                                    .Key = "Escape",
                                    .OnClick = [this] { Close(); }});

  auto* g = add<web::FieldGrid>("gDraw", 2);
  g->setAlign(web::Align::Client);
  xVoucher_id =
      g->addField<web::Edit>({.en = "Number", .ar = "الرقم"}, "xVoucher_id", web::EditKind::Integer);
  xVoucher_id->setReadOnly(true);
  xAmount = g->addField<web::Edit>({.en = "Amount", .ar = "المبلغ"}, "xAmount");
  // Amounts are typed whole: the box takes digits only.
  xAmount->setKeyFilter(web::KeyFilter::Digits);
  web::RequireBox(*xAmount, Fx.GetText(kBadDrawAmount));
  web::CheckRequiredBoxes(*btn_Save_db);
  xVoucher_date =
      g->addField<web::Edit>({.en = "Date", .ar = "التاريخ"}, "xVoucher_date", web::EditKind::Date);
  xVoucher_date->setReadOnly(true);
  btn_Voucher_date = g->add<web::Button>("btn_Voucher_date", web::Text{.en = "....", .ar = "...."});
  btn_Voucher_date->OnClick.connect([this](web::Button*) {
    core::ShowCalendar(
        [this](core::TTUniFormCalendar& f, int result) {
          // Both pickers end in SetDate, so the two date boxes and the holding change together
          // whichever calendar was used.
          if (result == web::mrOk && f.Date != 0) SetDate(core::StoredDate(f.Date));
        },
        false, xVoucher_date);
  });
  xVoucher_dateH = g->addField<web::Edit>({.en = "Hijri date", .ar = "التاريخ الهجري"}, "xVoucher_dateH");
  xVoucher_dateH->setReadOnly(true);
  btn_Voucher_dateH = g->add<web::Button>("btn_Voucher_dateH", web::Text{.en = "....", .ar = "...."});
  // A Hijri day picked is kept as its Gregorian day, as every stored date is.
  btn_Voucher_dateH->OnClick.connect([this](web::Button*) {
    core::ShowCalendar(
        [this](core::TTUniFormCalendar& f, int result) {
          if (result == web::mrOk && f.Date != 0) SetDate(core::StoredDate(f.Date));
        },
        true, xVoucher_dateH);
  });
  xVoucher_time = g->addField<web::Edit>({.en = "Time", .ar = "الوقت"}, "xVoucher_time", web::EditKind::Time);
  xVoucher_time->setReadOnly(true);
  xRemarks = g->addWide<web::Edit>({.en = "Remarks", .ar = "ملاحظات"}, "xRemarks");
  xRemarks->setMaxLength(100);
  lblHolding = g->addField<web::Label>(card ? web::Text{.en = "Credit cards :", .ar = "البطاقات :"}
                                            : web::Text{.en = "Cheques :", .ar = "الشيكات :"},
                                       "lblHolding");
  lblDeleted = g->addWide<web::Label>({.en = "", .ar = ""}, "lblDeleted");
  core::SetupForm(*this);
}

TChequeDraw::TChequeDraw(web::Session& session)
    : THoldingDrawForm(session, VoucherKind::ChequeDraw, "TChequeDraw") {}
TCreditcardDraw::TCreditcardDraw(web::Session& session)
    : THoldingDrawForm(session, VoucherKind::CardDraw, "TCreditcardDraw") {}

// Save asks for "Add" or "Edit" under this key; the openers ask for "Open" under the same one.
const char* THoldingDrawForm::ScreenKey() const {
  return IsCard(kind_) ? core::rights::CreditCard_Draw : core::rights::Cheque_Draw;
}

bool THoldingDrawForm::OpenDraw(int32_t Voucher_id) {
  core::TUniMainModule* m = core::UniMainModule();
  // Stays 0 until a save succeeds, so SavedId() does not give the number from an earlier opening.
  savedId_ = 0;
  stored_ = Voucher_id > 0;
  if (stored_) {
    std::optional<Voucher> v = LoadVoucher(m->Conn, kind_, Voucher_id);
    if (!v) {
      core::ShowMsg(this, core::LangText("لم يتم العثور على السند رقم " + std::to_string(Voucher_id),
                                         "Voucher No. " + std::to_string(Voucher_id) + " was not found."));
      return false;
    }
    voucher_ = *v;
  } else {
    int date = 0, time = 0;
    core::GetNowDateTime(date, time);
    // A new draw belongs to the signed-in user and starts on today's date; a stored one keeps the
    // user it was saved with.
    voucher_ = NewHoldingDraw(kind_, m->UserInfo.User_id, core::TodayInt());
    voucher_.Trans_time = time;
    voucher_.iAdjust = m->SetupData.iHijriAdjust;
  }
  ShowDraw();
  return true;
}

// Fills the boxes from voucher_, which must be set first. SetDate fills both date boxes and then
// the holding.
void THoldingDrawForm::ShowDraw() {
  xVoucher_id->setText(voucher_.Trans_id > 0 ? std::to_string(voucher_.Trans_id) : "");
  // A zero amount is shown as an empty box; Save makes the same comparison, so the two must change
  // together.
  xAmount->setText(voucher_.Debits == db::Currency() ? "" : voucher_.Debits.ToString());
  xVoucher_time->setTimeValue(voucher_.Trans_time);
  xRemarks->setText(voucher_.Remarks);
  lblDeleted->setCaption(voucher_.Deleted
                             ? web::Text{.en = Fx.GetStrE(kDrawDeleted), .ar = Fx.GetStrA(kDrawDeleted)}
                             : web::Text());
  SetDate(voucher_.Trans_date);
}

// Changes the boxes but not voucher_; Save reads the day back from the Gregorian box.
void THoldingDrawForm::SetDate(int32_t Date) {
  xVoucher_date->setDateValue(Date);
  xVoucher_dateH->setText(Date > 0 ? core::IntDateToStr(lib::ConvertDate(Date)) : "");
  ShowHolding();
}

void THoldingDrawForm::ShowHolding() {
  // Without a day in the box the holding is shown up to today.
  const int date = xVoucher_date->dateValue() > 0 ? xVoucher_date->dateValue() : core::TodayInt();
  // The holding is that of the draw's own user, who need not be the one signed in. It is for
  // display: SaveHoldingDraw reads the holding again under its lock before it decides.
  const db::Currency holding = HoldingUpTo(core::UniMainModule()->Conn, kind_, voucher_.User_id, date);
  // Shown as a whole amount, as the whole-number rule reads it.
  lblHolding->setCaption(web::Text::Same(WholeAmountText(WholeAmountTiesToEven(holding))));
}

void THoldingDrawForm::Save() {
  // This looks at the draw as it was loaded; SaveHoldingDraw checks the stored one again, since it
  // may have been cancelled meanwhile.
  if (voucher_.Deleted) core::ShowMsgAndAbort(Fx.GetItem(kDrawDeleted), this);
  if (stored_) {
    core::RequireRight({ScreenKey(), "Edit", core::Refusal::NotPermitted});
  } else {
    core::RequireRight({ScreenKey(), "Add", core::Refusal::NotPermitted});
  }
  const std::string& typed = xAmount->Text();
  // The edits go to a copy, so voucher_ keeps the loaded values until the save call is over.
  Voucher v = voucher_;
  // An untouched box keeps the stored amount exactly. A draw of 12.50 would otherwise fail the
  // digits check below, because its text holds a point, and turn into zero.
  if (typed != (voucher_.Debits == db::Currency() ? "" : voucher_.Debits.ToString())) {
    // Text that is empty, longer than 12 characters or not all digits leaves zero, which
    // SaveHoldingDraw refuses as an incorrect amount. The length limit also keeps std::stoll
    // within its range.
    v.Debits = db::Currency();
    if (!typed.empty() && typed.size() <= 12 && typed.find_first_not_of("0123456789") == std::string::npos)
      v.Debits = db::Currency::FromUnits(std::stoll(typed));
  }
  v.Trans_date = xVoucher_date->dateValue();
  v.Remarks = xRemarks->Text();
  // On success v comes back as it was saved: a typed 12 may have become 12.50, and the Hijri day
  // follows the new date.
  ShowUnlessDone(SaveHoldingDraw(core::UniMainModule()->Conn, v), this);
  // Must come before Print, which takes the number from voucher_.
  voucher_ = v;
  stored_ = true;
  savedId_ = v.Trans_id;
  Print();
  Close(web::mrOk);
}

void THoldingDrawForm::CancelChanges() {
  // A new draw has no stored values to go back to, so cancelling closes the screen. For a stored
  // one the boxes are refilled from voucher_ without reading the database again.
  if (!stored_) {
    Close();
    return;
  }
  ShowDraw();
}

void THoldingDrawForm::Print() {
  // A draw without a number prints nothing. The printout gets just the kind and number, so changes
  // typed but not saved do not reach it.
  if (voucher_.Trans_id > 0) PrintBoxVoucher(static_cast<int>(kind_), voucher_.Trans_id);
}

namespace {

// Shared path of both openers: the right is checked before the screen is fetched, and the screen
// is shown only once its draw is loaded.
template <class Screen>
void ShowDraw(const char* key, int32_t Voucher_id) {
  core::RequireRight({key, "Open", core::Refusal::NoPremission});
  if (core::UniMainModule()->UserInfo.User_id <= 0) return;
  web::Session& session = web::CurrentSession();
  Screen& screen = session.get<Screen>();
  if (!screen.OpenDraw(Voucher_id)) {
    // A screen that was not showing is released when its draw cannot open; one the user already
    // has open is left in place.
    if (!screen.Showing()) session.release(&screen);
    return;
  }
  screen.Show();
}

}  // namespace

void ShowChequeDraw(int32_t Voucher_id) {
  ShowDraw<TChequeDraw>(core::rights::Cheque_Draw, Voucher_id);
}
void ShowCreditCardDraw(int32_t Voucher_id) {
  ShowDraw<TCreditcardDraw>(core::rights::CreditCard_Draw, Voucher_id);
}

}  // namespace accounts
