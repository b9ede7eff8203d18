#include "care/analysis_front_desk/analysis_front_desk.h"

#include <span>
#include <vector>

#include "care/analysis_front_desk/examination_actions.h"
#include "care/analysis_front_desk/examinations.h"
#include "care/front_desk/find_patient.h"
#include "core/calendar_form.h"
#include "core/data_access.h"
#include "core/dataset_grid_source.h"
#include "core/date_texts.h"
#include "core/form_setup.h"
#include "core/messages.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/int_date.h"
#include "library/tx11_ado_connection.h"
#include "library/tx11_time_field.h"
#include "platform/web/button.h"
#include "platform/web/db_grid.h"
#include "platform/web/label.h"
#include "platform/web/modal_result.h"
#include "platform/web/panel.h"
#include "platform/web/popup_menu.h"
#include "platform/web/session.h"
#include "platform/web/timer.h"

namespace care {

namespace {

constexpr const char* kScreenKey = "Analysis_Front_Desk";
constexpr int kRefreshMs = 50000;

enum FxItem { kCount = 1, kAskDelete = 14, kAlreadyDeleted = 15 };

}  // namespace

TAnalysisFrontDesk::TAnalysisFrontDesk(web::Session& session)
    : core::TDataForm(session, "AnalysisFrontDesk") {
  setCaption({"Front desk operations (Analysis - X-Ray - Ultrasound ) ",
              "استقبال التحاليل والأشعة (تحاليل - أشعة سينية - رنين مغناطيسى)"});
  Fx.Add(kCount, "عدد السجلات =", "Record count =");
  AddFindItems(Fx);
  Fx.Add(kAskDelete, "سيتم حذف هذا السجل", "This record will be deleted");
  Fx.Add(kAlreadyDeleted, "هذا السجل محذوف من قبل.", "This record is already deleted.");
  RegisterMsgHolder(Fx);

  db.Name = "db";
  db.SetConnection(&core::UniMainModule()->Conn);
  db.ReadOnly = true;
  db.AddField<lib::Tx11TimeField>("T_Time");
  RegisterDataSet(db);

  BuildToolbar();
  BuildGrid();
  UniTimer1 = add<web::Timer>("UniTimer1", kRefreshMs);
  UniTimer1->OnTimer.connect([this](web::Timer*) { RefreshKeepingRow(); });
  core::SetupForm(*this);
}

TAnalysisFrontDesk::~TAnalysisFrontDesk() {
  if (G) G->setSource(nullptr);
}

void TAnalysisFrontDesk::BuildToolbar() {
  auto* bar = add<web::Panel>("pnlTools", web::Align::Top);
  bar->setStyle(web::Panel::Style::Toolbar);
  auto button = [&](const char* name, web::Text caption, std::function<void()> action) {
    auto* b = bar->add<web::Button>(name, std::move(caption));
    b->OnClick.connect([action = std::move(action)](web::Button*) { action(); });
    return b;
  };
  button("btnAnalysis", {"Analysis", "تحليل"}, [] { NewExaminationClick(1, 0); });
  button("btnSenstivity", {"Analysis - Senstivity", "تحليل - حساسية"}, [] { NewExaminationClick(2, 0); });
  button("btnXRay", {"X-Ray", "أشعة"}, [] { NewExaminationClick(3, 0); });
  button("btnUltraSound", {"Ultrasound", "رنين مغناطيسى"}, [] { NewExaminationClick(4, 0); });
  button("btnEdit", {"Edit", "تعديل"}, [this] { EditClick(); });
  button("btnDel", {"Delete", "حذف"}, [this] { DeleteClick(); });
  button("btnPrior", {"Prior", "السابق"}, [this] { MoveDays(-1); });
  button("btnNext", {"Next", "التالى"}, [this] { MoveDays(1); });
  button("btnGoto", {"Date", "التاريخ"},
         [this] { core::PickStoredDate([this](int date) { ShowDay(date); }); });
  auto* find = bar->add<web::Button>("btnFind", web::Text("Find", "بحث"));
  FindMenu = add<web::PopupMenu>("FindMenu");
  FindMenu->addItem("Cmd1", {"By patient name", "باسم المريض"});
  FindMenu->addItem("Cmd2", {"By file no.", "برقم الملف"});
  find->setDropDownMenu(FindMenu);
  FindMenu->OnItemClick.connect([this](web::PopupMenu*, const std::string& item) {
    item == "Cmd1" ? FindByNameClick() : FindByFileClick();
  });
  button("btnRefresh", {"Refresh", "تحديث"}, [this] { RefreshKeepingRow(); });
  button("btnPrint", {"Print", "طباعة"}, [this] { PrintClick(); });
  button("btnClose", {"Close", "خروج"}, [this] { Close(web::mrCancel); });

  auto* labels = add<web::Panel>("pnlLabels", web::Align::Top);
  lblDate = labels->add<web::Label>("lblDate");
  lblCount = labels->add<web::Label>("lblCount");
}

void TAnalysisFrontDesk::BuildGrid() {
  rows_ = std::make_unique<core::DataSetGridSource>(db);
  G = add<web::DbGrid>("G", rows_.get());
  G->setAlign(web::Align::Client);
  G->setReadOnly(true);
  const bool arabic = owner().isArabic();
  G->addColumn("T_Time", {"Time", "الوقت"}, 70);
  G->addColumn("Trans_ID", {"Serial", "المسلسل"}, 70);
  G->addColumn(arabic ? "Cust_name" : "Cust_name_e", {"Patient name", "اسم المريض"}, 220);
  G->addColumn("File_id", {"File no.", "رقم الملف"}, 80);
  G->addColumn(arabic ? "FileTypeA" : "FileTypeE", {"File type", "نوع الملف"}, 100);
  G->addColumn(arabic ? "RefDoctorNameA" : "RefDoctorNameE", {"Ref. Doctor", "الطبيب المحول"}, 180);
  G->addColumn(arabic ? "Trans_TypeA" : "Trans_TypeE", {"Type", "النوع"}, 120);
  G->OnDblClick.connect([this](web::DbGrid*) { EditClick(); });
  G->OnKeyDown.connect([this](web::DbGrid*, const std::string& key) {
    if (key == "Enter") EditClick();
  });
}

bool TAnalysisFrontDesk::RefreshDay() {
  const bool ok = core::OpenDataSet(db, ExaminationsSql("U.T_Date = ?"), true, db::Row{ShownDate});
  lblDate->setCaption(web::Text(
      " " + core::DayDateText(ShownDate, core::UniMainModule()->SetupData.iHijriAdjust, false) + " "));
  lblCount->setCaption(
      web::Text(" " + Fx.GetItem(kCount) + " " + std::to_string(db.Active() ? db.RecordCount() : 0)));
  if (!ok) core::ShowMsg(this, name() + ": " + core::UniMainModule()->Conn.ErrorMessage);
  return ok;
}

void TAnalysisFrontDesk::RefreshKeepingRow() {
  const TExamRow current = ExamRow(db);
  if (!RefreshDay()) return;
  // The number alone, as the list was always kept: a row of another kind with the same number may win.
  if (current.Trans_ID == 0 || !db.Locate("Trans_ID", db::Variant(current.Trans_ID))) db.First();
}

void TAnalysisFrontDesk::ShowDay(int Date) {
  ShownDate = Date;
  RefreshDay();
}

void TAnalysisFrontDesk::MoveDays(int Days) {
  const int year = ShownDate / 10000;
  const int gregorian = year >= 1300 && year <= 1499 ? core::SwapCalendarDate(ShownDate) : ShownDate;
  ShowDay(lib::IntDateAddDays(gregorian, Days));
}

void TAnalysisFrontDesk::EditClick() {
  EditExaminationClick(ExamRow(db));
}

void TAnalysisFrontDesk::DeleteClick() {
  AskCancelExamination(*this, ExamRow(db), {Fx.GetItem(kAlreadyDeleted), Fx.GetItem(kAskDelete)},
                       [this] { RefreshKeepingRow(); });
}

void TAnalysisFrontDesk::FindByNameClick() {
  AskPatientByName(*this, FindTexts(Fx), db, "Cust_ID");
}

void TAnalysisFrontDesk::FindByFileClick() {
  AskPatientByFile(*this, FindTexts(Fx), db, "Cust_ID");
}

void TAnalysisFrontDesk::PrintClick() {
  PrintExaminations(ShownDate, 0);
}

void ShowAnalysisFrontDesk() {
  if (!core::CheckPermission(kScreenKey, "Open"))
    core::ShowMsgAndAbort(
        core::LangText("ليس لديك الصلاحية لعمل هذه الوظيفة", "You do not have permission to do this task"));
  web::Session& session = web::CurrentSession();
  if (auto* open = session.find<TAnalysisFrontDesk>(); open && open->Showing()) {
    open->Show();
    return;
  }
  auto& form = session.get<TAnalysisFrontDesk>();
  if (core::UniMainModule()->UserInfo.User_id == 0) {
    form.Close();
    return;
  }
  form.ShowDay(core::TodayInt());
  form.Show();
}

}  // namespace care
