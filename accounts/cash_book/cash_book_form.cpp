/*
 * Builds the cash book screen and keeps it in step with the chosen day and user. A change of
 * either, the refresh button and the closing of a deposit or draw screen opened from here all end
 * in Reload, which reads the vouchers into list_, mirrors them as texts in rows_, reads the
 * balance panel and then updates captions and buttons. The grid's current row is used as an index
 * into list_, so both must keep the same order. Printing or cancelling a voucher starts from that
 * row, printing the day from day_ and user_.
 */
#include "accounts/cash_book/cash_book_form.h"

#include <string>

#include "accounts/amount_text.h"
#include "accounts/cash_box/cash_voucher_form.h"
#include "accounts/cash_box_vouchers/cash_box_printers.h"
#include "accounts/cash_box_vouchers/cash_box_screen_parts.h"
#include "accounts/cash_box_vouchers/cash_box_voucher_records.h"
#include "accounts/cash_box_vouchers/holding_draw_form.h"
#include "accounts/cash_box_vouchers/vouchers_preview.h"
#include "core/date_texts.h"
#include "core/form_setup.h"
#include "core/kit/screen_opener.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/service_openers.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "platform/web/button.h"
#include "platform/web/db_grid.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/memory_grid_source.h"
#include "platform/web/panel.h"
#include "platform/web/popup_menu.h"
#include "platform/web/record_name.h"
#include "platform/web/session.h"

