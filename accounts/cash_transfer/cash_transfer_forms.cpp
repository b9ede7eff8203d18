/*
 * Drives two screens: a grid of one day's cash transfers, and an entry form that saves a new one.
 * In the list, day_ decides what Reload reads into list_, and the grid's current row is the index
 * into list_ that cancelling uses. The entry form keeps its draft in transfer_ and needs Start
 * before it is shown, since that fills the user lists and sets the day. After a save it calls
 * OnSaved, through which the list reloads itself if it is still showing.
 */
#include "accounts/cash_transfer/cash_transfer_forms.h"

#include <exception>
#include <string>

#include "accounts/amount_text.h"
#include "accounts/cash_box_vouchers/cash_box_printers.h"
#include "accounts/cash_box_vouchers/cash_box_screen_parts.h"
#include "accounts/cash_box_vouchers/cash_box_voucher_records.h"
#include "accounts/cash_box_vouchers/holding_draws.h"
#include "accounts/vouchers/cash_balances.h"
#include "accounts/vouchers/voucher_refusal.h"
#include "core/calendar_form.h"
#include "core/code_combos.h"
#include "core/criteria.h"
#include "core/date_texts.h"
#include "core/form_setup.h"
#include "core/kit/screen_opener.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/int_date.h"
#include "library/tx11_ado_connection.h"
#include "platform/web/button.h"
#include "platform/web/combo_box.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/memory_grid_source.h"
#include "platform/web/panel.h"
#include "platform/web/required_boxes.h"
#include "platform/web/session.h"

