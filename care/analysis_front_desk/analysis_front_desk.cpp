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

enum AnalysisFrontDeskItem { kFrontDeskAskDelete = 14, kFrontDeskAlreadyDeleted = 15 };

}  // namespace

TAnalysisFrontDesk::TAnalysisFrontDesk(web::Session& session)
    : core::TDayListForm(session,
                         {.FormName = "AnalysisFrontDesk",
                          .Caption = {"Front desk operations (Analysis - X-Ray - Ultrasound ) ",
                                      "استقبال التحاليل والأشعة (تحاليل - أشعة سينية - رنين مغناطيسى)"},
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
  core::AddAction(*bar, "btnAnalysis", {"Analysis", "تحليل"}, [] { NewExaminationClick(1, 0); });
  core::AddAction(*bar, "btnSenstivity", {"Analysis - Senstivity", "تحليل - حساسية"},
                  [] { NewExaminationClick(2, 0); });
  core::AddAction(*bar, "btnXRay", {"X-Ray", "أشعة"}, [] { NewExaminationClick(3, 0); });
  core::AddAction(*bar, "btnUltraSound", {"Ultrasound", "رنين مغناطيسى"}, [] { NewExaminationClick(4, 0); });
  core::AddAction(*bar, "btnEdit", {"Edit", "تعديل"}, [this] { EditClick(); });
  core::AddAction(*bar, "btnDel", {"Delete", "حذف"}, [this] { DeleteClick(); });
  AddDayMoves(*bar);
  AddFindAction(*bar);
  AddRefreshAction(*bar);
  AddPrintAction(*bar);
  AddCloseAction(*bar);
  AddDayLabels();
}

void TAnalysisFrontDesk::BuildGrid() {
  AddDayGrid();
  G->addColumn("T_Time", {"Time", "الوقت"}, 70);
  G->addColumn("Trans_ID", {"Serial", "المسلسل"}, 70);
  G->addNameColumn("Cust_name_e", "Cust_name", {"Patient name", "اسم المريض"}, 220);
  G->addColumn("File_id", {"File no.", "رقم الملف"}, 80);
  G->addNameColumn("FileTypeE", "FileTypeA", {"File type", "نوع الملف"}, 100);
  G->addNameColumn("RefDoctorNameE", "RefDoctorNameA", {"Ref. Doctor", "الطبيب المحول"}, 180);
  G->addNameColumn("Trans_TypeE", "Trans_TypeA", {"Type", "النوع"}, 120);
  // Cancelled work stays listed, marked as the front desk marks a cancelled bill.
  G->setCancelledRows("Deleted", {"Cancelled", "ملغاة"}, {});
}

core::TSqlQuery TAnalysisFrontDesk::DayQuery() const {
  return {ExaminationsSql("U.T_Date = ?"), {db::Variant(ShownDate)}};
}

void TAnalysisFrontDesk::EditClick() {
  EditExaminationClick(ExamRow(db));
}

void TAnalysisFrontDesk::DeleteClick() {
  AskCancelExamination(*this, ExamRow(db),
                       {Fx.GetItem(kFrontDeskAlreadyDeleted), Fx.GetItem(kFrontDeskAskDelete)},
                       [this] { RefreshKeepingRow(); });
}

void TAnalysisFrontDesk::PrintDay(const core::TSqlQuery&) {
  PrintExaminationsList(ShownDate, 0);
}

void ShowAnalysisFrontDesk() {
  core::ShowDayList<TAnalysisFrontDesk>(core::rights::Analysis_Front_Desk, &TAnalysisFrontDesk::ShowToday);
}

}  // namespace care
