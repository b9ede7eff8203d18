/*
 * Shows the patients with a balance in a read-only grid, with their total and count, and starts
 * vouchers for the current one. SetOrder and Reload both go through LoadList, which refills list_
 * and then builds the grid's rows from it one for one, so a row number means the same patient in
 * both; Locate and CurrentCustId rest on that. The voucher actions pass through the invoice
 * picker, with the kind that suits the voucher. The constructor loads nothing: the first load
 * comes from SetOrder when the screen is opened.
 */
#include "accounts/receivables/remaining_receivables_form.h"

#include <string>
#include <vector>

#include "accounts/patient_vouchers/patient_voucher_screens.h"
#include "accounts/patient_vouchers/select_bill.h"
#include "accounts/receivables/receivables_printer.h"
#include "core/ask_for_form.h"
#include "core/form_setup.h"
#include "core/kit/screen_opener.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "platform/report/value_format.h"
#include "platform/web/button.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/label.h"
#include "platform/web/memory_grid_source.h"
#include "platform/web/panel.h"
#include "platform/web/popup_menu.h"
#include "platform/web/record_name.h"
#include "platform/web/session.h"

namespace accounts {
namespace {

enum ReceivablesItem { kTotalDues = 1, kTotalRecords = 2, kFindCaption = 3, kFindPrompt = 4, kNoMatch = 5 };

// The invoice picker's kinds: overpaid, unpaid, all.
constexpr int kOverpaidBills = 0, kUnpaidBills = 1, kAllBills = 2;

std::string Picture(const char* picture, db::Currency v) {
  return report::FormatFloatPicture(picture, db::Variant(v));
}

struct SortItem {
  const char* id;
  web::Text caption;
  ReceivablesOrder order;
};

// One table feeds both the sort menu and its click handler, so an entry added here appears in the
// menu and works without a change elsewhere. The ids must differ, as the handler finds the order
// by them.
const std::vector<SortItem>& SortItems() {
  static const std::vector<SortItem> items = {
      {"mnuSortName", {.en = "Sort by name", .ar = "ترتيب حسب الاسم"}, ReceivablesOrder::ByName},
      {"mnuSortFile", {.en = "Sort by file", .ar = "ترتيب حسب الملف"}, ReceivablesOrder::ByFile},
      {"mnuSortDueAsc",
       {.en = "Sort by dues ascending", .ar = "ترتيب حسب المستحقات تصاعدياً"},
       ReceivablesOrder::ByDueAscending},
      {"mnuSortDueDesc",
       {.en = "Sort by dues descending", .ar = "ترتيب حسب المستحقات تنازلياً"},
       ReceivablesOrder::ByDueDescending},
  };
  return items;
}

}  // namespace

TRemainingReceivables::TRemainingReceivables(web::Session& session)
    : web::Form(session, "RemainingReceivables"), Fx("Fx", "TRemainingReceivables") {
  setCaption({.en = "Patient receivables", .ar = "مستحقات المرضى"});
  Fx.Add(kTotalDues, "إجمالي المستحقات:", "Total dues:");
  Fx.Add(kTotalRecords, "عدد السجلات:", "Total records:");
  Fx.Add(kFindCaption, "بحث", "Find");
  Fx.Add(kFindPrompt, "اسم المريض", "Patient name");
  Fx.Add(kNoMatch, "لا توجد سجلات مطابقة.", "No matched records.");

  web::Panel* bar = core::AddToolbar(*this, "pnlTools", web::Align::Top, core::ButtonKind::Push);
  btnPrint = core::AddAction(*bar, "btnPrint", {.en = "Print", .ar = "طباعة"}, [this] { Print(); });
  // The button has no action of its own; it gets the sort menu as its drop-down once the menu is
  // filled.
  btnSort = core::AddAction(*bar, "btnSort", {.en = "Sort", .ar = "ترتيب"}, nullptr);
  mnuSort = add<web::PopupMenu>("mnuSort");
  for (const SortItem& item : SortItems()) mnuSort->addItem(item.id, item.caption);
  mnuSort->OnItemClick.connect([this](web::PopupMenu*, const std::string& id) {
    for (const SortItem& item : SortItems())
      if (id == item.id) SetOrder(item.order);
  });
  btnSort->setDropDownMenu(mnuSort);
  btnFind = core::AddAction(*bar, "btnFind", {.en = "Find", .ar = "بحث"}, [this] { Find(); });
  btnCollect = core::AddAction(*bar, "btnCollect", {.en = "Collect", .ar = "قبض"}, [this] { Collect(); });
  btnAdjust = core::AddAction(*bar, "btnAdjust", {.en = "Adjust", .ar = "تسوية"}, [this] { Adjust(); });
  btnOutlay = core::AddAction(*bar, "btnOutlay", {.en = "Outlay", .ar = "صرف"}, [this] { Outlay(); });
  btnRefresh = core::AddAction(*bar, "btnRefresh", {.en = "Refresh", .ar = "تحديث"}, [this] { Reload(); });
  btnClose = core::AddAction(*bar, "btnClose", {.en = "Close", .ar = "إغلاق"}, [this] { Close(); });

  auto* head = add<web::Panel>("pnlHead", web::Align::Top);
  lblTotal = head->add<web::Label>("lblTotal");
  lblCount = head->add<web::Label>("lblCount");

  // The grid's columns find their cells by these names, and LoadList must push its texts in this
  // order. The source has to exist before the grid, which is given its address. Cust_id has no
  // grid column.
  rows_ = std::make_unique<web::MemoryGridSource>(
      std::vector<std::string>{"Cust_name", "FileTypeName", "File_id", "Credit", "Debit", "Cust_id"});
  G = add<web::DbGrid>("G", rows_.get());
  G->setAlign(web::Align::Client);
  G->setReadOnly(true);
  G->addColumn("Cust_name", {.en = "Patient name", .ar = "اسم المريض"}, 240);
  G->addColumn("FileTypeName", {.en = "File type", .ar = "نوع الملف"}, 110);
  G->addColumn("File_id", {.en = "File no.", .ar = "رقم الملف"}, 80);
  G->addColumn("Credit", {.en = "Credit", .ar = "دائن"}, 100).alignment = web::GridColumn::Alignment::End;
  G->addColumn("Debit", {.en = "Debit", .ar = "مدين"}, 100).alignment = web::GridColumn::Alignment::End;
  // The grid's keys stand for the toolbar: F8 collects.
  G->OnKeyDown.connect([this](web::DbGrid*, const std::string& key) {
    if (key == "F8") Collect();
  });
  core::SetupForm(*this);
}

TRemainingReceivables::~TRemainingReceivables() {
  // rows_ is a member and goes before the base form that the grid was added to, so the grid has to
  // let go of it first.
  G->setSource(nullptr);
}

// The order is kept before loading because LoadList reads it; Reload and Print use the same value
// later.
void TRemainingReceivables::SetOrder(ReceivablesOrder Order) {
  order_ = Order;
  LoadList();
}

void TRemainingReceivables::LoadList() {
  core::TUniMainModule* m = core::UniMainModule();
  const bool arabic = isArabic();
  // On failure list_ comes back empty, so no patient of the earlier load can be picked from it any
  // more.
  if (!LoadReceivables(m->Conn, order_, list_)) core::ShowFailure(nullptr, m->Conn.LastError(), name());
  std::vector<web::MemoryGridSource::Row> rows;
  for (const ReceivablesRow& r : list_.Rows) {
    // A due of -30 puts 30.00 under Credit and leaves Debit empty; a due of 1250 fills Debit
    // alone.
    const bool credit = r.Due < db::Currency();
    rows.push_back({web::PickName(r.Cust_name_e, r.Cust_name, arabic),
                    web::PickName(r.FileTypeE, r.FileTypeA, arabic), r.File_id,
                    credit ? Picture("#,0.00", -r.Due) : std::string(),
                    credit ? std::string() : Picture("#,0.00", r.Due), std::to_string(r.Cust_id)});
  }
  rows_->setRows(std::move(rows));
  // The first row becomes current so that the voucher buttons have a patient at once. With an
  // empty list CurrentCustId answers 0, whatever row the source reports.
  if (!list_.Rows.empty()) rows_->setCurrentRow(0);
  // Credits lower the total, so it can fall below zero: dues of 100 and -130 show -30.
  const std::string total = " " + Picture("#,#.#", list_.TotalDue) + " ";
  lblTotal->setCaption(web::Text{.en = Fx.GetStrE(kTotalDues) + total, .ar = Fx.GetStrA(kTotalDues) + total});
  // A count of none reads "0", not an empty text.
  const std::string count =
      " " + Picture("#,0", db::Currency::FromUnits(static_cast<int64_t>(list_.Rows.size())));
  lblCount->setCaption(
      web::Text{.en = Fx.GetStrE(kTotalRecords) + count, .ar = Fx.GetStrA(kTotalRecords) + count});
}

void TRemainingReceivables::Reload() {
  // The patient is remembered by number, as a reload can move the row. If the balance was settled
  // meanwhile, Locate finds nothing and the first row, chosen by LoadList, stays current.
  const int64_t current = CurrentCustId();
  LoadList();
  if (current != 0) Locate(current);
}

// Makes the patient's row current. The index in list_ serves as the grid's row number because
// LoadList fills both in one order; when the patient is not listed, the current row stays where it
// was.
bool TRemainingReceivables::Locate(int64_t Cust_id) {
  for (size_t i = 0; i < list_.Rows.size(); ++i) {
    if (list_.Rows[i].Cust_id == Cust_id) {
      rows_->setCurrentRow(static_cast<int>(i));
      return true;
    }
  }
  return false;
}

// The row comes from the grid's source but is checked against list_, so no selection or a row past
// the end gives 0, which the callers take as no patient.
int64_t TRemainingReceivables::CurrentCustId() const {
  const int row = rows_->currentRow();
  return row >= 0 && row < static_cast<int>(list_.Rows.size()) ? list_.Rows[static_cast<size_t>(row)].Cust_id
                                                               : 0;
}

// Only the sort column is handed over, not list_, so the printout does not take its rows from what
// the grid shows.
void TRemainingReceivables::Print() {
  PrintReceivables(ReceivablesPrintColumn(order_));
}

void TRemainingReceivables::Find() {
  core::AskForText(
      [this](core::TUniFormAskFor& f, int result) {
        if (result == web::mrOk) FindText(f.F1->Text());
      },
      Fx.GetItem(kFindCaption), Fx.GetItem(kFindPrompt), "");
}

void TRemainingReceivables::FindText(const std::string& Typed) {
  const int64_t id = FindDebtorByName(core::UniMainModule()->Conn, Typed, isArabic());
  // The search reads the database, while Locate looks through the rows loaded earlier. A patient
  // who came to owe since then is found by the first and missed by the second, and that also reads
  // as no match until the list is refreshed.
  if (id == 0 || !Locate(id)) core::ShowMainMsg(Fx.GetItem(kNoMatch));
}

// Without a current patient nothing opens. Open is a plain function pointer, so the lambdas passed
// in can capture nothing; it is copied into the callback, which may run after this method has
// returned.
void TRemainingReceivables::PickBillThen(int Kind, void (*Open)(int32_t Bill_type, int32_t Bill_id)) {
  const int64_t cust = CurrentCustId();
  if (cust == 0) return;
  SelectBill(
      [Open](TSelectBill& picker, int result) {
        if (result == web::mrOk && picker.BillId() > 0) Open(picker.BillType(), picker.BillId());
      },
      Kind, cust);
}

void TRemainingReceivables::Collect() {
  // A receipt can take only what is still owed, hence the unpaid invoices. The 0 asks for a new
  // voucher, and without a preset the invoice's due is the only cap.
  PickBillThen(kUnpaidBills, [](int32_t type, int32_t id) { ShowVoucherCollect(type, id, 0, std::nullopt); });
}

void TRemainingReceivables::Outlay() {
  // A patient who owes overall can still have one overpaid invoice, so the choice rests on the
  // invoice's due and not on the sign of the row's balance. An invoice with a due of -20 lets a
  // new payment carry 20.
  PickBillThen(kOverpaidBills, [](int32_t type, int32_t id) { ShowVoucherOutlay(type, id, 0); });
}

void TRemainingReceivables::Adjust() {
  // An adjustment has no limit from the due, so settled invoices are offered as well.
  PickBillThen(kAllBills, [](int32_t type, int32_t id) { ShowVoucherAdjust(type, id, 0); });
}

void ShowRemainingReceivables() {
  // Prepare makes the first load through SetOrder, so the screen opens sorted by name, whatever
  // order was last chosen on it.
  core::OpenScreen<TRemainingReceivables>(
      {core::ServiceCheck::OpenRight, core::rights::Remaining_Receivables},
      {.Prepare = [](TRemainingReceivables& screen) { screen.SetOrder(ReceivablesOrder::ByName); }});
}

}  // namespace accounts
