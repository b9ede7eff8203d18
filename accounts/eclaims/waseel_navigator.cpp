/*
 * Lists the insured bills of one insurer, lets the user tick lines, and stages the ticked bills as
 * claims or prints the list. Search fills rows_ and sizes ticks_ to match, so index i means the
 * same line in rows_, ticks_ and the memory grid. ShowRows rebuilds the grid from both, and
 * ShowClaimNumbers then fills the claim column from the staging. Send and Report work on the last
 * search's rows, not on the criteria now in the boxes. FormCreate must run before the first
 * search, since it fills the insurer combo.
 */
#include "accounts/eclaims/waseel_navigator.h"

#include <optional>
#include <set>
#include <string>

#include "accounts/claims/gregorian_day_picker.h"
#include "accounts/eclaims/eclaim_report.h"
#include "accounts/eclaims/eclaim_source.h"
#include "accounts/eclaims/eclaim_staging.h"
#include "accounts/eclaims/eclaims_records.h"
#include "core/code_combos.h"
#include "core/date_texts.h"
#include "core/form_setup.h"
#include "core/kit/screen_opener.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/report_tools.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/int_date.h"
#include "library/text_routines.h"
#include "library/tx11_ado_connection.h"
#include "platform/report/report.h"
#include "platform/web/button.h"
#include "platform/web/combo_box.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/memory_grid_source.h"
#include "platform/web/panel.h"
#include "platform/web/record_name.h"
#include "platform/web/session.h"

