/*
 * Shows one day's vouchers in a read-only grid with totals, and starts adding, cancelling and
 * printing from there. Changes of day come in through SetDay, and after an add or a cancel Reload
 * runs; both go through LoadList, which fills list_, copies it into rows_ for the grid and
 * refreshes the labels. Current maps the grid's row back to list_, so the two must keep the same
 * order and length. Anything that outlives a LoadList has to hold a voucher's kind and number, not
 * a pointer into list_.
 */
#include "accounts/daily_trans/daily_trans_form.h"

#include <string>
#include <vector>

#include "accounts/amount_text.h"
#include "accounts/daily_trans/daily_trans_printer.h"
#include "core/date_texts.h"
#include "core/form_setup.h"
#include "core/kit/day_moves.h"
#include "core/kit/screen_opener.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/service_openers.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "platform/web/button.h"
#include "platform/web/db_grid.h"
#include "platform/web/label.h"
#include "platform/web/memory_grid_source.h"
#include "platform/web/panel.h"
#include "platform/web/popup_menu.h"
#include "platform/web/record_name.h"
#include "platform/web/session.h"

namespace accounts {
namespace {

enum DailyTransItem { kRecordCount = 1, kAskCancelVoucher = 2 };

// The right that cancelling a voucher of each kind needs; the other kinds need none.
const char* CancelRightKey(VoucherKind kind) {
  // A null key means that CancelCurrent skips the rights check altogether. A kind added to
  // VoucherKind falls into the default until it gets a case here.
  switch (kind) {
    case VoucherKind::Receipt:
    case VoucherKind::Payment:
      return core::rights::Voucher_Collect;
    case VoucherKind::Adjustment:
      return core::rights::Voucher_Adjust;
    case VoucherKind::Deposit:
      return core::rights::Voucher_Deposit;
    case VoucherKind::Draw:
      return core::rights::Voucher_Draw;
    default:
      return nullptr;
  }
}

// One entry serves both the menu and AddVoucher. The open member is a plain function pointer, so
// its lambdas cannot capture anything.
struct AddItem {
  const char* id;
  web::Text caption;
  const char* rightKey;  // checked for "Add" without a message
  void (*open)();
};

// The ids must be unique, because AddVoucher stops at the first match. The menu shows the entries
// in this order.
const std::vector<AddItem>& AddItems() {
  static const std::vector<AddItem> items = {
      {"mnuCollect",
       {.en = "Collecting slip", .ar = "سند قبض"},
       core::rights::Voucher_Collect,
       [] { core::ShowNewVoucherCollect(); }},
      {"mnuOutlay",
       {.en = "Outlay slip", .ar = "سند صرف"},
       core::rights::Voucher_Collect,
       [] { core::ShowNewVoucherOutlay(); }},
      {"mnuAdjust",
       {.en = "Adjustment", .ar = "تسوية"},
       core::rights::Voucher_Adjust,
       [] { core::ShowNewVoucherAdjust(); }},
      {"mnuDeposit",
       {.en = "Cash deposit", .ar = "إيداع بالصندوق"},
       core::rights::Voucher_Deposit,
       [] { core::ShowCashDeposit(0); }},
      {"mnuDraw",
       {.en = "Cash draw", .ar = "سحب من الصندوق"},
       core::rights::Voucher_Draw,
       [] { core::ShowCashDraw(0); }},
  };
  return items;
}

}  // namespace

TDailyTrans::TDailyTrans(web::Session& session) : web::Form(session, "DailyTrans"), Fx("Fx", "TDailyTrans") {
  setCaption({.en = " DailyTransactions", .ar = " الحركات اليومية"});
  Fx.Add(kRecordCount, "عدد الحركات =", "Record count =");
  Fx.Add(kAskCancelVoucher, "سيتم إلغاء السند التالي:", "Attempt to delete this transaction:");

  web::Panel* bar = core::AddToolbar(*this);
  // The day is kept in the session's calendar: a Hijri day in sessions that use Hijri dates.
  const core::TDayMoveButtons moves =
      core::AddDayMoves(*bar, {.Day = [this] { return day_; },
                               .ShowDay = [this](int Day) { SetDay(Day); },
                               .Calendar = core::DayCalendar::Session,
                               .Names = {.Goto = "btnDate"},
                               .NextCaption = {.en = "Next", .ar = "التالي"}});
  btnPrior = moves.Prior;
  btnNext = moves.Next;
  btnDate = moves.Goto;
  btnRefresh = core::AddAction(*bar, {.Name = "btnRefresh",
                                      .Caption = {.en = "Refresh", .ar = "تحديث"},
                                      .Plain = true,
                                      .OnClick = [this] { Reload(); }});
  btnAdd = core::AddAction(*bar, {.Name = "btnAdd", .Caption = {.en = "Add", .ar = "إضافة"}, .Plain = true});
  mnuAdd = add<web::PopupMenu>("mnuAdd");
  for (const AddItem& item : AddItems()) mnuAdd->addItem(item.id, item.caption);
  mnuAdd->OnItemClick.connect([this](web::PopupMenu*, const std::string& id) { AddVoucher(id); });
  btnAdd->setDropDownMenu(mnuAdd);
  // The list is read-only: editing opens nothing.
  btnEdit =
      core::AddAction(*bar, {.Name = "btnEdit", .Caption = {.en = "Edit", .ar = "تعديل"}, .Plain = true});
  btnEdit->setVisible(false);
  btnDelete = core::AddAction(*bar, {.Name = "btnDelete",
                                     .Caption = {.en = "Delete", .ar = "إلغاء"},
                                     .Plain = true,
                                     .OnClick = [this] { CancelCurrent(); }});
  btnPrint = core::AddAction(
      *bar, {.Name = "btnPrint", .Caption = {.en = "Print", .ar = "طباعة"}, .Plain = true, .OnClick = [this] {
               Print();
             }});
  btnClose = core::AddAction(
      *bar, {.Name = "btnClose", .Caption = {.en = "Close", .ar = "إغلاق"}, .Plain = true, .OnClick = [this] {
               Close();
             }});

  auto* head = add<web::Panel>("pnlHead", web::Align::Top);
  lblDate = head->add<web::Label>("lblDate");
  lblDebits = head->add<web::Label>("lblDebits");
  lblCredits = head->add<web::Label>("lblCredits");
  lblCount = head->add<web::Label>("lblCount");

  // LoadList fills the cells by position, so this order and the order in its push_back must change
  // together.
  rows_ = std::make_unique<web::MemoryGridSource>(std::vector<std::string>{
      "TransTimeStr", "TransType", "Trans_id", "Cust_name", "FileType", "File_id", "Debits", "Credits"});
  G = add<web::DbGrid>("G", rows_.get());
  G->setAlign(web::Align::Client);
  G->setReadOnly(true);
  G->addColumn("TransTimeStr", {.en = "Time", .ar = "الوقت"}, 80);
  G->addColumn("TransType", {.en = "Voucher", .ar = "السند"}, 120);
  G->addColumn("Trans_id", {.en = "Serial", .ar = "المسلسل"}, 70);
  G->addColumn("Cust_name", {.en = "Patient name", .ar = "اسم المريض"}, 220);
  G->addColumn("FileType", {.en = "File type", .ar = "نوع الملف"}, 110);
  G->addColumn("File_id", {.en = "File no.", .ar = "رقم الملف"}, 80);
  G->addColumn("Debits", {.en = "Debits", .ar = "مدين"}, 90).alignment = web::GridColumn::Alignment::End;
  G->addColumn("Credits", {.en = "Credits", .ar = "دائن"}, 90).alignment = web::GridColumn::Alignment::End;
  // Whether a voucher can be cancelled depends on the row, so the button is set again on each
  // selection.
  G->OnSelect.connect([this](web::DbGrid*) { UpdateDeleteButton(); });
  core::SetupForm(*this);
  // Only the day is set here and nothing is read; the grid stays empty until SetDay or Reload
  // runs.
  day_ = core::TodayInt();
}

TDailyTrans::~TDailyTrans() {
  // The rows_ member is destroyed before the web::Form base, so the grid is detached from it
  // first.
  G->setSource(nullptr);
}

void TDailyTrans::SetDay(int32_t Day) {
  day_ = Day;
  LoadList();
}

void TDailyTrans::LoadList() {
  core::TUniMainModule* m = core::UniMainModule();
  const bool arabic = isArabic();
  // A failed read comes back with no rows. After the message the method carries on, so the grid
  // and the count are emptied rather than left showing the former day under the new date.
  if (!LoadDailyTrans(m->Conn, day_, list_)) core::ShowFailure(nullptr, m->Conn.LastError(), name());
  std::vector<web::MemoryGridSource::Row> rows;
  for (const DailyTransRow& r : list_.Rows) {
    rows.push_back({core::IntTimeToStr(r.Trans_time), web::PickName(r.TransTypeE, r.TransTypeA, arabic),
                    std::to_string(r.Trans_id), web::PickName(r.Cust_name_e, r.Cust_name, arabic),
                    web::PickName(r.FileTypeE, r.FileTypeA, arabic), r.File_id, WholeAmountText(r.Debits),
                    WholeAmountText(r.Credits)});
  }
  rows_->setRows(std::move(rows));
  // The first row is the default choice; Reload moves on from it when it finds the former voucher
  // again.
  if (!list_.Rows.empty()) rows_->setCurrentRow(0);
  lblDate->setCaption(web::Text::Same(core::DayDateText(day_, m->SetupData.iHijriAdjust, false)));
  lblDebits->setCaption(web::Text::Same(" " + WholeAmountText(list_.Debits)));
  lblCredits->setCaption(web::Text::Same(" " + WholeAmountText(list_.Credits)));
  const std::string count = std::to_string(list_.Rows.size());
  lblCount->setCaption(web::Text{.en = " " + Fx.GetStrE(kRecordCount) + " " + count,
                                 .ar = " " + Fx.GetStrA(kRecordCount) + " " + count});
  // Needed for an empty list too, where there is no current voucher and the button must be
  // disabled.
  UpdateDeleteButton();
}

void TDailyTrans::Reload() {
  const DailyTransRow* cur = Current();
  const bool had = cur != nullptr;
  // Copied before LoadList, which replaces the rows that cur points into.
  const VoucherKind kind = had ? cur->Trans_type : VoucherKind::Receipt;
  const int32_t id = had ? cur->Trans_id : 0;
  LoadList();
  if (!had) return;
  for (size_t i = 0; i < list_.Rows.size(); ++i) {
    // Kind and number together identify a voucher, so payment 12 is not taken for receipt 12. When
    // neither row matches, the first row chosen by LoadList stays current.
    if (list_.Rows[i].Trans_type == kind && list_.Rows[i].Trans_id == id) {
      rows_->setCurrentRow(static_cast<int>(i));
      break;
    }
  }
  UpdateDeleteButton();
}

const DailyTransRow* TDailyTrans::Current() const {
  const int row = rows_->currentRow();
  // The row number is used directly as an index into list_.Rows. With three rows, 0 to 2 give a
  // voucher, while -1 and 3 give nullptr. The pointer is valid only until the next LoadList.
  return row >= 0 && row < static_cast<int>(list_.Rows.size()) ? &list_.Rows[static_cast<size_t>(row)]
                                                               : nullptr;
}

void TDailyTrans::UpdateDeleteButton() {
  const DailyTransRow* r = Current();
  // Cancelled vouchers stay in the list, so the current one may already be cancelled and must not
  // be offered again.
  btnDelete->setEnabled(r && !r->Deleted);
}

// Finds the menu id in AddItems, checks that entry's right, opens its screen and reads the day
// again as soon as the opener returns. An unknown id does nothing.
void TDailyTrans::AddVoucher(const std::string& DailyTransItem) {
  for (const AddItem& item : AddItems()) {
    if (DailyTransItem != item.id) continue;
    if (!core::CheckPermission(item.rightKey, "Add")) return;
    item.open();
    Reload();
    return;
  }
}

void TDailyTrans::CancelCurrent() {
  const DailyTransRow* r = Current();
  // Checked here as well as on the button, since the method is public and can be called without
  // it.
  if (!r || r->Deleted) return;
  if (const char* key = CancelRightKey(r->Trans_type); key && !core::CheckPermission(key, "Delete")) return;
  // The voucher asked about, held for the answer: the grid may have moved by then.
  const VoucherKind kind = r->Trans_type;
  const int32_t id = r->Trans_id;
  const bool arabic = isArabic();
  const std::string question = Fx.GetItem(kAskCancelVoucher) + " " +
                               (arabic ? r->TransTypeA : r->TransTypeE) + " " + std::to_string(id);
  owner().Confirm(web::Text::Same(question), [this, kind, id] {
    core::TUniMainModule* m = core::UniMainModule();
    VoucherResult result = CancelVoucher(m->Conn, kind, id);
    // Runs whether or not the cancel succeeded, so the grid shows what the database now holds
    // before any failure message appears.
    Reload();
    if (!result) core::ShowMsg(this, result.Text(m->IsArabic));
  });
}

void TDailyTrans::Print() {
  // Only the day is handed over, not the rows in the grid, so the printout does not depend on what
  // list_ holds.
  PrintDailyTrans(day_);
}

void ShowDailyTrans() {
  // A new screen starts on today through Prepare, which also does its first load. One that is
  // already open gets Reload instead and so keeps the day the user had moved to.
  core::OpenScreen<TDailyTrans>({core::ServiceCheck::OpenRight, core::rights::Daily_Trans},
                                {.Again = &TDailyTrans::Reload,
                                 .Prepare = [](TDailyTrans& screen) { screen.SetDay(core::TodayInt()); }});
}

}  // namespace accounts