namespace accounts {

namespace {
// The items of the screen's message holder, by what they say.
enum CashTransferItem { kTransferBadAmount = 2 };
}  // namespace

// Builds the controls and puts the list on today without reading anything; rows appear with the
// first SetDay or Reload.
TCashTransfer::TCashTransfer(web::Session& session)
    : web::Form(session, "CashTransfer"), Fx("Fx", "TCashTransfer") {
  setCaption({.en = " Transfer Vouchers", .ar = " سندات التحويل"});
  Fx.Add(1, "Name_a", "Name_e");
  Fx.Add(2, "سيتم حذف السند (@).", "Attempt to delete voucher (@).");
  Fx.Add(3, "جميع المستخدمين", "All users");
  Fx.Add(4, "لا يمكن حذف السندات المرتبطة بالحجوزات.", "Can't delete vouchers related to reservations.");

  web::Panel* bar = core::AddToolbar(*this);
  // The day buttons read the day through the first function and change it through the second, so a
  // move goes through SetDay and reloads the list.
  const core::TDayMoveButtons moves =
      core::AddDayMoves(*bar, CashBoxDayMoves([this] { return day_; }, [this](int Day) { SetDay(Day); }));
  btnPrior = moves.Prior;
  btnNext = moves.Next;
  btnDate = moves.Goto;
  btnNew = core::AddAction(
      *bar, "btnNew", {.en = "New", .ar = "جديد"}, [this] { NewTransfer(); }, "F2");
  btnDel = core::AddAction(
      *bar, "btnDel", {.en = "Cancel transfer", .ar = "إلغاء التحويل"}, [this] { CancelCurrent(); },
      "Ctrl+Delete");
  // The handler captures nothing: neither the list's day nor its current row is passed to the
  // report.
  btnPrint = core::AddAction(
      *bar, "btnPrint", {.en = "Print", .ar = "طباعة"}, [] { PrintTransferReport(); }, "F10");
  btnRefresh = core::AddAction(
      *bar, "btnRefresh", {.en = "Refresh", .ar = "تحديث"}, [this] { Reload(); }, "F4");
  btnClose = core::AddAction(
      *bar, "btnClose", {.en = "Close", .ar = "إغلاق"}, [this] { Close(); }, "Escape");

  auto* head = add<web::Panel>("pnlHead", web::Align::Top);
  DateName = head->add<web::Label>("DateName");
  SelectedUser = head->add<web::Label>("SelectedUser");

  // The order here must match the values Reload puts in a row, and the names must match the
  // columns below. State has no heading and is filled only for cancelled transfers.
  rows_ = std::make_unique<web::MemoryGridSource>(
      std::vector<std::string>{"Transfer_id", "Transfer_date", "UserNameFrom", "Voucher_ID_From",
                               "UserNameTo", "Voucher_ID_To", "Amount", "State"});
  G = add<web::DbGrid>("G", rows_.get());
  G->setAlign(web::Align::Client);
  G->setReadOnly(true);
  G->addColumn("Transfer_id", {.en = "No.", .ar = "الرقم"}, 60);
  G->addColumn("Transfer_date", {.en = "Date", .ar = "التاريخ"}, 90);
  G->addColumn("UserNameFrom", {.en = "From User ", .ar = "من المستخدم"}, 140);
  G->addColumn("Voucher_ID_From", {.en = "Draw ID", .ar = "رقم السحب"}, 80);
  G->addColumn("UserNameTo", {.en = "To User", .ar = "إلى المستخدم"}, 140);
  G->addColumn("Voucher_ID_To", {.en = "Deposit ID", .ar = "رقم الإيداع"}, 80);
  G->addColumn("Amount", {.en = "Amount", .ar = "المبلغ"}, 100).alignment = web::GridColumn::Alignment::End;
  G->addColumn("State", {.en = "", .ar = ""}, 90);
  // Whether cancelling is possible depends on the row, so the button is set again on each
  // selection.
  G->OnSelect.connect([this](web::DbGrid*) { UpdateDeleteButton(); });
  core::SetupForm(*this);
  day_ = core::TodayInt();
}

TCashTransfer::~TCashTransfer() {
  // The source is a member and is destroyed before the Form base that the grid was added to, so
  // the grid must let go of it first.
  G->setSource(nullptr);
}

// Reads the transfers again even when the day is the same.
void TCashTransfer::SetDay(int32_t Day) {
  day_ = Day;
  Reload();
}

// Rebuilds the grid, the captions and the state of the cancel button from the database, and keeps
// the user's place in the list where it can.
void TCashTransfer::Reload() {
  core::TUniMainModule* m = core::UniMainModule();
  // Must be read before setRows replaces the rows, or the place would be lost.
  const int row = rows_->currentRow();
  // The load empties list_ before it queries, so after a failure no transfers of an earlier day
  // stay on the screen.
  if (!LoadCashTransfers(m->Conn, day_, list_)) core::ShowFailure(this, m->Conn.LastError(), name());
  std::vector<web::MemoryGridSource::Row> rows;
  for (const CashTransferListRow& r : list_) {
    const CashTransferRow& t = r.Transfer;
    rows.push_back({std::to_string(t.Transfer_id), core::IntDateToStr(t.Transfer_date), r.UserNameFrom,
                    std::to_string(t.Voucher_ID_From), r.UserNameTo, std::to_string(t.Voucher_ID_To),
                    WholeAmountText(t.Amount),
                    t.Deleted ? core::LangText("ملغى", "Cancelled") : std::string()});
  }
  rows_->setRows(std::move(rows));
  // The place is kept by position, not by transfer number. On row 4, a reload that brings 5 rows
  // stays on row 4; a move to a day with 3 rows goes back to row 0.
  if (!list_.empty()) rows_->setCurrentRow(row >= 0 && row < static_cast<int>(list_.size()) ? row : 0);
  DateName->setCaption(web::Text::Same(DayCaption(day_)));
  // This is the logged-in user, not a filter: the list holds the transfers of all users on that
  // day.
  SelectedUser->setCaption(web::Text::Same(ReadUserName(m->Conn, m->UserInfo.User_id)));
  UpdateDeleteButton();
}

// Gives null when no row is current. The pointer leads into list_, so it must not be used after a
// Reload.
const CashTransferListRow* TCashTransfer::Current() const {
  const int row = rows_->currentRow();
  return row >= 0 && row < static_cast<int>(list_.size()) ? &list_[static_cast<size_t>(row)] : nullptr;
}

// A transfer can be cancelled once, so the button is off for a cancelled row and when there is no
// row.
void TCashTransfer::UpdateDeleteButton() {
  const CashTransferListRow* r = Current();
  btnDel->setEnabled(r && !r->Transfer.Deleted);
}

void TCashTransfer::NewTransfer() {
  // The callback holds the session and not this form, which may have been closed by the time the
  // entry is saved. The list is then looked up afresh and reloaded only if it is showing.
  web::Session* session = &owner();
  ShowNewCashTransfer([session](int32_t) {
    if (TCashTransfer* list = session->find<TCashTransfer>(); list && list->Showing()) list->Reload();
  });
}

void TCashTransfer::CancelCurrent() {
  const CashTransferListRow* r = Current();
  // Tested here as well as on the button, because the method is public and can be called without
  // it.
  if (!r || r->Transfer.Deleted) return;
  core::TUniMainModule* m = core::UniMainModule();
  // r is last used here, since the Reload below replaces the rows it points into. The reload runs
  // after a refusal too, so the grid shows the stored state behind the message.
  VoucherResult result = CancelCashTransfer(m->Conn, r->Transfer.Transfer_id);
  Reload();
  if (!result) core::ShowMsg(this, result.Text(m->IsArabic));
}

// Creates the controls only; the user lists, the day and the time are filled by Start. Cancel and
// Close do the same thing, and only Save closes the form with mrOk.
TNewCashTransfer::TNewCashTransfer(web::Session& session)
    : web::Form(session, "NewCashTransfer"), Fx("Fx", "TNewCashTransfer") {
  setCaption({.en = "  New Cash Transfer", .ar = "  تحويل نقدية جديد"});
  Fx.Add(1, "هذا السجل محذوف", "This record is deleted");
  Fx.Add(2, "المبلغ غير صحيح.", "Incorrect amount of money.");
  Fx.Add(3, "الرصيد المتاح بالصندوق لايكفي.", "Not enough cash to draw.");
  Fx.Add(4, "المستخدم المحول منه أو إليه غير صحيح.", "InValid From user  or To user.");
  Fx.Add(5, "لا يمكن تحويل النقدية لنفس المستخدم.", "Cann't Transfer cash to the same user.");

  web::Panel* bar = core::AddToolbar(*this);
  btn_Save_db = core::AddAction(
      *bar, {.Name = "btn_Save_db", .Caption = {.en = "Save", .ar = "حفظ"}, .Key = "F12", .OnClick = [this] {
               Save();
             }});
  btn_Cancel_db = core::AddAction(*bar, {.Name = "btn_Cancel_db",
                                         .Caption = {.en = "Cancel", .ar = "تراجع"},
                                         .Key = "Ctrl+F12",
                                         .OnClick = [this] { Close(); }});
  btnClose = core::AddAction(*bar, {.Name = "btnClose",
                                    .Caption = {.en = "Close", .ar = "إغلاق"},
                                    .Key = "Escape",
                                    .OnClick = [this] { Close(); }});

  auto* g = add<web::FieldGrid>("gTransfer", 2);
  g->setAlign(web::Align::Client);
  xTransfer_id =
      g->addField<web::Edit>({.en = "Number", .ar = "الرقم"}, "xTransfer_id", web::EditKind::Integer);
  // The number is shown only after saving. The day, its Hijri twin and the time can't be typed
  // either: the days change through the calendar buttons, the time is set by Start.
  xTransfer_id->setReadOnly(true);
  xTransfer_date =
      g->addField<web::Edit>({.en = "Date", .ar = "التاريخ"}, "xTransfer_date", web::EditKind::Date);
  xTransfer_date->setReadOnly(true);
  btn_Transfer_date = g->add<web::Button>("btn_Transfer_date", web::Text{.en = "....", .ar = "...."});
  btn_Transfer_date->OnClick.connect([this](web::Button*) {
    core::ShowCalendar(
        [this](core::TTUniFormCalendar& f, int result) {
          // Both calendars end here with a stored (Gregorian) day, so SetDate can refresh the two
          // date boxes together whichever one was used.
          if (result == web::mrOk && f.Date != 0) SetDate(core::StoredDate(f.Date));
        },
        false, xTransfer_date);
  });
  xTransfer_dateH = g->addField<web::Edit>({.en = "Hijri date", .ar = "التاريخ الهجري"}, "xTransfer_dateH");
  xTransfer_dateH->setReadOnly(true);
  btn_Transfer_dateH = g->add<web::Button>("btn_Transfer_dateH", web::Text{.en = "....", .ar = "...."});
  btn_Transfer_dateH->OnClick.connect([this](web::Button*) {
    core::ShowCalendar(
        [this](core::TTUniFormCalendar& f, int result) {
          if (result == web::mrOk && f.Date != 0) SetDate(core::StoredDate(f.Date));
        },
        true, xTransfer_dateH);
  });
  xTransfer_time =
      g->addField<web::Edit>({.en = "Time", .ar = "الوقت"}, "xTransfer_time", web::EditKind::Time);
  xTransfer_time->setReadOnly(true);
  From_User_id = g->addField<web::ComboBox>({.en = "From user", .ar = "من المستخدم"}, "From_User_id");
  CurCashAmounTfrxom = g->addField<web::Label>({.en = "Cash :", .ar = "النقدية :"}, "CurCashAmounTfrxom");
  To_User_id = g->addField<web::ComboBox>({.en = "To user", .ar = "إلى المستخدم"}, "To_User_id");
  CurCashAmountTo = g->addField<web::Label>({.en = "Cash :", .ar = "النقدية :"}, "CurCashAmountTo");
  xAmount = g->addField<web::Edit>({.en = "Amount", .ar = "المبلغ"}, "xAmount", web::EditKind::Amount);
  // Item 2 is the amount text in this form's Fx; the list screen's own Fx has a different text
  // under 2, so the constant belongs to this form alone.
  web::RequireBox(*xAmount, Fx.GetText(kTransferBadAmount));
  web::CheckRequiredBoxes(*btn_Save_db);
  xRemarks = g->addWide<web::Edit>({.en = "Remarks", .ar = "ملاحظات"}, "xRemarks");
  xRemarks->setMaxLength(100);
  lblDeleted = g->addWide<web::Label>({.en = "", .ar = ""}, "lblDeleted");
  // A change in either combo recalculates both holdings, as they are shown by one method.
  From_User_id->OnChange.connect([this](web::ComboBox*) { ShowHoldings(); });
  To_User_id->OnChange.connect([this](web::ComboBox*) { ShowHoldings(); });
  core::SetupForm(*this);
}

// Makes a fresh draft and clears what an earlier entry left in the boxes. The combos are filled
// and cleared before SetDate, because SetDate shows the holdings and reads the combos for that.
void TNewCashTransfer::Start() {
  int date = 0, time = 0;
  core::GetNowDateTime(date, time);
  transfer_ = NewCashTransfer(core::UniMainModule()->UserInfo.User_id, core::TodayInt(), time);
  core::FillCodeComboLang(*From_User_id, kTransferUsersSQL, "User_id", "User_name", "User_name");
  core::FillCodeComboLang(*To_User_id, kTransferUsersSQL, "User_id", "User_name", "User_name");
  // No user is preselected, so both sides have to be chosen and the two cash labels start blank.
  From_User_id->setItemIndex(-1);
  To_User_id->setItemIndex(-1);
  xTransfer_id->setText("");
  xAmount->setText("");
  xRemarks->setText("");
  xTransfer_time->setTimeValue(time);
  SetDate(transfer_.Transfer_date);
}

// The day goes into transfer_ first, since ShowHoldings takes it from there and not from the box.
void TNewCashTransfer::SetDate(int32_t Date) {
  transfer_.Transfer_date = Date;
  xTransfer_date->setDateValue(Date);
  xTransfer_dateH->setText(Date > 0 ? core::IntDateToStr(lib::ConvertDate(Date)) : "");
  ShowHoldings();
}

void TNewCashTransfer::ShowHoldings() {
  lib::Tx11AdoConnection& conn = core::UniMainModule()->Conn;
  // Without a day in the draft, the holdings are those up to today.
  const int date = transfer_.Transfer_date > 0 ? transfer_.Transfer_date : core::TodayInt();
  // What each box holds up to the day, whole as it has always been shown (a half to the even neighbour).
  auto holding = [&](const web::ComboBox& combo) {
    const int64_t user = core::TypedPositiveNumber(core::ComboCode(combo));
    // With no user chosen the label stays blank, which sets it apart from a box that holds 0.
    if (user <= 0) return std::string();
    // 150.50 is shown as 150 and 151.50 as 152, so the label can differ from the exact holding by
    // up to half a unit.
    return WholeAmountText(WholeAmountTiesToEven(
        PurseBalance(conn, Purse::Cash, DateSpan::UpTo, date, static_cast<int32_t>(user))));
  };
  CurCashAmounTfrxom->setCaption(web::Text::Same(holding(*From_User_id)));
  CurCashAmountTo->setCaption(web::Text::Same(holding(*To_User_id)));
}

// Fills a copy of the draft from the boxes and saves that, so transfer_ changes only after the
// save call.
void TNewCashTransfer::Save() {
  CashTransferRow t = transfer_;
  t.User_ID_From = static_cast<int32_t>(core::TypedPositiveNumber(core::ComboCode(*From_User_id)));
  t.User_ID_To = static_cast<int32_t>(core::TypedPositiveNumber(core::ComboCode(*To_User_id)));
  std::optional<db::Currency> amount = db::Currency::Parse(xAmount->Text());
  // Text that is not an amount becomes a zero amount, and SaveCashTransfer gets it like any other
  // entry.
  t.Amount = amount ? *amount : db::Currency();
  t.Remarks = xRemarks->Text();
  ShowUnlessDone(SaveCashTransfer(core::UniMainModule()->Conn, t), this);
  transfer_ = t;
  // The number is read from t after the save, because a new transfer has none before it.
  xTransfer_id->setText(std::to_string(t.Transfer_id));
  // Runs before the form closes, so a list behind it is already reloaded. The callback may be
  // empty, hence the test.
  if (OnSaved) OnSaved(t.Transfer_id);
  Close(web::mrOk);
}

// Prepare goes through SetDay, so it loads today's transfers as well as setting the day; Reload,
// given as Again, keeps the day the list stands on.
void ShowCashTransfer() {
  core::OpenScreen<TCashTransfer>({core::ServiceCheck::Silent, core::rights::Cash_Transfer},
                                  {.Again = &TCashTransfer::Reload,
                                   .Prepare = [](TCashTransfer& list) { list.SetDay(core::TodayInt()); }});
}

// The right and the login are checked before the form is fetched. OnSaved is replaced on each
// opening, so a callback from an earlier caller is not run, and Start prepares the draft before
// Show.
void ShowNewCashTransfer(std::function<void(int32_t Transfer_id)> OnSaved) {
  if (!core::CheckPermission(core::rights::New_Cash_Transfer, "Open")) return;
  if (core::UniMainModule()->UserInfo.User_id <= 0) return;
  TNewCashTransfer& screen = web::CurrentSession().get<TNewCashTransfer>();
  screen.OnSaved = std::move(OnSaved);
  screen.Start();
  screen.Show();
}

}  // namespace accounts