namespace accounts {
namespace {

// Ids of the texts added to Fx in the constructor; a number changed here must change there too, or
// another message is shown. Reload also uses 0 for "no text", so no item may take that id.
enum CashBookItem { kAskCancel = 2, kAllUsers = 3, kCash = 5, kCard = 6, kCheck = 7, kTransfer = 8 };

}  // namespace

TCashBook::TCashBook(web::Session& session) : web::Form(session, "CashBook"), Fx("Fx", "TCashBook") {
  setCaption({.en = "  Cash book", .ar = "  يومية الصندوق "});
  Fx.Add(1, "Name_a", "Name_e");
  Fx.Add(kAskCancel, "سيتم إلغاء السند (@).", "Attempt to delete voucher (@).");
  Fx.Add(kAllUsers, "جميع المستخدمين", "All users");
  Fx.Add(4, "لا يمكن حذف السندات المرتبطة بالحجوزات.", "Can't delete vouchers related to reservations.");
  Fx.Add(kCash, "نقدى", "Cash");
  Fx.Add(kCard, "بطاقة إئتمان", "Credit Card");
  Fx.Add(kCheck, "شيك", "Check");
  Fx.Add(kTransfer, "لا يمكن تعديل أو حذف سندات التحويل من هذه الشاشة.",
         "Cann't edit or delete Transfer Vouchers from this form.");

  web::Panel* bar = core::AddToolbar(*this);
  // The shared day buttons get a getter and a setter instead of a value, so they work from the
  // day_ of the moment and a move reloads the book through SetDay.
  const core::TDayMoveButtons moves =
      core::AddDayMoves(*bar, CashBoxDayMoves([this] { return day_; }, [this](int Day) { SetDay(Day); }));
  btnPrior = moves.Prior;
  btnNext = moves.Next;
  btnDate = moves.Goto;
  btnUser = core::AddAction(*bar, "btnUser", {.en = "User", .ar = "المستخدم"}, nullptr, "Alt+U");
  mnuUsers = add<web::PopupMenu>("mnuUsers");
  // The handler stays connected while FillUserMenu fills the menu again on each Reload; the
  // clicked item's id alone tells which user was picked.
  mnuUsers->OnItemClick.connect(
      [this](web::PopupMenu*, const std::string& id) { SelectUser(MenuUserId(id)); });
  btnUser->setDropDownMenu(mnuUsers);
  btnFind = core::AddAction(
      *bar, "btnFind", {.en = "Vouchers", .ar = "السندات"}, [] { ShowVouchersPreview(); }, "F3");
  BtnDeposit = core::AddAction(
      *bar, "BtnDeposit", {.en = "Deposit", .ar = "إيداع"},
      [this] {
        // 0 asks for a new voucher. The opener returns nothing and may end without opening a
        // screen, so the form is looked up in the session afterwards and a null result is left to
        // OpenAndReloadAfter. The draw buttons below follow the same steps.
        core::ShowCashDeposit(0);
        OpenAndReloadAfter(owner().find<TCashDeposit>());
      },
      "F5");
  BtnDraw = core::AddAction(
      *bar, "BtnDraw", {.en = "Draw", .ar = "سحب"},
      [this] {
        core::ShowCashDraw(0);
        OpenAndReloadAfter(owner().find<TCashDraw>());
      },
      "F6");
  btnchequeDraw = core::AddAction(
      *bar, "btnchequeDraw", {.en = "Cheque draw", .ar = "سحب شيكات"},
      [this] {
        ShowChequeDraw(0);
        OpenAndReloadAfter(owner().find<TChequeDraw>());
      },
      "F7");
  btnCardDraw = core::AddAction(
      *bar, "btnCardDraw", {.en = "Card draw", .ar = "سحب بطاقات"},
      [this] {
        ShowCreditCardDraw(0);
        OpenAndReloadAfter(owner().find<TCreditcardDraw>());
      },
      "F8");
  btnPrint = core::AddAction(
      *bar, "btnPrint", {.en = "Print", .ar = "طباعة"}, [this] { PrintDay(); }, "F10");
  btnPrintV = core::AddAction(
      *bar, "btnPrintV", {.en = "Print Voucher", .ar = "طباعة السند"}, [this] { PrintCurrentVoucher(); },
      "F9");
  btnRefresh = core::AddAction(
      *bar, "btnRefresh", {.en = "Refresh", .ar = "تحديث"}, [this] { Reload(); }, "F4");
  // Kept hidden as they have always been: vouchers are changed and cancelled on their own screens.
  btnEdit = core::AddAction(
      *bar, "btnEdit", {.en = "Edit", .ar = "تعديل"},
      [this] {
        if (const CashBoxVoucherRow* r = Current(); r && r->Is_Transfer)
          core::ShowMsg(this, Fx.GetItem(kTransfer));
      },
      "");
  btnEdit->setVisible(false);
  btnDel = core::AddAction(
      *bar, "btnDel", {.en = "Delete", .ar = "حذف"}, [this] { CancelCurrent(); }, "");
  btnDel->setVisible(false);
  btnClose = core::AddAction(
      *bar, "btnClose", {.en = "Close", .ar = "إغلاق"}, [this] { Close(); }, "Escape");

  auto* head = add<web::Panel>("pnlHead", web::Align::Top);
  DateName = head->add<web::Label>("DateName");
  SelectedUserLabel = head->add<web::Label>("SelectedUser");

  auto* panel = add<web::Panel>("pnlBalances", web::Align::Bottom);
  // Four pairs a row: the row's name before the previous balance, then "+", "-" and "=" before the
  // receipts, the payments and the current balance.
  const web::Text heads[4] = {{.en = "Previous balance", .ar = "الرصيد السابق"},
                              {.en = "Receipts", .ar = "المقبوضات"},
                              {.en = "Payments", .ar = "المدفوعات"},
                              {.en = "Current", .ar = "الرصيد الحالي"}};
  const web::Text signs[4] = {
      {.en = "", .ar = ""}, {.en = "+", .ar = "+"}, {.en = "-", .ar = "-"}, {.en = "=", .ar = "="}};
  const web::Text rowsCaptions[4] = {{.en = "Cash", .ar = "نقدي"},
                                     {.en = "Checks", .ar = "شيكات"},
                                     {.en = "Credit Card", .ar = "بطاقات ائتمان"},
                                     {.en = "Total", .ar = "الإجمالي"}};
  auto* table = panel->add<web::FieldGrid>("gBalances", 4);
  for (int c = 0; c < 4; ++c)
    table->addField<web::Label>(web::Text(), "lblHead" + std::to_string(c), heads[c]);
  const char* names[4][4] = {{"CashPrevBalance", "CashSumCredits", "CashSumDebits", "CurrCash"},
                             {"ChecksPrevBalance", "ChecksSumCredits", "ChecksSumDebits", "CurrChecks"},
                             {"CardsPrevBalance", "CreditsSumCredits", "CreditsSumDebits", "CurrCredits"},
                             {"PrevBalance", "SumCredits", "SumDebits", "CurrTotal"}};
  // The indexes must match the arrays in ShowPanel, which fills the cells by position:
  // PanelCells[1][2], named ChecksSumDebits, gets the cheques' Payments. In column 0 the caption
  // is the row's name, in the others the sign.
  for (int r = 0; r < 4; ++r)
    for (int c = 0; c < 4; ++c)
      PanelCells[r][c] = table->addField<web::Label>(c == 0 ? rowsCaptions[r] : signs[c], names[r][c]);
  auto* under = add<web::Panel>("pnlRow", web::Align::Bottom);
  lblUserName = under->add<web::Label>("User_name");
  lblRemarks = under->add<web::Label>("Remarks");

  // The order of these field names is the order in which Reload pushes the texts of a row. The
  // columns below find their field by name, so columns may be moved freely, but a field added here
  // needs its value at the same place there.
  rows_ = std::make_unique<web::MemoryGridSource>(
      std::vector<std::string>{"Voucher_date", "VoucherTypeName", "Voucher_id", "Guest_svc_transID",
                               "CustName", "PaymentMethodName", "Credits", "Debits"});
  G = add<web::DbGrid>("G", rows_.get());
  G->setAlign(web::Align::Client);
  G->setReadOnly(true);
  G->addColumn("Voucher_date", {.en = "Date", .ar = "التاريخ"}, 90);
  G->addColumn("VoucherTypeName", {.en = "Type", .ar = "النوع"}, 130);
  G->addColumn("Voucher_id", {.en = "No.", .ar = "الرقم"}, 60);
  G->addColumn("Guest_svc_transID", {.en = "Visit trans No", .ar = "رقم الزيارة"}, 90);
  G->addColumn("CustName", {.en = "Member", .ar = "العضو"}, 200);
  G->addColumn("PaymentMethodName", {.en = "Payment", .ar = "الدفع"}, 90);
  G->addColumn("Credits", {.en = "Credits", .ar = "مقبوضات"}, 90).alignment = web::GridColumn::Alignment::End;
  G->addColumn("Debits", {.en = "Debits", .ar = "مدفوعات"}, 90).alignment = web::GridColumn::Alignment::End;
  G->OnSelect.connect([this](web::DbGrid*) { ShowCurrentRow(); });
  core::SetupForm(*this);
  // Just the starting values are set here; list_ and panel_ stay empty until the first Reload,
  // which SetDay and SelectUser also run.
  day_ = core::TodayInt();
  user_ = core::UniMainModule()->UserInfo.User_id;
}

TCashBook::~TCashBook() {
  // rows_ is a member and is destroyed before the base form that holds the grid. Detaching it
  // first keeps the grid from pointing at a source that no longer exists.
  G->setSource(nullptr);
}

void TCashBook::SetDay(int32_t Day) {
  day_ = Day;
  Reload();
}

void TCashBook::SelectUser(int32_t User_id) {
  // Zero and negative ids both become 0, which the filter, the panel and the caption take as every
  // user.
  user_ = User_id > 0 ? User_id : 0;
  Reload();
}

void TCashBook::FillUserMenu() {
  FillCashBoxUserMenu(*mnuUsers, web::Text{.en = Fx.GetStrE(kAllUsers), .ar = Fx.GetStrA(kAllUsers)}, this);
}

void TCashBook::Reload() {
  core::TUniMainModule* m = core::UniMainModule();
  const bool arabic = isArabic();
  CashBoxVoucherFilter f;
  // The same six kinds that PrintCurrentVoucher accepts; a kind added here also needs a case
  // there, or its print button does nothing.
  f.Kinds = {0, 1, 3, 4, 9, 10};
  // Equal ends make the range a single day.
  f.From = f.To = day_;
  f.User_id = user_;
  if (!LoadCashBoxVouchers(m->Conn, f, list_)) core::ShowFailure(this, m->Conn.LastError(), name());
  std::vector<web::MemoryGridSource::Row> rows;
  for (const CashBoxVoucherRow& r : list_) {
    // Maps the means of payment to its text: 1 gives item 7, "Check". A value outside 0 to 2 gives
    // 0, which leaves the cell blank further down.
    const int item = r.Pay_method == 0 ? kCash : r.Pay_method == 1 ? kCheck : r.Pay_method == 2 ? kCard : 0;
    rows.push_back({core::IntDateToStr(r.Voucher_date), web::PickName(r.TypeNameE, r.TypeNameA, arabic),
                    std::to_string(r.Voucher_id),
                    r.Guest_svc_transID > 0 ? std::to_string(r.Guest_svc_transID) : "",
                    web::PickName(r.CustNameE, r.CustNameA, arabic),
                    item ? (arabic ? Fx.GetStrA(item) : Fx.GetStrE(item)) : "", WholeAmountText(r.Credits),
                    WholeAmountText(r.Debits)});
  }
  // The rows were pushed in the order of list_, which Current relies on when it turns a row index
  // back into a voucher.
  rows_->setRows(std::move(rows));
  // A day with vouchers starts on its first one. On an empty day nothing is selected, and the
  // range check in Current returns null for whatever index the source reports.
  if (!list_.empty()) rows_->setCurrentRow(0);
  panel_ = CashBookBalances(m->Conn, day_, user_);
  // By now panel_ has been replaced by a default one, so it keeps no figures of the day or user
  // shown before.
  if (!panel_.Read) core::ShowFailure(this, m->Conn.LastError(), name());
  ShowPanel();
  DateName->setCaption(web::Text::Same(DayCaption(day_)));
  // 0 stands for no single user, so the name is looked up for positive ids only and the caption
  // falls back to the "All users" text.
  const std::string userName = user_ > 0 ? ReadUserName(m->Conn, user_) : std::string();
  SelectedUserLabel->setCaption(user_ > 0
                                    ? web::Text::Same(userName)
                                    : web::Text{.en = Fx.GetStrE(kAllUsers), .ar = Fx.GetStrA(kAllUsers)});
  FillUserMenu();
  btnPrint->setEnabled(!list_.empty());
  // Comes last because it reads the current row and list_, both set above; it also refreshes the
  // labels when the day has no vouchers.
  ShowCurrentRow();
}

void TCashBook::ShowPanel() {
  const CashBookRow* rows[4] = {&panel_.Cash, &panel_.Cheques, &panel_.Cards, &panel_.Total};
  for (int r = 0; r < 4; ++r) {
    // The order is that of the column headings. Current() is worked out here from the other three,
    // so it cannot disagree with them.
    const db::Currency values[4] = {rows[r]->Previous, rows[r]->Receipts, rows[r]->Payments,
                                    rows[r]->Current()};
    for (int c = 0; c < 4; ++c) PanelCells[r][c]->setCaption(web::Text::Same(WholeAmountText(values[c])));
  }
}

const CashBoxVoucherRow* TCashBook::Current() const {
  // The grid source holds only texts; the voucher itself is found in list_ under the same index.
  // The pointer returned is good until the next Reload refills list_, so it must not be kept
  // across one.
  const int row = rows_->currentRow();
  return row >= 0 && row < static_cast<int>(list_.size()) ? &list_[static_cast<size_t>(row)] : nullptr;
}

void TCashBook::ShowCurrentRow() {
  const CashBoxVoucherRow* r = Current();
  lblUserName->setCaption(web::Text::Same(r ? r->User_name : ""));
  lblRemarks->setCaption(web::Text::Same(r ? r->Remarks : ""));
  // A cancelled voucher can still be printed, but not cancelled a second time.
  btnDel->setEnabled(r && !r->Deleted);
  btnPrintV->setEnabled(r != nullptr);
}

void TCashBook::OpenAndReloadAfter(web::Form* Opened) {
  // Null or not showing means that the opener stopped early, so there is no closing to wait for.
  if (!Opened || !Opened->Showing()) return;
  // The cash book may be closed before the opened screen: found again when that one closes.
  web::Session* session = &owner();
  Opened->OnClose.connect([session] {
    if (TCashBook* book = session->find<TCashBook>(); book && book->Showing()) book->Reload();
  });
}

void TCashBook::PrintDay() {
  // Passes the day and the user, not the rows on screen, so the printout does not depend on the
  // selected row.
  PrintCashBookDay(day_, user_);
}

void TCashBook::PrintCurrentVoucher() {
  const CashBoxVoucherRow* r = Current();
  if (!r) return;
  switch (r->Voucher_type) {
    case 0:
    case 1:
    case 3:
    case 4:
    case 9:
    case 10:
      PrintBoxVoucher(r->Voucher_type, r->Voucher_id);
      break;
    default:
      break;  // adjustments and insurance vouchers are printed from the preview
  }
}

void TCashBook::CancelCurrent() {
  const CashBoxVoucherRow* r = Current();
  if (!r || r->Deleted) return;
  // Stops here before any question is asked. CancelCashBookVoucher tests for transfers again under
  // its lock, since the row on screen may be older than the stored voucher.
  if (r->Is_Transfer) core::ShowMsgAndAbort(Fx.GetItem(kTransfer), this);
  // The voucher asked about, held for the answer.
  const VoucherKind kind = static_cast<VoucherKind>(r->Voucher_type);
  // Copied by value because r points into list_, and a Reload before the answer would leave it
  // dangling.
  const int32_t id = r->Voucher_id;
  std::string question = Fx.GetItem(kAskCancel);
  // Both languages of the text must keep their "@": without it find returns npos and replace
  // throws. A type named "Receipt" with number 12 gives "Attempt to delete voucher (Receipt 12)."
  question.replace(question.find('@'), 1,
                   (isArabic() ? r->TypeNameA : r->TypeNameE) + " " + std::to_string(id));
  owner().Confirm(web::Text::Same(question), [this, kind, id] {
    core::TUniMainModule* m = core::UniMainModule();
    VoucherResult result = CancelCashBookVoucher(m->Conn, kind, id);
    // Reloads after a refusal as well, because the reason may be that the voucher was changed or
    // cancelled elsewhere, and the list should show that. The message follows once the book is
    // current.
    Reload();
    if (!result) core::ShowMsg(this, result.Text(m->IsArabic));
  });
}

void ShowCashBook() {
  // Prepare goes through SetDay because the constructor reads no vouchers; the Reload inside it is
  // what fills the book.
  core::OpenScreen<TCashBook>(
      {core::ServiceCheck::Premission, core::rights::Cash_Book},
      {.Again = &TCashBook::Reload, .Prepare = [](TCashBook& book) { book.SetDay(core::TodayInt()); }});
}

}  // namespace accounts
