/*
 * Shows one doctor's waiting patients for a day and lets him act on the selected one. The
 * constructor only builds the toolbar, labels and grid; FxBeforeOpen then takes the doctor from
 * the logged-in user and starts the day-list base, which gets its statement from DayQuery and has
 * the captions filled by DayShown. The row actions read their keys from the current row and do
 * nothing without one. Those that change a waiting state finish by reading the list again with the
 * same row selected.
 */
#include "care/doctor_waiting_list/doctor_waiting_list.h"

#include "care/field_int.h"
#include "care/follow_ups/followup_today.h"
#include "care/front_desk/front_desk_records.h"
#include "care/front_desk/front_desk_services.h"
#include "care/front_desk/waiting_states.h"
#include "care/pat_history/pat_history.h"
#include "care/reservations/res_by_day.h"
#include "core/data_access.h"
#include "core/field_values.h"
#include "core/form_setup.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "core/waiting_list.h"
#include "library/tx11_ado_connection.h"
#include "library/tx11_time_field.h"
#include "masterdata/doctors/doctor_records.h"
#include "platform/web/button.h"
#include "platform/web/db_grid.h"
#include "platform/web/label.h"
#include "platform/web/panel.h"
#include "platform/web/popup_menu.h"
#include "platform/web/session.h"

