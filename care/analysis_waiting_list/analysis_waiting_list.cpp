#include "care/analysis_waiting_list/analysis_waiting_list.h"

#include <span>
#include <vector>

#include "care/analysis_front_desk/examination_actions.h"
#include "care/analysis_front_desk/examinations.h"
#include "care/front_desk/find_patient.h"
#include "care/front_desk/front_desk_records.h"
#include "care/front_desk/waiting_states.h"
#include "care/pickers/patient_pickers.h"
#include "core/calendar_form.h"
#include "core/criteria.h"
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

constexpr const char* kScreenKey = "Analysis_Waiting_List";
constexpr int kRefreshMs = 50000;

enum FxItem { kCount = 1, kCost = 2, kAskDelete = 14, kAlreadyDeleted = 15 };

bool HasRow(const lib::Tx60ADODataSet& ds) {
  return ds.Active() && ds.RecNo() > 0;
}

int Int(const lib::Tx60ADODataSet& ds, const char* field) {
  return static_cast<int>(ds.FieldByName(field).AsInteger());
}

// The entries the user's laboratory and radiology flags allow.
std::string UserWaitingCondition() {
  const auto& user = core::UniMainModule()->UserInfo;
  return "Wait_List.State In (" + StatesInList(LabWaitingStates(user.IS_Analyzes, user.IS_Radiology)) + ")";
}

}  // namespace

TAnalysisWaitingList::TAnalysisWaitingList(web::Session& session)
    : core::TDataForm(session, "AnalysisWaitingList") {
  setCaption({"Waiting list  (Analysis - X-Ray - Ultrasound ) ",
              " قائمة الانتظار ( تحاليل - اشعة سينية - رنين مغناطيسى )"});
  Fx.Add(kCount, "عدد السجلات =", "Record count =");
  Fx.Add(kCost, "إجمالى التكلفة =", "Ttoal cost =");
  AddFindItems(Fx);
  Fx.Add(kAskDelete, "سيتم حذف هذا السجل", "This record will be deleted");
  Fx.Add(kAlreadyDeleted, "هذا السجل محذوف من قبل.", "This record is already deleted.");
  RegisterMsgHolder(Fx);

  for (auto* ds : {&db1, &db_}) {
    ds->SetConnection(&core::UniMainModule()->Conn);
    ds->ReadOnly = true;
  }
  db1.Name = "db1";
  db1.AddField<lib::Tx11TimeField>("InsertTime");
  db_.Name = "db_";
  db_.AddField<lib::Tx11TimeField>("T_Time");
  // Every move in the waiting list shows the new patient's work.
  db1.AfterScroll = [this](lib::Tx60ADODataSet&) { LoadPatientWork(); };
  RegisterDataSet(db1);
  RegisterDataSet(db_);

  BuildToolbar();
  BuildGrids();
  UniTimer1 = add<web::Timer>("UniTimer1", kRefreshMs);
  UniTimer1->OnTimer.connect([this](web::Timer*) { RefreshKeepingRow(); });
  core::SetupForm(*this);
}

TAnalysisWaitingList::~TAnalysisWaitingList() {
  db1.AfterScroll = nullptr;
  if (G) G->setSource(nullptr);
  if (x60DBGrid1) x60DBGrid1->setSource(nullptr);
}

