#include "care/doctor_waiting_list/doctor_waiting_list.h"

#include <span>
#include <vector>

#include "care/follow_ups/followup_today.h"
#include "care/front_desk/find_patient.h"
#include "care/front_desk/front_desk_records.h"
#include "care/front_desk/front_desk_services.h"
#include "care/front_desk/waiting_states.h"
#include "care/pat_history/pat_history.h"
#include "care/reservations/res_by_day.h"
#include "core/calendar_form.h"
#include "core/data_access.h"
#include "core/dataset_grid_source.h"
#include "core/date_texts.h"
#include "core/field_values.h"
#include "core/form_setup.h"
#include "core/messages.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "core/waiting_list.h"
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

constexpr const char* kScreenKey = "Doctor_Waiting_List";
constexpr int kRefreshMs = 50000;

enum FxItem { kCount = 1, kTotal = 2, kDoctor = 14 };

bool HasRow(const lib::Tx60ADODataSet& ds) {
  return ds.Active() && ds.RecNo() > 0;
}

int Int(const lib::Tx60ADODataSet& ds, const char* field) {
  return static_cast<int>(ds.FieldByName(field).AsInteger());
}

TWaitingBill EntryBill(const lib::Tx60ADODataSet& ds) {
  return {Int(ds, "Bill_id"), Int(ds, "Bill_type"), Int(ds, "Doctor_id"), Int(ds, "Clinic_id"),
          ds.FieldByName("Cust_id").AsInteger()};
}

}  // namespace

TDoctorWaitingList::TDoctorWaitingList(web::Session& session)
    : core::TDataForm(session, "DoctorWaitingList") {
  setCaption({"Doctor  Waiting List", "قائمة الانتظار  الطبيب"});
  Fx.Add(kCount, "عدد السجلات =", "Record count =");
  Fx.Add(kTotal, "إجمالى التكلفة =", "Ttoal cost =");
  AddFindItems(Fx);
  Fx.Add(kDoctor, "الطبيب :", "Doctor :");
  RegisterMsgHolder(Fx);

  db.Name = "db";
  db.SetConnection(&core::UniMainModule()->Conn);
  db.ReadOnly = true;
  db.AddField<lib::Tx11TimeField>("InsertTime");
  RegisterDataSet(db);

  BuildToolbar();
  BuildGrid();
  UniTimer1 = add<web::Timer>("UniTimer1", kRefreshMs);
  UniTimer1->OnTimer.connect([this](web::Timer*) { RefreshKeepingRow(); });
  core::SetupForm(*this);
}

TDoctorWaitingList::~TDoctorWaitingList() {
  if (G) G->setSource(nullptr);
}