namespace care {

namespace {

enum DoctorWaitingItem { kDoctorWaitingTotal = 2, kDoctorWaitingDoctor = 14 };

TWaitingBill EntryBill(const lib::Tx60ADODataSet& ds) {
  return {FieldInt(ds, "Bill_id"), FieldInt(ds, "Bill_type"), FieldInt(ds, "Doctor_id"),
          FieldInt(ds, "Clinic_id"), ds.FieldByName("Cust_id").AsInteger()};
}

}  // namespace

// The row key has two columns, so a row is found again after a refresh by bill type and number
// together, not by number alone.
TDoctorWaitingList::TDoctorWaitingList(web::Session& session)
    : core::TDayListForm(session, {.FormName = "DoctorWaitingList",
                                   .Caption = {.en = "Doctor  Waiting List", .ar = "قائمة الانتظار  الطبيب"},
                                   .RowKey = {"Bill_type", "Bill_id"}}) {
  Fx.Add(kDoctorWaitingTotal, "إجمالى التكلفة =", "Ttoal cost =");
  Fx.Add(kDoctorWaitingDoctor, "الطبيب :", "Doctor :");
  RegisterMsgHolder(Fx);

  db.AddField<lib::Tx11TimeField>("InsertTime");

  BuildToolbar();
  BuildGrid();
  core::SetupForm(*this);
}

// The handlers capture the form and read its members at the click. That matters for Doctor_id,
// which is still 0 while the toolbar is built and gets its value in FxBeforeOpen.
void TDoctorWaitingList::BuildToolbar() {
  web::Panel* bar = core::AddToolbar(*this, "pnlTools", web::Align::Top, core::ButtonKind::Push);
  core::AddAction(*bar, "btnVisitStart", {.en = "Visit start", .ar = "بداية الزيارة"},
                  [this] { SetVisitState(kStartVisit); });
  core::AddAction(*bar, "btnEndVisit", {.en = "End Visit", .ar = "نهاية الزيارة"},
                  [this] { SetVisitState(kEndVisit); });
  // The click handler uses StateMenu, which is created only after this call; it works because the
  // pointer is read at the click.
  btnWaiting = core::AddAction(*bar, "btnWaiting", {.en = "Prcess", .ar = "إجراء"},
                               [this] { FillWaitStateMenu(*StateMenu, kDoctorMenuStates); });
  StateMenu = add<web::PopupMenu>("StateMenu");
  btnWaiting->setDropDownMenu(StateMenu);
  // A menu item's name is the state's number as text: "5" becomes SetWaitingState(5). An item
  // without a leading number would make stoi throw.
  StateMenu->OnItemClick.connect(
      [this](web::PopupMenu*, const std::string& item) { SetWaitingState(std::stoi(item)); });
  core::AddAction(*bar, "btnEdit", {.en = "Edit", .ar = "تعديل"}, [this] { EditClick(); });
  core::AddAction(*bar, "btnNormalPat", {.en = "Normal", .ar = "نقدي"}, [this] { NewNormalClick(); });
  // A user without these rights finds that the buttons do nothing, as they always did.
  core::AddAction(*bar, "btnfollowup", {.en = "Followup", .ar = "المراجعات"},
                  {core::rights::Followup_Today, "Open", core::Refusal::Silent},
                  [this] { ShowDoctorFollowupToday(Doctor_id); });
  core::AddAction(*bar, "btnRes", {.en = "Reservations", .ar = "الحجوزات"},
                  [this] { ShowDoctorReservationsDay(Doctor_id); });
  core::AddAction(*bar, "btnHistory", {.en = "Patient history", .ar = "الملف الإلكتروني"},
                  [this] { HistoryClick(); });
  btnPeriodicFollowUp =
      core::AddAction(*bar, "btnPeriodicFollowUp", {.en = "Periodic Followup", .ar = "متابعة الدوري"},
                      {core::rights::FollowUp_PeriodicProcs, "Open", core::Refusal::Silent},
                      [this] { OpenDoctorPeriodicFollowUp(Doctor_id); });
  AddFindAction(*bar);
  AddDayMoves(*bar, false, {.Prior = "btnDayPrior", .Next = "btnDayNext"});
  AddRefreshAction(*bar, "btnrefresh");
  AddCloseAction(*bar);

  AddDayLabels([this](web::Panel& labels) { lblDoctor = labels.add<web::Label>("lblDoctor"); });
  // Added to the base's label panel once AddDayLabels has run; lblDoctor is placed by the
  // callback, among the day's own labels.
  lblTotal = pnlLabels->add<web::Label>("lblTotal");
}

void TDoctorWaitingList::BuildGrid() {
  AddDayGrid();
  G->addColumn("InsertTime", {.en = "Time", .ar = "الوقت"}, 70);
  // Name columns take the English field first and the Arabic one second.
  G->addNameColumn("BillTypeE", "BillTypeA", {.en = "Type", .ar = "النوع"}, 110);
  G->addColumn("Bill_id", {.en = "Serial", .ar = "المسلسل"}, 70);
  G->addNameColumn("Cust_name_e", "Cust_name", {.en = "Patient name", .ar = "اسم المريض"}, 220);
  G->addColumn("File_id", {.en = "File no.", .ar = "رقم الملف"}, 80);
  G->addNameColumn("FileTypeE", "FileTypeA", {.en = "File type", .ar = "نوع الملف"}, 100);
  G->addNameColumn("DoctorNameE", "DoctorNameA", {.en = "Doctor name", .ar = "اسم الطبيب"}, 170);
  G->addNameColumn("StatusE", "StatusA", {.en = "Status", .ar = "الحالة"}, 170);
}

void TDoctorWaitingList::FxBeforeOpen() {
  const auto& setup = core::UniMainModule()->SetupData;
  // Has to be set before ShowToday, because DayQuery passes it to the statement; otherwise the
  // list would be read for doctor 0 or for the doctor of an earlier opening.
  Doctor_id = core::UniMainModule()->UserInfo.Doctor_id;
  btnPeriodicFollowUp->setVisible(setup.ShowingPeriodics);
  lblTotal->setVisible(setup.ShowTotalonFrontDesk);
  // Filled now as well as at each click: the browser may drop the menu down before the click's answer.
  FillWaitStateMenu(*StateMenu, kDoctorMenuStates);
  ShowToday();
}

core::TSqlQuery TDoctorWaitingList::DayQuery() const {
  // The values are matched by position: the day first, then the doctor. A change to the
  // condition's placeholders has to keep this order.
  return {WaitingEntriesSql(DoctorWaitingCondition()), {db::Variant(ShownDate), db::Variant(Doctor_id)}};
}

void TDoctorWaitingList::DayShown() {
  // The clinic's total of the day, as on the front desk.
  lblTotal->setCaption(web::Text::Same(" " + Fx.GetItem(kDoctorWaitingTotal) + " " +
                                       FrontDeskTotalText(FrontDeskDayTotal(ShownDate))));
  const web::Text doctor = masterdata::DoctorNames(Doctor_id);
  // The message and the doctor's name are already in the user's language by now, so the finished
  // text is given as the same for both.
  lblDoctor->setCaption(web::Text::Same(" " + Fx.GetItem(kDoctorWaitingDoctor) + " " +
                                        doctor.pick(core::UniMainModule()->IsArabic)));
}

void TDoctorWaitingList::EditClick() {
  if (!HasRow()) return;
  // Filled by position, so the order must stay as the receiving type has it. The doctor is the one
  // on the row's bill, not the list's Doctor_id.
  EditBillOfKind({FieldInt(db, "Bill_type"), db.FieldByName("IsPeriodic").AsVariant().AsInt() != 0,
                  FieldInt(db, "Bill_id"), FieldInt(db, "Doctor_id"), FieldInt(db, "Contract_id"),
                  FieldInt(db, "Contract_class_id"), db.FieldByName("Cust_id").AsInteger()});
}

void TDoctorWaitingList::HistoryClick() {
  if (HasRow()) ShowPatHistoryOf(db.FieldByName("Cust_id").AsInteger());
}

void TDoctorWaitingList::NewNormalClick() {
  // The right is asked for here at the click, whereas the follow-up buttons hand theirs to
  // AddAction. The list's doctor is passed on to the new bill.
  if (core::CheckPermission(core::rights::Edit_Normal_Invoice, "Open")) OpenNormalInvoice(0, Doctor_id, 0);
}

void TDoctorWaitingList::SetVisitState(int State) {
  if (!HasRow()) return;
  // The entry is addressed by its WaitingId, not by its bill, and the change is recorded under the
  // logged-in user.
  if (!core::SetWaitingListState(State, core::UniMainModule()->UserInfo.User_id,
                                 db.FieldByName("WaitingId").AsVariant().AsCurrency()))
    core::ShowFailure(this, core::UniMainModule()->Conn.LastError(), name());
  RefreshKeepingRow();
}

void TDoctorWaitingList::SetWaitingState(int State) {
  if (!HasRow()) return;
  // EntryBill copies the row's keys into a value of its own, so the call does not depend on the
  // row staying current. The refresh is handed over as a callback for the receiver to run.
  SendToWaitingState(*this, State, EntryBill(db), ShownDate, [this] { RefreshKeepingRow(); });
}

void ShowDoctorWaitingList() {
  // FxBeforeOpen is passed as the opening step, so the doctor is known before the first day is
  // read.
  core::ShowDayList<TDoctorWaitingList>(core::rights::Doctor_Waiting_List, &TDoctorWaitingList::FxBeforeOpen);
}

}  // namespace care