void TAnalysisWaitingList::BuildToolbar() {
  auto* bar = add<web::Panel>("pnlTools", web::Align::Top);
  bar->setStyle(web::Panel::Style::Toolbar);
  auto button = [&](const char* name, web::Text caption, std::function<void()> action) {
    auto* b = bar->add<web::Button>(name, std::move(caption));
    if (action) b->OnClick.connect([action = std::move(action)](web::Button*) { action(); });
    return b;
  };
  auto* process = button("btnWaiting", {"Prcess", "إجراء"}, nullptr);
  Menu2 = add<web::PopupMenu>("Menu2");
  process->setDropDownMenu(Menu2);
  process->OnClick.connect([this](web::Button*) { FillWaitStateMenu(*Menu2, kLabMenuStates); });
  Menu2->OnItemClick.connect(
      [this](web::PopupMenu*, const std::string& item) { SetWaitingState(std::stoi(item)); });
  button("btnAnalysis", {"Analysis", "تحليل"}, [this] { NewWorkClick(1); });
  button("btnSenstivity", {"Analysis - Senstivity", "تحليل - حساسية"}, [this] { NewWorkClick(2); });
  button("btnXRay", {"X-Ray", "أشعة"}, [this] { NewWorkClick(3); });
  button("btnUltraSound", {"Ultrasound", "رنين مغناطيسى"}, [this] { NewWorkClick(4); });
  button("btnEdit", {"Edit", "تعديل"}, [this] { EditClick(); });
  button("btnDel", {"Delete", "حذف"}, [this] { DeleteClick(); });
  button("btnPrint", {"Print", "طباعة"}, [this] { PrintClick(); });
  auto* find = button("btnFind", {"Find", "بحث"}, nullptr);
  FindMenu = add<web::PopupMenu>("FindMenu");
  FindMenu->addItem("Cmd1", {"By patient name", "باسم المريض"});
  FindMenu->addItem("Cmd2", {"By file no.", "برقم الملف"});
  find->setDropDownMenu(FindMenu);
  FindMenu->OnItemClick.connect([this](web::PopupMenu*, const std::string& item) {
    item == "Cmd1" ? FindByNameClick() : FindByFileClick();
  });
  button("btnPrior", {"Prior", "السابق"}, [this] { MoveDays(-1); });
  button("btnNext", {"Next", "التالى"}, [this] { MoveDays(1); });
  button("btnGoto", {"Date", "التاريخ"},
         [this] { core::PickStoredDate([this](int date) { ShowDay(date); }); });
  button("btnRefresh", {"Refresh", "تحديث"}, [this] { RefreshKeepingRow(); });
  button("btnClose", {"Close", "خروج"}, [this] { Close(web::mrCancel); });

  auto* labels = add<web::Panel>("pnlLabels", web::Align::Top);
  LDate = labels->add<web::Label>("LDate");
  LCount = labels->add<web::Label>("LCount");
  LCost = labels->add<web::Label>("LCost");
}

void TAnalysisWaitingList::BuildGrids() {
  const bool arabic = owner().isArabic();
  // The patient's work below, a third of the height: the waiting list is what the staff watch.
  work_ = std::make_unique<core::DataSetGridSource>(db_);
  x60DBGrid1 = add<web::DbGrid>("x60DBGrid1", work_.get());
  x60DBGrid1->setAlign(web::Align::Bottom);
  x60DBGrid1->setHeight(200);
  x60DBGrid1->setReadOnly(true);
  x60DBGrid1->addColumn("T_Time", {"Time", "الوقت"}, 70);
  x60DBGrid1->addColumn("Trans_ID", {"Serial", "المسلسل"}, 70);
  x60DBGrid1->addColumn(arabic ? "Cust_name" : "Cust_name_e", {"Patient name", "اسم المريض"}, 220);
  x60DBGrid1->addColumn("File_id", {"File no.", "رقم الملف"}, 80);
  x60DBGrid1->addColumn(arabic ? "FileTypeA" : "FileTypeE", {"File type", "نوع الملف"}, 100);
  x60DBGrid1->addColumn(arabic ? "RefDoctorNameA" : "RefDoctorNameE", {"Ref. Doctor", "الطبيب المحول"}, 170);
  x60DBGrid1->addColumn(arabic ? "Trans_TypeA" : "Trans_TypeE", {"Type", "النوع"}, 120);

  entries_ = std::make_unique<core::DataSetGridSource>(db1);
  G = add<web::DbGrid>("G", entries_.get());
  G->setAlign(web::Align::Client);
  G->setReadOnly(true);
  G->addColumn("InsertTime", {"Time", "الوقت"}, 70);
  G->addColumn(arabic ? "BillTypeA" : "BillTypeE", {"Type", "النوع"}, 110);
  G->addColumn("Bill_id", {"Serial", "المسلسل"}, 70);
  G->addColumn(arabic ? "Cust_name" : "Cust_name_e", {"Patient name", "اسم المريض"}, 220);
  G->addColumn("File_id", {"File no.", "رقم الملف"}, 80);
  G->addColumn(arabic ? "FileTypeA" : "FileTypeE", {"File type", "نوع الملف"}, 100);
  G->addColumn(arabic ? "DoctorNameA" : "DoctorNameE", {"Doctor name", "اسم الطبيب"}, 170);
  G->addColumn(arabic ? "StatusA" : "StatusE", {"Status", "الحالة"}, 190);
  // A double click on either list shows the waiting patient's last visit; Enter does nothing here.
  for (web::DbGrid* grid : {G, x60DBGrid1})
    grid->OnDblClick.connect([this](web::DbGrid*) { LastVisitClick(); });
}

void TAnalysisWaitingList::FxBeforeOpen() {
  LCost->setVisible(core::UniMainModule()->SetupData.ShowTotalonFrontDesk);
  FillWaitStateMenu(*Menu2, kLabMenuStates);
  ShowDay(core::TodayInt());
}