namespace accounts {
namespace {

constexpr const char* kTick = "\u2714";

// The grid's fields; the tick and the claim number are the screen's own.
enum GridField {
  // The values are column positions. The field names given to MemoryGridSource and the values
  // ShowRows pushes follow the same order, so a field added here must be added at the same place
  // in both.
  fChecked,
  fBill_id,
  fProcName,
  fFamily_name,
  fFile_id,
  fCust_name,
  fBill_date,
  fInsurance,
  fClaimNo
};

// A column the result lacks and a null value both give an empty text, so the grid shows a blank
// cell.
std::string Cell(const db::Result& rows, size_t row, const char* column) {
  const int c = rows.ColumnIndex(column);
  return c < 0 || rows.rows[row][static_cast<size_t>(c)].IsEmptyOrNull()
             ? std::string()
             : rows.rows[row][static_cast<size_t>(c)].AsText();
}

// A column the result lacks gives 0. The value is narrowed to 32 bits, the width the bill numbers
// and dates have on this screen.
int32_t CellInt(const db::Result& rows, size_t row, const char* column) {
  const int c = rows.ColumnIndex(column);
  return c < 0 ? 0 : static_cast<int32_t>(rows.rows[row][static_cast<size_t>(c)].AsInt());
}

}  // namespace

TWaseelNavigator::TWaseelNavigator(web::Session& session)
    : web::Form(session, "WaseelNavigator"), Fx("Fx", "TWaseelNavigator") {
  setCaption({.en = "Waseel navigator", .ar = "مرسل وسيل"});
  Fx.Add(kWaseelNoFirmName, "اسم المنشأة غير صحيح.", "Incorrect PMA Name.");
  Fx.Add(kWaseelNoInsurer, "يجب اختيار شركة التأمين.", "You must select Insurance Company.");
  Fx.Add(kWaseelSent, "تم إرسال السجلات بنجاح", "Record sent successfully");
  Fx.Add(kWaseelSendFailed, "فشل إرسال السجلات.", "Record sent failed.");

  web::Panel* bar = core::AddToolbar(*this, "pnlTools", web::Align::Top, core::ButtonKind::Push);
  btnSearch = core::AddAction(*bar, "btnSearch", {.en = "Search", .ar = "بحث"}, [this] { Search(); });
  btnReset = core::AddAction(*bar, "btnReset", {.en = "Reset", .ar = "مسح"}, [this] { Reset(); });
  btnReport = core::AddAction(*bar, "btnReport", {.en = "Report", .ar = "تقرير"}, [this] { Report(); });
  btnSelectAll = core::AddAction(*bar, "btnSelectAll", {.en = "Select all", .ar = "تحديد الكل"},
                                 [this] { TickAll(true); });
  btnDeselectALl = core::AddAction(*bar, "btnDeselectALl", {.en = "Deselect all", .ar = "إلغاء التحديد"},
                                   [this] { TickAll(false); });
  // Sending checks its right after the firm's name, which is told first.
  btnSend = core::AddAction(*bar, "btnSend", {.en = "Send", .ar = "إرسال"}, [this] { Send(); });
  // Refresh is a full Search: it takes the criteria as they stand now and clears every tick.
  btnRefresh = core::AddAction(*bar, "btnRefresh", {.en = "Refresh", .ar = "تحديث"}, [this] { Search(); });
  btnClose = core::AddAction(*bar, "btnClose", {.en = "Close", .ar = "إغلاق"}, [this] { Close(); });

  auto* fields = add<web::FieldGrid>("pnlCriteria", 3);
  fields->setAlign(web::Align::Top);
  cbInsuranceComp =
      fields->addField<web::ComboBox>({.en = "Insurance company", .ar = "شركة التأمين"}, "cbInsuranceComp");
  CutFileNo =
      fields->addField<web::Edit>({.en = "File No", .ar = "رقم الملف"}, "CutFileNo", web::EditKind::Integer);
  CustName = fields->addField<web::Edit>({.en = "Patient name", .ar = "اسم المريض"}, "CustName");
  // The picker comes in by reference, so the call also sets the member DateFrom or DateTo. The
  // click handler copies the pointer e, because the local variable is gone by the time the button
  // is pressed.
  auto dateField = [&](web::Text caption, const char* edit, const char* pick, web::Button*& picker) {
    web::Edit* e = fields->addField<web::Edit>(std::move(caption), edit, web::EditKind::Date);
    picker = fields->add<web::Button>(pick, web::Text{.en = "...", .ar = "..."});
    picker->OnClick.connect([this, e](web::Button*) { PickGregorianDay(*this, *e); });
    return e;
  };
  DateFrom_ = dateField({.en = "From date", .ar = "من تاريخ"}, "DateFrom_", "DateFrom", DateFrom);
  DateTo_ = dateField({.en = "To date", .ar = "إلى تاريخ"}, "DateTo_", "DateTo", DateTo);
  lbCount = add<web::Label>("lbCount");
  lbCount->setAlign(web::Align::Top);

  // The form owns the source through grid_, while the DbGrid gets only a plain pointer to it. The
  // destructor therefore has to detach the two.
  grid_ = std::make_unique<web::MemoryGridSource>(
      std::vector<std::string>{"Checked", "Bill_id", "ProcName", "Family_nameA", "File_id", "Cust_name",
                               "Bill_date", "InsuranceNameA", "ClaimNo"});
  Gr = add<web::DbGrid>("Gr", grid_.get());
  Gr->setAlign(web::Align::Client);
  Gr->setReadOnly(true);
  Gr->addColumn("Checked", {.en = "", .ar = ""}, 36).alignment = web::GridColumn::Alignment::Center;
  Gr->addColumn("Bill_id", {.en = "Trans_ID", .ar = "رقم الفاتورة"}, 80);
  Gr->addColumn("ProcName", {.en = "Proc Name", .ar = "الخدمة"}, 220);
  Gr->addColumn("Family_nameA", {.en = "Family Name", .ar = "اسم العائلة"}, 130);
  Gr->addColumn("File_id", {.en = "File No", .ar = "رقم الملف"}, 80);
  Gr->addColumn("Cust_name", {.en = "Patient Name", .ar = "اسم المريض"}, 200);
  Gr->addColumn("Bill_date", {.en = "Date", .ar = "التاريخ"}, 100);
  Gr->addColumn("InsuranceNameA", {.en = "Insurance Compamy", .ar = "شركة التأمين"}, 180);
  Gr->addColumn("ClaimNo", {.en = "Claim No", .ar = "رقم المطالبة"}, 90);
  Gr->OnDblClick.connect([this](web::DbGrid*) { Toggle(grid_->currentRow()); });
  // Keyboard first: a key on a row ticks it or clears the tick (Escape is left to the window).
  Gr->OnKeyDown.connect([this](web::DbGrid*, const std::string& key) {
    if (key != "Escape") Toggle(grid_->currentRow());
  });
  core::SetupForm(*this);
}

// Members are destroyed before the base class, so grid_ would go while the grid control still
// pointed at it. Clearing the source first keeps the control from reading a freed object.
TWaseelNavigator::~TWaseelNavigator() {
  Gr->setSource(nullptr);
}

void TWaseelNavigator::FormCreate() {
  const bool arabic = core::CurrentIsArabic();
  core::FillCodeCombo(arabic, *cbInsuranceComp, kInsuranceCompaniesSql, "IC_id", "Name_a", "Name_e");
  // No insurer is preselected, so HasInsurer stays false and Search refuses until the user picks
  // one.
  cbInsuranceComp->setItemIndex(-1);
  DateFrom_->setDateValue(0);
  DateTo_->setDateValue(0);
  // Rows and ticks are emptied together, because ShowRows reads a tick for each row.
  rows_ = {};
  ticks_.clear();
  ShowRows();
}

// Needs both a chosen item and a code that is not blank; an item with an empty code counts as no
// insurer.
bool TWaseelNavigator::HasInsurer() const {
  return cbInsuranceComp->ItemIndex() >= 0 && !lib::IsBlank(core::ComboCode(*cbInsuranceComp));
}

// An empty box gives 0. A Hijri day is converted, so both ends of the period reach the query in
// one calendar whatever the user typed.
int32_t TWaseelNavigator::SearchedDate(const web::Edit* Edit) const {
  const int day = Edit->dateValue();
  if (day <= 0) return 0;
  return lib::IsHijriDate(day) ? core::SwapCalendarDate(day) : day;
}

void TWaseelNavigator::Search() {
  if (!HasInsurer()) {
    owner().ShowError(web::Text{.en = Fx.GetStrE(kWaseelNoInsurer), .ar = Fx.GetStrA(kWaseelNoInsurer)});
    return;
  }
  EClaimSearch s;
  s.IC_id = lib::TextToInt(core::ComboCode(*cbInsuranceComp));
  s.File_id = core::TypedPositiveNumber(CutFileNo->Text());
  s.Name = CustName->Text();
  s.DateFrom = SearchedDate(DateFrom_);
  s.DateTo = SearchedDate(DateTo_);
  try {
    rows_ = SearchEClaimBills(core::UniMainModule()->Conn.Database(), s);
  } catch (const std::exception& e) {
    // A failed query empties the list, so bills left from an earlier search cannot be ticked and
    // sent under the new criteria.
    rows_ = {};
    core::ShowFailure(this, e, name());
  }
  // The period is kept as searched, because the date boxes can be edited afterwards without a new
  // search and the report must state the period its rows came from.
  searchedFrom_ = s.DateFrom;
  searchedTo_ = s.DateTo;
  // This must come before ShowRows, which indexes ticks_ by row. Ticks never carry over from one
  // search to the next, as the same position may now hold another bill.
  ticks_.assign(rows_.rows.size(), false);
  ShowRows();
}

// Clears only the criteria. The listed rows, their ticks and the searched period stay, so Send and
// Report still work on the list shown.
void TWaseelNavigator::Reset() {
  cbInsuranceComp->setItemIndex(-1);
  CutFileNo->setText(std::string());
  CustName->setText(std::string());
  DateFrom_->setDateValue(0);
  DateTo_->setDateValue(0);
}

void TWaseelNavigator::ShowRows() {
  const bool arabic = core::CurrentIsArabic();
  std::vector<web::MemoryGridSource::Row> shown;
  for (size_t i = 0; i < rows_.rows.size(); ++i) {
    // The values follow GridField. Names are picked by the user's language, so a grid field such
    // as Family_nameA can hold the English name. The claim number starts blank and is filled by
    // ShowClaimNumbers.
    shown.push_back(
        {ticks_[i] ? kTick : "", Cell(rows_, i, "Bill_id"), Cell(rows_, i, "ProcName"),
         web::PickName(Cell(rows_, i, "Family_nameE"), Cell(rows_, i, "Family_nameA"), arabic),
         Cell(rows_, i, "File_id"),
         web::PickName(Cell(rows_, i, "Cust_name_e"), Cell(rows_, i, "Cust_name"), arabic),
         core::IntDateToStr(CellInt(rows_, i, "Bill_date")),
         web::PickName(Cell(rows_, i, "InsuranceNameE"), Cell(rows_, i, "InsuranceNameA"), arabic), ""});
  }
  grid_->setRows(std::move(shown));
  if (!rows_.rows.empty()) grid_->setCurrentRow(0);
  ShowClaimNumbers();
  lbCount->setCaption(web::Text::Same("(" + std::to_string(rows_.rows.size()) + ")"));
}

// The claim number of every listed bill that is staged already (each bill is its own claim).
void TWaseelNavigator::ShowClaimNumbers() {
  // The sets let one lookup serve the whole list, even when a bill has several lines. If bill 512
  // stands on rows 0 and 1 and is staged, it is asked for once and both rows show 512.
  std::set<std::string> listed, staged;
  for (size_t i = 0; i < rows_.rows.size(); ++i) listed.insert(Cell(rows_, i, "Bill_id"));
  try {
    staged = StagedClaimNumbers(core::UniMainModule()->Conn.Database(), listed);
  } catch (const std::exception& e) {
    // After a failure the staged set is still empty, so the loop below blanks the claim column
    // instead of leaving old numbers.
    core::ShowFailure(this, e, name());
  }
  for (size_t i = 0; i < rows_.rows.size(); ++i) {
    const std::string bill = Cell(rows_, i, "Bill_id");
    grid_->setCell(static_cast<int>(i), fClaimNo, staged.count(bill) ? bill : std::string());
  }
}

// The row must lie within ticks_; Toggle checks this, and TickAll loops over the valid range.
void TWaseelNavigator::ShowTick(int Row) {
  grid_->setCell(Row, fChecked, ticks_[static_cast<size_t>(Row)] ? kTick : "");
}

// A row below 0 or past the last one is ignored, so a key or double click on an empty list does
// nothing. TickAll is what changes every row.
void TWaseelNavigator::Toggle(int Row) {
  if (Row < 0 || Row >= static_cast<int>(ticks_.size())) return;
  ticks_[static_cast<size_t>(Row)] = !ticks_[static_cast<size_t>(Row)];
  ShowTick(Row);
}

void TWaseelNavigator::TickAll(bool Ticked) {
  for (size_t i = 0; i < ticks_.size(); ++i) {
    ticks_[i] = Ticked;
    ShowTick(static_cast<int>(i));
  }
}

void TWaseelNavigator::Send() {
  core::TUniMainModule* m = core::UniMainModule();
  if (lib::IsBlank(m->SetupData.FirmInfo.FirmName)) {
    owner().ShowError(web::Text{.en = Fx.GetStrE(kWaseelNoFirmName), .ar = Fx.GetStrA(kWaseelNoFirmName)});
    return;
  }
  if (!core::RequireRight({core::rights::Waseel_Navigator, "Add", core::Refusal::NotPermitted})) return;
  // A ticked line stands for its whole bill: the bill is one claim.
  std::vector<int32_t> bills;
  // The ids are gathered line by line, so two ticked lines of one bill put its number in the list
  // twice.
  for (size_t i = 0; i < ticks_.size(); ++i) {
    if (ticks_[i]) bills.push_back(CellInt(rows_, i, "Bill_id"));
  }
  if (bills.empty()) {
    owner().ShowError(
        web::Text{.en = "Tick the bills to send first.", .ar = "حدد الفواتير المراد إرسالها أولاً."});
    return;
  }
  const EClaimStagingResult r =
      StageEClaims(m->Conn.Database(), bills, {m->SetupData.FirmInfo.FirmName, core::TodayInt()});
  // The claim numbers are read again before the result is looked at, so bills staged in a partly
  // failed send show their number too. The ticks are left as they were.
  ShowClaimNumbers();
  if (r.AllSent()) {
    owner().ShowMessage(web::Text{.en = Fx.GetStrE(kWaseelSent), .ar = Fx.GetStrA(kWaseelSent)});
    return;
  }
  std::string english = Fx.GetStrE(kWaseelSendFailed), arabic = Fx.GetStrA(kWaseelSendFailed);
  // Each failure adds its own line to both texts, so the user sees the reason for every refused
  // bill in one message.
  for (const EClaimFailure& f : r.Failures) {
    english += "\n" + f.English;
    arabic += "\n" + f.Arabic;
  }
  owner().ShowError(web::Text{.en = english, .ar = arabic});
}

void TWaseelNavigator::Report() {
  if (rows_.rows.empty()) return;
  std::optional<report::Report> rep;
  if (!core::LoadReport(rep, kEClaimReportName, -1)) return;  // the loader has told the user
  // The rows go in together with the ticks and the period of the last search, so the print matches
  // the list on screen.
  FillEClaimReport(rep->Data(), EClaimReportRows(rows_, ticks_), searchedFrom_, searchedTo_);
  core::DataFrTools().MyFrxShow(*rep);
}

void ShowWaseelNavigator() {
  core::OpenScreen<TWaseelNavigator>({core::ServiceCheck::OpenRight, core::rights::Waseel_Navigator},
                                     {.Again =
                                          [](TWaseelNavigator& open) {
                                            open.Show();
                                            // Without an insurer Search would greet the user with
                                            // an error, so it is skipped. When it does run, the
                                            // ticks set before are cleared. A newly created screen
                                            // goes through FormCreate instead.
                                            if (open.HasInsurer()) open.Search();
                                          },
                                      .Prepare = &TWaseelNavigator::FormCreate});
}

}  // namespace accounts
