/*
 * Lists the rows of one day in a grid and keeps them current. A change of day goes through
 * ShowDay, which stores ShownDate and calls RefreshDay; that takes the SQL from DayQuery, opens db
 * with it and rewrites the labels. The timer and the Refresh action go through RefreshKeepingRow,
 * which wraps the same reload and returns to the row the user was on. The find actions look a
 * patient up in Customers and then only move within the rows already loaded.
 */
#include "core/kit/day_list_form.h"

#include <cstdlib>
#include <span>
#include <utility>

#include "core/ask_for_form.h"
#include "core/calendar_form.h"
#include "core/criteria.h"
#include "core/data_access.h"
#include "core/dataset_grid_source.h"
#include "core/date_texts.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/int_date.h"
#include "library/tx11_ado_connection.h"
#include "platform/web/button.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/label.h"
#include "platform/web/modal_result.h"
#include "platform/web/panel.h"
#include "platform/web/popup_menu.h"
#include "platform/web/session.h"
#include "platform/web/timer.h"

namespace core {
namespace {

const web::Text kRecordCount{.en = "Record count =", .ar = "عدد السجلات ="};
const web::Text kNotFound{.en = "No matched records found.", .ar = "لا توجد سجلات مطابقة."};
const web::Text kNameCaption{.en = "Search by name", .ar = "البحث بالاسم"};
const web::Text kNameLabel{.en = "Patient name", .ar = "اسم المريض"};
const web::Text kFileCaption{.en = "Search by file no.", .ar = "البحث برقم الملف"};
const web::Text kFileLabel{.en = "File number", .ar = "رقم الملف"};

// LangText takes the Arabic text first, while the constants above are written English first.
std::string Pick(const web::Text& text) {
  return LangText(text.ar, text.en);
}

}  // namespace

TDayListForm::TDayListForm(web::Session& session, TDayListKind Kind)
    : TDataForm(session, Kind.FormName), kind_(std::move(Kind)) {
  setCaption(kind_.Caption);
  db.Name = "db";
  db.OwnerName = name();
  if (TUniMainModule* module = UniMainModule()) db.SetConnection(&module->Conn);
  db.ReadOnly = true;
  RegisterDataSet(db);
  UniTimer1 = add<web::Timer>("UniTimer1", kind_.RefreshMs);
  // A plain RefreshDay here would lose the user's row at every tick.
  UniTimer1->OnTimer.connect([this](web::Timer*) { RefreshKeepingRow(); });
}

TDayListForm::~TDayListForm() {
  // The grid must stop reading rows_ and db before they are destroyed with the other members. G is
  // null when AddDayGrid was not called.
  if (G) G->setSource(nullptr);
}

bool TDayListForm::HasRow() const {
  return db.Active() && db.RecNo() > 0;
}

// --- layout ---

void TDayListForm::AddFindAction(web::Panel& bar) {
  auto* find = bar.add<web::Button>("btnFind", web::Text{.en = "Find", .ar = "بحث"});
  FindMenu = add<web::PopupMenu>("FindMenu");
  FindMenu->addItem("Cmd1", {.en = "By patient name", .ar = "باسم المريض"});
  FindMenu->addItem("Cmd2", {.en = "By file no.", .ar = "برقم الملف"});
  find->setDropDownMenu(FindMenu);
  FindMenu->OnItemClick.connect([this](web::PopupMenu*, const std::string& item) {
    // The menu has just two items, so whatever is not Cmd1 is the file search; a third item would
    // need a test of its own.
    item == "Cmd1" ? FindByNameClick() : FindByFileClick();
  });
}

void TDayListForm::AddDayMoves(web::Panel& bar, bool Today, const TDayMoveNames& Names) {
  // The core:: is needed because this method hides the free function of the same name. ShownDate
  // is read through a callback at the time of use, so the moves start from the day then on screen
  // and not from the one at layout time.
  core::AddDayMoves(bar, {.Day = [this] { return ShownDate; },
                          .ShowDay = [this](int Date) { ShowDay(Date); },
                          .Names = Names,
                          .Today = Today});
}

void TDayListForm::AddRefreshAction(web::Panel& bar, const std::string& Name) {
  AddAction(bar,
            {.Name = Name, .Caption = {.en = "Refresh", .ar = "تحديث"}, .Plain = true, .OnClick = [this] {
               RefreshKeepingRow();
             }});
}

void TDayListForm::AddPrintAction(web::Panel& bar) {
  AddAction(bar,
            {.Name = "btnPrint", .Caption = {.en = "Print", .ar = "طباعة"}, .Plain = true, .OnClick = [this] {
               PrintClick();
             }});
}

void TDayListForm::AddCloseAction(web::Panel& bar) {
  AddAction(bar,
            {.Name = "btnClose", .Caption = {.en = "Close", .ar = "خروج"}, .Plain = true, .OnClick = [this] {
               Close(web::mrCancel);
             }});
}

void TDayListForm::AddDayLabels(const std::function<void(web::Panel&)>& Leading) {
  pnlLabels = add<web::Panel>("pnlLabels", web::Align::Top);
  // A strip of its own under the toolbar, inset like the toolbar's buttons.
  pnlLabels->setStyle(web::Panel::Style::Status);
  // Run before the two labels are added, so the screen's own controls come ahead of them in the
  // strip.
  if (Leading) Leading(*pnlLabels);
  lblDate = pnlLabels->add<web::Label>("lblDate");
  lblCount = pnlLabels->add<web::Label>("lblCount");
}

web::DbGrid* TDayListForm::AddDayGrid(bool EnterOpens) {
  rows_ = std::make_unique<DataSetGridSource>(db);
  G = add<web::DbGrid>("G", rows_.get());
  G->setAlign(web::Align::Client);
  G->setReadOnly(true);
  G->OnDblClick.connect([this](web::DbGrid*) { OpenRow(); });
  if (EnterOpens)
    G->OnKeyDown.connect([this](web::DbGrid*, const std::string& key) {
      // On an empty grid Enter does nothing.
      if (key == "Enter" && HasRow()) OpenRow();
    });
  return G;
}

// --- the day ---

bool TDayListForm::RefreshDay() {
  // Kept in a member because PrintClick hands it to PrintDay: the printout then uses the SQL and
  // parameters of the last load, not a newly built query.
  LastQuery = DayQuery();
  const bool ok = OpenDataSet(db, LastQuery.SQL, true, LastQuery.Params);
  if (lblDate)
    lblDate->setCaption(
        web::Text::Same(" " + DayDateText(ShownDate, UniMainModule()->SetupData.iHijriAdjust, false) + " "));
  // The count falls back to 0 when the query could not be opened.
  if (lblCount)
    lblCount->setCaption(
        web::Text::Same(" " + Pick(kRecordCount) + " " + std::to_string(db.Active() ? db.RecordCount() : 0)));
  // Called after a failed opening as well, so code here can't assume that db is active.
  DayShown();
  if (!ok) ShowFailure(nullptr, UniMainModule()->Conn.LastError(), name());
  return ok;
}

void TDayListForm::RefreshKeepingRow() {
  // With no open result there is no row to keep. This is also how the timer tries again after a
  // failed load.
  if (!db.Active()) {
    RefreshDay();
    return;
  }
  // The key values are copied out before the reload, which replaces the rows they come from. A
  // RowKey of A and B gives the field list "A;B" and two values in the same order, as Locate
  // expects them.
  std::vector<db::Variant> key;
  std::string fields;
  if (HasRow()) {
    for (const std::string& field : kind_.RowKey) {
      key.push_back(db.FieldByName(field).AsVariant());
      fields += (fields.empty() ? "" : ";") + field;
    }
  }
  if (!RefreshDay()) return;
  // The first row is chosen when there was no current row before, or when the reload no longer
  // contains it.
  if (key.empty() || !db.Locate(fields, std::span<const db::Variant>(key))) db.First();
}

void TDayListForm::ShowDay(int Date) {
  ShownDate = Date;
  RefreshDay();
}

void TDayListForm::ShowToday() {
  ShowDay(TodayInt());
}

void TDayListForm::MoveDays(int Days) {
  ShowDay(MovedDay(ShownDate, Days));
}

void TDayListForm::GotoDateClick() {
  PickStoredDate([this](int date) { ShowDay(date); });
}

void TDayListForm::PrintClick() {
  PrintDay(LastQuery);
}

// --- find ---

void TDayListForm::LocatePatient(int64_t Cust_id) {
  // An id of 0 means the lookup found nobody. The abort leaves the method, so the search below is
  // not tried with 0.
  if (Cust_id == 0) ShowMsgAndAbort(Pick(kNotFound), this);
  if (db.Active()) db.Locate("Cust_id", db::Variant(Cust_id));
}

void TDayListForm::FindByNameClick() {
  AskForText(
      [this](TUniFormAskFor& f, int result) {
        if (result != web::mrOk) return;
        // The added % lets a name continue after the typed part.
        const TSqlCriteria name =
            TypedNameCriteria("Cust_name_e", "Cust_name", TypedLikePattern(f.F1->Text()) + "%");
        // Several customers may match; DMin settles on the smallest Cust_id. Null means no match
        // and is passed on as 0.
        const db::Variant found = DMin("Customers", "Cust_id", name.Text, name.Params);
        LocatePatient(found.IsNull() ? 0 : found.AsInt());
      },
      Pick(kNameCaption), Pick(kNameLabel), "");
}

void TDayListForm::FindByFileClick() {
  AskForText(
      [this](TUniFormAskFor& f, int result) {
        if (result != web::mrOk) return;
        // A file number is a number: anything else matches no file.
        char* end = nullptr;
        // strtoll leaves end pointing into this string, so the text needs a named copy that lives
        // until the test below.
        const std::string text = f.F1->Text();
        const long long file = std::strtoll(text.c_str(), &end, 10);
        // "120" is read to its end and accepted, while "12a" stops at the a and is refused. Empty
        // text needs its own test, because there end also points at the terminating zero and the
        // number would pass as 0.
        if (text.empty() || *end != '\0') {
          LocatePatient(0);
          return;
        }
        const db::Variant found =
            DMin("Customers", "Cust_id", "File_id = ?", db::Row{static_cast<int64_t>(file)});
        LocatePatient(found.IsNull() ? 0 : found.AsInt());
      },
      Pick(kFileCaption), Pick(kFileLabel), "");
}

}  // namespace core