void TDoctorWaitingList::BuildToolbar() {
  auto* bar = add<web::Panel>("pnlTools", web::Align::Top);
  bar->setStyle(web::Panel::Style::Toolbar);
  auto button = [&](const char* name, web::Text caption, std::function<void()> action) {
    auto* b = bar->add<web::Button>(name, std::move(caption));
    if (action) b->OnClick.connect([action = std::move(action)](web::Button*) { action(); });
    return b;
  };
  button("btnVisitStart", {"Visit start", "بداية الزيارة"}, [this] { SetVisitState(kStartVisit); });
  button("btnEndVisit", {"End Visit", "نهاية الزيارة"}, [this] { SetVisitState(kEndVisit); });
  btnWaiting = button("btnWaiting", {"Prcess", "إجراء"}, nullptr);
  StateMenu = add<web::PopupMenu>("StateMenu");
  btnWaiting->setDropDownMenu(StateMenu);
  btnWaiting->OnClick.connect([this](web::Button*) { FillWaitStateMenu(*StateMenu, kDoctorMenuStates); });
  StateMenu->OnItemClick.connect(
      [this](web::PopupMenu*, const std::string& item) { SetWaitingState(std::stoi(item)); });
  button("btnEdit", {"Edit", "تعديل"}, [this] { EditClick(); });
  button("btnNormalPat", {"Normal", "نقدي"}, [this] { NewNormalClick(); });
  button("btnfollowup", {"Followup", "المراجعات"}, [this] {
    if (core::CheckPermission("Followup_Today", "Open")) ShowDoctorFollowupToday(Doctor_id);
  });
  button("btnRes", {"Reservations", "الحجوزات"}, [this] { ShowDoctorReservationsDay(Doctor_id); });
  button("btnHistory", {"Patient history", "الملف الإلكتروني"}, [this] {
    if (HasRow(db)) ShowPatHistoryOf(db.FieldByName("Cust_id").AsInteger());
  });
  btnPeriodicFollowUp = button("btnPeriodicFollowUp", {"Periodic Followup", "متابعة الدوري"}, [this] {
    if (core::CheckPermission("FollowUp_PeriodicProcs", "Open")) OpenPeriodicFollowUp(Doctor_id);
  });
  auto* find = button("btnFind", {"Find", "بحث"}, nullptr);
  FindMenu = add<web::PopupMenu>("FindMenu");
  FindMenu->addItem("Cmd1", {"By patient name", "باسم المريض"});
  FindMenu->addItem("Cmd2", {"By file no.", "برقم الملف"});
  find->setDropDownMenu(FindMenu);
  FindMenu->OnItemClick.connect([this](web::PopupMenu*, const std::string& item) {
    item == "Cmd1" ? FindByNameClick() : FindByFileClick();
  });
  button("btnDayPrior", {"Prior", "السابق"}, [this] { MoveDays(-1); });
  button("btnDayNext", {"Next", "التالى"}, [this] { MoveDays(1); });
  button("btnGoto", {"Date", "التاريخ"},
         [this] { core::PickStoredDate([this](int date) { ShowDay(date); }); });
  button("btnrefresh", {"Refresh", "تحديث"}, [this] { RefreshKeepingRow(); });
  button("btnClose", {"Close", "خروج"}, [this] { Close(web::mrCancel); });

  auto* labels = add<web::Panel>("pnlLabels", web::Align::Top);
  lblDoctor = labels->add<web::Label>("lblDoctor");
  lblDate = labels->add<web::Label>("lblDate");
  lblCount = labels->add<web::Label>("lblCount");
  lblTotal = labels->add<web::Label>("lblTotal");
}

void TDoctorWaitingList::BuildGrid() {
  rows_ = std::make_unique<core::DataSetGridSource>(db);
  G = add<web::DbGrid>("G", rows_.get());
  G->setAlign(web::Align::Client);
  G->setReadOnly(true);
  const bool arabic = owner().isArabic();
  G->addColumn("InsertTime", {"Time", "الوقت"}, 70);
  G->addColumn(arabic ? "BillTypeA" : "BillTypeE", {"Type", "النوع"}, 110);
  G->addColumn("Bill_id", {"Serial", "المسلسل"}, 70);
  G->addColumn(arabic ? "Cust_name" : "Cust_name_e", {"Patient name", "اسم المريض"}, 220);
  G->addColumn("File_id", {"File no.", "رقم الملف"}, 80);
  G->addColumn(arabic ? "FileTypeA" : "FileTypeE", {"File type", "نوع الملف"}, 100);
  G->addColumn(arabic ? "DoctorNameA" : "DoctorNameE", {"Doctor name", "اسم الطبيب"}, 170);
  G->addColumn(arabic ? "StatusA" : "StatusE", {"Status", "الحالة"}, 170);
  G->OnDblClick.connect([this](web::DbGrid*) { EditClick(); });
  G->OnKeyDown.connect([this](web::DbGrid*, const std::string& key) {
    if (key == "Enter" && HasRow(db)) EditClick();
  });
}

void TDoctorWaitingList::FxBeforeOpen() {
  const auto& setup = core::UniMainModule()->SetupData;
  Doctor_id = core::UniMainModule()->UserInfo.Doctor_id;
  btnPeriodicFollowUp->setVisible(setup.ShowingPeriodics);
  lblTotal->setVisible(setup.ShowTotalonFrontDesk);
  // Filled now as well as at each click: the browser may drop the menu down before the click's answer.
  FillWaitStateMenu(*StateMenu, kDoctorMenuStates);
  ShowDay(core::TodayInt());
}

