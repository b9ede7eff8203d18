/*
 * Shows one day's laboratory and radiology work as a grid with a toolbar, on top of the day-list
 * base. DayQuery supplies the statement for the shown day, and Edit and Delete read the current
 * row out of db through ExamRow. What then happens to an examination, rights included, is left to
 * the shared examination routines, so the form itself holds only texts, layout and the refresh
 * after a cancel.
 */
#include "care/analysis_front_desk/analysis_front_desk.h"

#include "care/analysis_front_desk/examination_actions.h"
#include "care/analysis_front_desk/examinations.h"
#include "core/form_setup.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/tx11_time_field.h"
#include "platform/web/db_grid.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"

namespace care {

namespace {

// Keys of the form's message texts: the constructor registers a text under each and DeleteClick
// fetches it by the same key.
enum AnalysisFrontDeskItem { kFrontDeskAskDelete = 14, kFrontDeskAlreadyDeleted = 15 };

}  // namespace

TAnalysisFrontDesk::TAnalysisFrontDesk(web::Session& session)
    : core::TDayListForm(session,
                         {.FormName = "AnalysisFrontDesk",
                          .Caption = {.en = "Front desk operations (Analysis - X-Ray - Ultrasound ) ",
                                      .ar = "استقبال التحاليل والأشعة (تحاليل - أشعة سينية - رنين مغناطيسى)"},
                          // The number alone, as the list was always kept: a row of another kind with the
                          // same number may win.
                          .RowKey = {"Trans_ID"}}) {
  Fx.Add(kFrontDeskAskDelete, "سيتم حذف هذا السجل", "This record will be deleted");
  Fx.Add(kFrontDeskAlreadyDeleted, "هذا السجل محذوف من قبل.", "This record is already deleted.");
  RegisterMsgHolder(Fx);

  db.AddField<lib::Tx11TimeField>("T_Time");

  BuildToolbar();
  BuildGrid();
  core::SetupForm(*this);
}

void TAnalysisFrontDesk::BuildToolbar() {
  web::Panel* bar = core::AddToolbar(*this, "pnlTools", web::Align::Top, core::ButtonKind::Push);
  // The first number is the T_type that ExaminationsSql gives its rows, so buttons and list must
  // keep the same 1 to 4. The 0 is Cust_id: new work starts with no patient passed on, whatever
  // row is selected.
  core::AddAction(*bar, "btnAnalysis", {.en = "Analysis", .ar = "تحليل"}, [] { NewExaminationClick(1, 0); });
  core::AddAction(*bar, "btnSenstivity", {.en = "Analysis - Senstivity", .ar = "تحليل - حساسية"},
                  [] { NewExaminationClick(2, 0); });
  core::AddAction(*bar, "btnXRay", {.en = "X-Ray", .ar = "أشعة"}, [] { NewExaminationClick(3, 0); });
  core::AddAction(*bar, "btnUltraSound", {.en = "Ultrasound", .ar = "رنين مغناطيسى"},
                  [] { NewExaminationClick(4, 0); });
  core::AddAction(*bar, "btnEdit", {.en = "Edit", .ar = "تعديل"}, [this] { EditClick(); });
  core::AddAction(*bar, "btnDel", {.en = "Delete", .ar = "حذف"}, [this] { DeleteClick(); });
  AddDayMoves(*bar);
  AddFindAction(*bar);
  AddRefreshAction(*bar);
  AddPrintAction(*bar);
  AddCloseAction(*bar);
  AddDayLabels();
}

void TAnalysisFrontDesk::BuildGrid() {
  AddDayGrid();
  G->addColumn("T_Time", {.en = "Time", .ar = "الوقت"}, 70);
  G->addColumn("Trans_ID", {.en = "Serial", .ar = "المسلسل"}, 70);
  // Name columns take the English field first and the Arabic one second, here and below.
  G->addNameColumn("Cust_name_e", "Cust_name", {.en = "Patient name", .ar = "اسم المريض"}, 220);
  G->addColumn("File_id", {.en = "File no.", .ar = "رقم الملف"}, 80);
  G->addNameColumn("FileTypeE", "FileTypeA", {.en = "File type", .ar = "نوع الملف"}, 100);
  G->addNameColumn("RefDoctorNameE", "RefDoctorNameA", {.en = "Ref. Doctor", .ar = "الطبيب المحول"}, 180);
  G->addNameColumn("Trans_TypeE", "Trans_TypeA", {.en = "Type", .ar = "النوع"}, 120);
  // Cancelled work stays listed, marked as the front desk marks a cancelled bill.
  G->setCancelledRows("Deleted", {.en = "Cancelled", .ar = "ملغاة"}, {});
}

// Cancelled rows are not filtered out, because the grid marks them. With no order given, the
// statement's own order by kind, date and time applies.
core::TSqlQuery TAnalysisFrontDesk::DayQuery() const {
  return {ExaminationsSql("U.T_Date = ?"), {db::Variant(ShownDate)}};
}

void TAnalysisFrontDesk::EditClick() {
  EditExaminationClick(ExamRow(db));
}

// The refresh runs after every confirmed cancel, even one that failed or found the row already
// cancelled, so the grid then shows the stored state.
void TAnalysisFrontDesk::DeleteClick() {
  AskCancelExamination(*this, ExamRow(db),
                       {Fx.GetItem(kFrontDeskAlreadyDeleted), Fx.GetItem(kFrontDeskAskDelete)},
                       [this] { RefreshKeepingRow(); });
}

// The list is printed from ShownDate; the query handed in is not used.
void TAnalysisFrontDesk::PrintDay(const core::TSqlQuery&) {
  PrintExaminationsList(ShownDate, 0);
}

void ShowAnalysisFrontDesk() {
  core::ShowDayList<TAnalysisFrontDesk>(core::rights::Analysis_Front_Desk, &TAnalysisFrontDesk::ShowToday);
}

}  // namespace care