bool TAnalysisWaitingList::RefreshDay() {
  const bool ok = core::OpenDataSet(db1, WaitingEntriesSql(UserWaitingCondition()), true, db::Row{ShownDate});
  if (!db1.Active()) LoadPatientWork();
  LDate->setCaption(web::Text(
      " " + core::DayDateText(ShownDate, core::UniMainModule()->SetupData.iHijriAdjust, false) + " "));
  LCost->setCaption(
      web::Text(" " + Fx.GetItem(kCost) + " " + FrontDeskTotalText(FrontDeskDayTotal(ShownDate))));
  LCount->setCaption(
      web::Text(" " + Fx.GetItem(kCount) + " " + std::to_string(db1.Active() ? db1.RecordCount() : 0)));
  if (!ok) core::ShowMsg(this, name() + ": " + core::UniMainModule()->Conn.ErrorMessage);
  return ok;
}

void TAnalysisWaitingList::LoadPatientWork() {
  core::OpenDataSet(db_, ExaminationsSql("U.T_Date = ? And U.Cust_ID = ?"), true,
                    db::Row{ShownDate, CurrentPatient()});
}

void TAnalysisWaitingList::RefreshKeepingRow() {
  const bool had = HasRow(db1);
  const std::vector<db::Variant> key =
      had ? std::vector<db::Variant>{db1.FieldByName("Bill_type").AsVariant(),
                                     db1.FieldByName("Bill_id").AsVariant()}
          : std::vector<db::Variant>{};
  if (!RefreshDay()) return;
  if (!had || !db1.Locate("Bill_type;Bill_id", std::span<const db::Variant>(key))) db1.First();
  LoadPatientWork();
}

void TAnalysisWaitingList::ShowDay(int Date) {
  ShownDate = Date;
  RefreshDay();
}

void TAnalysisWaitingList::MoveDays(int Days) {
  const int year = ShownDate / 10000;
  const int gregorian = year >= 1300 && year <= 1499 ? core::SwapCalendarDate(ShownDate) : ShownDate;
  ShowDay(lib::IntDateAddDays(gregorian, Days));
}

int64_t TAnalysisWaitingList::CurrentPatient() const {
  return HasRow(db1) ? db1.FieldByName("Cust_id").AsInteger() : 0;
}

void TAnalysisWaitingList::NewWorkClick(int T_type) {
  // The waiting patient, without asking; with nobody waiting the patient picker opens.
  NewExaminationClick(T_type, CurrentPatient());
}

void TAnalysisWaitingList::EditClick() {
  EditExaminationClick(ExamRow(db_));
}

void TAnalysisWaitingList::DeleteClick() {
  AskCancelExamination(*this, ExamRow(db_), {Fx.GetItem(kAlreadyDeleted), Fx.GetItem(kAskDelete)},
                       [this] { LoadPatientWork(); });
}

void TAnalysisWaitingList::PrintClick() {
  PrintExaminations(ShownDate, CurrentPatient());
}

void TAnalysisWaitingList::SetWaitingState(int State) {
  if (!HasRow(db1)) return;
  const TWaitingBill bill{Int(db1, "Bill_id"), Int(db1, "Bill_type"), Int(db1, "Doctor_id"),
                          Int(db1, "Clinic_id"), CurrentPatient()};
  SendToWaitingState(*this, State, bill, ShownDate, [this] { RefreshKeepingRow(); });
}

void TAnalysisWaitingList::LastVisitClick() {
  if (!HasRow(db1)) return;
  // The visit of the waiting entry's bill, of its own kind.
  const core::TSqlCriteria bill{"Bills_a.Bill_id = ? And Bills_a.Bill_type = ?",
                                {db::Variant(Int(db1, "Bill_id")), db::Variant(Int(db1, "Bill_type"))}};
  ShowLastPatientInfo([](TLastPatientInfo&, int) {}, bill, "Bill_date DESC", CurrentPatient());
}

void TAnalysisWaitingList::FindByNameClick() {
  AskPatientByName(*this, FindTexts(Fx), db1, "Cust_id");
}

void TAnalysisWaitingList::FindByFileClick() {
  AskPatientByFile(*this, FindTexts(Fx), db1, "Cust_id");
}

void ShowAnalysisWaitingList() {
  if (!core::CheckPermission(kScreenKey, "Open"))
    core::ShowMsgAndAbort(
        core::LangText("ليس لديك الصلاحية لعمل هذه الوظيفة", "You do not have permission to do this task"));
  web::Session& session = web::CurrentSession();
  if (auto* open = session.find<TAnalysisWaitingList>(); open && open->Showing()) {
    open->Show();
    return;
  }
  auto& form = session.get<TAnalysisWaitingList>();
  if (core::UniMainModule()->UserInfo.User_id == 0) {
    form.Close();
    return;
  }
  form.FxBeforeOpen();
  form.Show();
}

}  // namespace care