bool TDoctorWaitingList::RefreshDay() {
  const bool ok =
      core::OpenDataSet(db, WaitingEntriesSql(DoctorWaitingCondition()), true, db::Row{ShownDate, Doctor_id});
  const bool arabic = core::UniMainModule()->IsArabic;
  lblDate->setCaption(web::Text(
      " " + core::DayDateText(ShownDate, core::UniMainModule()->SetupData.iHijriAdjust, false) + " "));
  // The clinic's total of the day, as on the front desk.
  lblTotal->setCaption(
      web::Text(" " + Fx.GetItem(kTotal) + " " + FrontDeskTotalText(FrontDeskDayTotal(ShownDate))));
  lblDoctor->setCaption(web::Text(" " + Fx.GetItem(kDoctor) + " " +
                                  core::VarToStrSafe(core::DLookup("Doctors", arabic ? "Name_a" : "Name_e",
                                                                   "Doctor_id = ?", db::Row{Doctor_id}))));
  lblCount->setCaption(
      web::Text(" " + Fx.GetItem(kCount) + " " + std::to_string(db.Active() ? db.RecordCount() : 0)));
  if (!ok) core::ShowMainMsg(name() + ": " + core::UniMainModule()->Conn.ErrorMessage);
  return ok;
}

void TDoctorWaitingList::RefreshKeepingRow() {
  const bool had = HasRow(db);
  const std::vector<db::Variant> key = had ? std::vector<db::Variant>{db.FieldByName("Bill_type").AsVariant(),
                                                                      db.FieldByName("Bill_id").AsVariant()}
                                           : std::vector<db::Variant>{};
  if (!RefreshDay()) return;
  if (!had || !db.Locate("Bill_type;Bill_id", std::span<const db::Variant>(key))) db.First();
}

void TDoctorWaitingList::ShowDay(int Date) {
  ShownDate = Date;
  RefreshDay();
}

void TDoctorWaitingList::MoveDays(int Days) {
  const int year = ShownDate / 10000;
  const int gregorian = year >= 1300 && year <= 1499 ? core::SwapCalendarDate(ShownDate) : ShownDate;
  ShowDay(lib::IntDateAddDays(gregorian, Days));
}

void TDoctorWaitingList::EditClick() {
  if (!HasRow(db)) return;
  EditBillOfKind({Int(db, "Bill_type"), db.FieldByName("IsPeriodic").AsVariant().AsInt() != 0,
                  Int(db, "Bill_id"), Int(db, "Doctor_id"), Int(db, "Contract_id"),
                  Int(db, "Contract_class_id"), db.FieldByName("Cust_id").AsInteger()});
}

void TDoctorWaitingList::NewNormalClick() {
  if (core::CheckPermission("Edit_Normal_Invoice", "Open")) OpenNormalInvoice(0, Doctor_id, 0);
}

void TDoctorWaitingList::SetVisitState(int State) {
  if (!HasRow(db)) return;
  if (!core::SetWaitingListState(State, core::UniMainModule()->UserInfo.User_id,
                                 db.FieldByName("WaitingId").AsVariant().AsCurrency()))
    core::ShowMsg(this, core::UniMainModule()->Conn.ErrorMessage);
  RefreshKeepingRow();
}

void TDoctorWaitingList::SetWaitingState(int State) {
  if (!HasRow(db)) return;
  SendToWaitingState(*this, State, EntryBill(db), ShownDate, [this] { RefreshKeepingRow(); });
}

void TDoctorWaitingList::FindByNameClick() {
  AskPatientByName(*this, FindTexts(Fx), db, "Cust_id");
}

void TDoctorWaitingList::FindByFileClick() {
  AskPatientByFile(*this, FindTexts(Fx), db, "Cust_id");
}

void ShowDoctorWaitingList() {
  if (!core::CheckPermission(kScreenKey, "Open"))
    core::ShowMsgAndAbort(
        core::LangText("ليس لديك الصلاحية لعمل هذه الوظيفة", "You do not have permission to do this task"));
  web::Session& session = web::CurrentSession();
  if (auto* open = session.find<TDoctorWaitingList>(); open && open->Showing()) {
    open->Show();
    return;
  }
  auto& form = session.get<TDoctorWaitingList>();
  if (core::UniMainModule()->UserInfo.User_id == 0) {
    form.Close();
    return;
  }
  form.FxBeforeOpen();
  form.Show();
}

}  // namespace care
