/*
 * Shows the day's waiting entries and, in a second grid below, the examinations of the selected
 * patient. A reload ends in DayShown and a later move fires db.AfterScroll; both call
 * LoadPatientWork, which refills db_ from ShownDate and CurrentPatient. The toolbar therefore
 * works on two datasets: waiting state, last visit and new work start from the entry in db, while
 * edit and cancel take the row of db_. CurrentPatient returns 0 when no entry is current, and the
 * callers rely on that value.
 */
#include "care/analysis_waiting_list/analysis_waiting_list.h"

#include "care/analysis_front_desk/examination_actions.h"
#include "care/analysis_front_desk/examinations.h"
#include "care/field_int.h"
#include "care/front_desk/front_desk_records.h"
#include "care/front_desk/waiting_states.h"
#include "care/pickers/patient_pickers.h"
#include "core/criteria.h"
#include "core/data_access.h"
#include "core/dataset_grid_source.h"
#include "core/form_setup.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "library/tx11_time_field.h"
#include "platform/web/button.h"
#include "platform/web/db_grid.h"
#include "platform/web/label.h"
#include "platform/web/panel.h"
#include "platform/web/popup_menu.h"
#include "platform/web/session.h"

namespace care {

namespace {

// Numbers of the texts in Fx: the constructor adds each under its number and GetItem fetches it by
// the same one.
enum AnalysisWaitingItem { kWaitingCost = 2, kWaitingAskDelete = 14, kWaitingAlreadyDeleted = 15 };

// The entries the user's laboratory and radiology flags allow.
std::string UserWaitingCondition() {
  // The flags are read each time DayQuery builds its statement, so a changed flag takes effect at
  // the next reload.
  const auto& user = core::UniMainModule()->UserInfo;
  return "Wait_List.State In (" + StatesInList(LabWaitingStates(user.IS_Analyzes, user.IS_Radiology)) + ")";
}

}  // namespace

// RowKey needs both columns because a waiting entry is identified by bill number and bill type
// together; LastVisitClick searches by the same pair.
TAnalysisWaitingList::TAnalysisWaitingList(web::Session& session)
    : core::TDayListForm(session,
                         {.FormName = "AnalysisWaitingList",
                          .Caption = {.en = "Waiting list  (Analysis - X-Ray - Ultrasound ) ",
                                      .ar = " قائمة الانتظار ( تحاليل - اشعة سينية - رنين مغناطيسى )"},
                          .RowKey = {"Bill_type", "Bill_id"}}) {
  Fx.Add(kWaitingCost, "إجمالى التكلفة =", "Ttoal cost =");
  Fx.Add(kWaitingAskDelete, "سيتم حذف هذا السجل", "This record will be deleted");
  Fx.Add(kWaitingAlreadyDeleted, "هذا السجل محذوف من قبل.", "This record is already deleted.");
  RegisterMsgHolder(Fx);

  db.AddField<lib::Tx11TimeField>("InsertTime");
  db_.Name = "db_";
  db_.SetConnection(&core::UniMainModule()->Conn);
  // The lower list is for display only. Cancelling goes through AskCancelExamination, and the rows
  // are then read again.
  db_.ReadOnly = true;
  db_.AddField<lib::Tx11TimeField>("T_Time");
  // Every move in the waiting list shows the new patient's work.
  db.AfterScroll = [this](lib::Tx60ADODataSet&) { LoadPatientWork(); };
  RegisterDataSet(db_);

  BuildToolbar();
  BuildGrids();
  core::SetupForm(*this);
}

TAnalysisWaitingList::~TAnalysisWaitingList() {
  // The scroll handler uses db_, and the lower grid reads through work_. Both are members of this
  // class and are destroyed before the base's db, so a scroll or redraw during the base's
  // destruction would otherwise reach objects that no longer exist.
  db.AfterScroll = nullptr;
  if (x60DBGrid1) x60DBGrid1->setSource(nullptr);
}

void TAnalysisWaitingList::BuildToolbar() {
  web::Panel* bar = core::AddToolbar(*this, "pnlTools", web::Align::Top, core::ButtonKind::Push);
  // The action reads Menu2 through this when it is clicked, so it can be written before the menu
  // is created below.
  auto* process = core::AddAction(*bar, "btnWaiting", {.en = "Prcess", .ar = "إجراء"},
                                  [this] { FillWaitStateMenu(*Menu2, kLabMenuStates); });
  Menu2 = add<web::PopupMenu>("Menu2");
  process->setDropDownMenu(Menu2);
  // An item's text is the number of its state, so "5" calls SetWaitingState(5). std::stoi throws
  // on text that does not begin with a number, so item names in this menu must stay numeric.
  Menu2->OnItemClick.connect(
      [this](web::PopupMenu*, const std::string& item) { SetWaitingState(std::stoi(item)); });
  core::AddAction(*bar, "btnAnalysis", {.en = "Analysis", .ar = "تحليل"}, [this] { NewWorkClick(1); });
  core::AddAction(*bar, "btnSenstivity", {.en = "Analysis - Senstivity", .ar = "تحليل - حساسية"},
                  [this] { NewWorkClick(2); });
  core::AddAction(*bar, "btnXRay", {.en = "X-Ray", .ar = "أشعة"}, [this] { NewWorkClick(3); });
  core::AddAction(*bar, "btnUltraSound", {.en = "Ultrasound", .ar = "رنين مغناطيسى"},
                  [this] { NewWorkClick(4); });
  core::AddAction(*bar, "btnEdit", {.en = "Edit", .ar = "تعديل"}, [this] { EditClick(); });
  core::AddAction(*bar, "btnDel", {.en = "Delete", .ar = "حذف"}, [this] { DeleteClick(); });
  AddPrintAction(*bar);
  AddFindAction(*bar);
  AddDayMoves(*bar);
  AddRefreshAction(*bar);
  AddCloseAction(*bar);

  AddDayLabels();
  // The label's text is renewed in DayShown; its visibility is set separately in FxBeforeOpen.
  LCost = pnlLabels->add<web::Label>("LCost");
}

void TAnalysisWaitingList::BuildGrids() {
  // The patient's work below, a third of the height: the waiting list is what the staff watch.
  work_ = std::make_unique<core::DataSetGridSource>(db_);
  // The grid gets a plain pointer while work_ keeps the ownership, which is why the destructor
  // detaches the grid first.
  x60DBGrid1 = add<web::DbGrid>("x60DBGrid1", work_.get());
  x60DBGrid1->setAlign(web::Align::Bottom);
  x60DBGrid1->setHeight(200);
  x60DBGrid1->setReadOnly(true);
  x60DBGrid1->addColumn("T_Time", {.en = "Time", .ar = "الوقت"}, 70);
  x60DBGrid1->addColumn("Trans_ID", {.en = "Serial", .ar = "المسلسل"}, 70);
  x60DBGrid1->addNameColumn("Cust_name_e", "Cust_name", {.en = "Patient name", .ar = "اسم المريض"}, 220);
  x60DBGrid1->addColumn("File_id", {.en = "File no.", .ar = "رقم الملف"}, 80);
  x60DBGrid1->addNameColumn("FileTypeE", "FileTypeA", {.en = "File type", .ar = "نوع الملف"}, 100);
  x60DBGrid1->addNameColumn("RefDoctorNameE", "RefDoctorNameA", {.en = "Ref. Doctor", .ar = "الطبيب المحول"},
                            170);
  x60DBGrid1->addNameColumn("Trans_TypeE", "Trans_TypeA", {.en = "Type", .ar = "النوع"}, 120);
  x60DBGrid1->setCancelledRows("Deleted", {.en = "Cancelled", .ar = "ملغاة"}, {});

  // A double click on either list shows the waiting patient's last visit; Enter does nothing here.
  AddDayGrid(false);
  G->addColumn("InsertTime", {.en = "Time", .ar = "الوقت"}, 70);
  G->addNameColumn("BillTypeE", "BillTypeA", {.en = "Type", .ar = "النوع"}, 110);
  G->addColumn("Bill_id", {.en = "Serial", .ar = "المسلسل"}, 70);
  G->addNameColumn("Cust_name_e", "Cust_name", {.en = "Patient name", .ar = "اسم المريض"}, 220);
  G->addColumn("File_id", {.en = "File no.", .ar = "رقم الملف"}, 80);
  G->addNameColumn("FileTypeE", "FileTypeA", {.en = "File type", .ar = "نوع الملف"}, 100);
  G->addNameColumn("DoctorNameE", "DoctorNameA", {.en = "Doctor name", .ar = "اسم الطبيب"}, 170);
  G->addNameColumn("StatusE", "StatusA", {.en = "Status", .ar = "الحالة"}, 190);
  x60DBGrid1->OnDblClick.connect([this](web::DbGrid*) { LastVisitClick(); });
}

void TAnalysisWaitingList::FxBeforeOpen() {
  // The setting governs only whether the label is seen; DayShown computes the total even when it
  // is hidden.
  LCost->setVisible(core::UniMainModule()->SetupData.ShowTotalonFrontDesk);
  FillWaitStateMenu(*Menu2, kLabMenuStates);
  ShowToday();
}

core::TSqlQuery TAnalysisWaitingList::DayQuery() const {
  // The state condition goes into the statement as text, so the day is the only bound value.
  return {WaitingEntriesSql(UserWaitingCondition()), {db::Variant(ShownDate)}};
}

void TAnalysisWaitingList::DayShown() {
  // The work of the row the reload stands on; later moves bring theirs through the scroll.
  LoadPatientWork();
  // The total depends on the day alone, so moving to another patient does not need to renew it.
  LCost->setCaption(web::Text::Same(" " + Fx.GetItem(kWaitingCost) + " " +
                                    FrontDeskTotalText(FrontDeskDayTotal(ShownDate))));
}

void TAnalysisWaitingList::LoadPatientWork() {
  // The values fill the question marks in order, day first and patient second. With no entry
  // current the query still runs, with patient 0, so the rows of the patient shown before are
  // replaced.
  core::OpenDataSet(db_, ExaminationsSql("U.T_Date = ? And U.Cust_ID = ?"), true,
                    db::Row{ShownDate, CurrentPatient()});
}

int64_t TAnalysisWaitingList::CurrentPatient() const {
  return HasRow() ? db.FieldByName("Cust_id").AsInteger() : 0;
}

void TAnalysisWaitingList::NewWorkClick(int T_type) {
  // The waiting patient, without asking; with nobody waiting the patient picker opens.
  NewExaminationClick(T_type, CurrentPatient());
}

void TAnalysisWaitingList::EditClick() {
  // The row comes from the lower list, so the waiting entry's bill plays no part in what is
  // opened.
  EditExaminationClick(ExamRow(db_));
}

void TAnalysisWaitingList::DeleteClick() {
  // Done reloads the lower list only; the waiting entries and the cost label stay as they are.
  AskCancelExamination(*this, ExamRow(db_),
                       {Fx.GetItem(kWaitingAlreadyDeleted), Fx.GetItem(kWaitingAskDelete)},
                       [this] { LoadPatientWork(); });
}

void TAnalysisWaitingList::PrintDay(const core::TSqlQuery&) {
  // The base's query is not used, as the report takes a day and a patient. With patient 57
  // selected it prints that patient's examinations of the shown day; with no entry the patient is
  // 0 and the whole day is printed.
  PrintExaminationsList(ShownDate, CurrentPatient());
}

void TAnalysisWaitingList::SetWaitingState(int State) {
  if (!HasRow()) return;
  // The values are positional and four of them are plain integers, so two swapped fields would
  // still compile. Keep the order bill number, bill type, doctor, clinic, patient.
  const TWaitingBill bill{FieldInt(db, "Bill_id"), FieldInt(db, "Bill_type"), FieldInt(db, "Doctor_id"),
                          FieldInt(db, "Clinic_id"), CurrentPatient()};
  // The waiting list itself is reloaded because the new state may lie outside
  // UserWaitingCondition, in which case the entry leaves this user's list.
  SendToWaitingState(*this, State, bill, ShownDate, [this] { RefreshKeepingRow(); });
}

void TAnalysisWaitingList::LastVisitClick() {
  if (!HasRow()) return;
  // The visit of the waiting entry's bill, of its own kind.
  const core::TSqlCriteria bill{
      "Bills_a.Bill_id = ? And Bills_a.Bill_type = ?",
      {db::Variant(FieldInt(db, "Bill_id")), db::Variant(FieldInt(db, "Bill_type"))}};
  // The callback is empty because looking at the last visit changes nothing in either list.
  ShowLastPatientInfo([](TLastPatientInfo&, int) {}, bill, "Bill_date DESC", CurrentPatient());
}

void ShowAnalysisWaitingList() {
  // The constructor does not call FxBeforeOpen; it is handed over here to show today and set up
  // the menu and cost label at opening.
  core::ShowDayList<TAnalysisWaitingList>(core::rights::Analysis_Waiting_List,
                                          &TAnalysisWaitingList::FxBeforeOpen);
}

}  // namespace care
