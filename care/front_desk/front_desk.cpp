#include "care/front_desk/front_desk.h"

#include <vector>

#include "care/follow_ups/followup_today.h"
#include "care/front_desk/front_desk_records.h"
#include "care/front_desk/front_desk_services.h"
#include "care/front_desk/waiting_states.h"
#include "care/reservations/res_by_day.h"
#include "core/bill_kinds.h"
#include "core/calendar_form.h"
#include "core/data_access.h"
#include "core/dataset_grid_source.h"
#include "core/date_texts.h"
#include "core/form_setup.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/int_date.h"
#include "library/message_boxes.h"
#include "library/tx11_ado_connection.h"
#include "library/tx11_time_field.h"
#include "platform/web/button.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/label.h"
#include "platform/web/modal_result.h"
#include "platform/web/panel.h"
#include "platform/web/popup_menu.h"
#include "platform/web/session.h"
#include "platform/web/timer.h"

namespace care {

namespace {

enum FrontDeskItem {
  kBillsTotal = 2,
  kBillsPaid = 3,
  kBillAskDelete = 4,
  kBillClosed = 12,
  kBillInClaim = 13,
  kBillAlreadyDeleted = 14,
};

// What an action on the current bill needs of its row, read when the action starts: a question's answer
// acts on this row wherever the grid stands by then.
struct TBillRow {
  int Bill_type = 0, Bill_id = 0, Doctor_id = 0, Clinic_id = 0, Contract_id = 0, Contract_class_id = 0;
  int64_t Cust_id = 0;
  bool IsPeriodic = false;
  std::string TypeName;
};

TBillRow CurrentBill(const lib::Tx60ADODataSet& ds, bool arabic) {
  TBillRow r;
  auto i = [&](const char* f) { return static_cast<int>(ds.FieldByName(f).AsInteger()); };
  r.Bill_type = i("Bill_type");
  r.Bill_id = i("Bill_id");
  r.Doctor_id = i("Doctor_id");
  r.Clinic_id = i("Clinic_ID");
  r.Contract_id = i("Contract_id");
  r.Contract_class_id = i("Contract_class_id");
  r.Cust_id = ds.FieldByName("Cust_id").AsInteger();
  r.IsPeriodic = ds.FieldByName("IsPeriodic").AsVariant().AsInt() != 0;
  r.TypeName = ds.FieldByName(arabic ? "BillTypeA" : "BillTypeE").AsString();
  return r;
}

}  // namespace

TfrxontDesk::TfrxontDesk(web::Session& session)
    : core::TDayListForm(session, {.FormName = "FrontDesk",
                                   .Caption = {.en = "  Front desk operations", .ar = "  إستقبال المرضى"},
                                   .RowKey = {"Bill_type", "Bill_id"}}) {
  Fx.Add(kBillsTotal, "إجمالى التكلفة =", "Ttoal cost =");
  Fx.Add(kBillsPaid, "لا يمكن تعديل أو حذف السجل المحدد لأنه تم سداده.",
         "Can't edit or delete the specfiied record because it has been paid.");
  Fx.Add(kBillAskDelete, "محاولة حذف الحركة:", "Attempt to delete transaction:");
  Fx.Add(kBillClosed, "لا يمكن تعديل أو حذف سجل مغلق.", "Can't edit or delete closed record.");
  Fx.Add(kBillInClaim, "لا يمكن تعديل أو حذف فاتورة لها رقم مطالبة.",
         "Can't edit or delete invoice has claim number.");
  // A cancelled bill stays in the list; cancelling it again would take its net off the ledger twice.
  Fx.Add(kBillAlreadyDeleted, "هذه الفاتورة محذوفة من قبل.", "This invoice has already been deleted.");
  RegisterMsgHolder(Fx);

  db.AddField<lib::Tx11TimeField>("Bill_time");

  BuildToolbar();
  BuildGrid();
  core::SetupForm(*this);
}

void TfrxontDesk::BuildToolbar() {
  web::Panel* bar = core::AddToolbar(*this, "pnlTools", web::Align::Top, core::ButtonKind::Push);
  core::AddAction(*bar, "btnNormalPat", {.en = "Normal", .ar = "نقدي"}, [this] { NewNormalClick(); });
  core::AddAction(*bar, "btnInvoice", {.en = "Company", .ar = "شركة"}, [this] { NewInsuredClick(); });
  btnPeriodicPat = core::AddAction(*bar, "btnPeriodicPat", {.en = "Periodic", .ar = "دوري"},
                                   [this] { NewNormalPeriodicClick(); });
  btnInsurPeriodicInvoice =
      core::AddAction(*bar, "btnInsurPeriodicInvoice", {.en = "Periodic Com", .ar = "دوري شركة"},
                      [this] { NewInsuredPeriodicClick(); });
  // A user without these rights finds that the buttons do nothing, as they always did.
  btnPeriodicFollowUp = core::AddAction(
      *bar, "btnPeriodicFollowUp", {.en = "Periodic Followup", .ar = "متابعة الدوري"},
      {core::rights::FollowUp_PeriodicProcs, "Open", core::Refusal::Silent}, [] { OpenPeriodicFollowUp(); });
  core::AddAction(*bar, "btnfollowup", {.en = "Followup", .ar = "المراجعات"},
                  {core::rights::Followup_Today, "Open", core::Refusal::Silent}, [] { ShowFollowupToday(); });
  core::AddAction(*bar, "btnRes", {.en = "Reservations", .ar = "الحجوزات"}, [] { ShowReservationsDay(); });
  core::AddAction(*bar, "btnEdit", {.en = "Edit", .ar = "تعديل"}, [this] { EditClick(); });
  core::AddAction(*bar, "btnDel", {.en = "Delete", .ar = "حذف"}, [this] { DeleteClick(); });

  btnWaiting =
      core::AddAction(*bar, "btnWaiting", {.en = "Waiting", .ar = "الانتظار"}, [this] { FillStateMenu(); });
  StateMenu = add<web::PopupMenu>("StateMenu");
  btnWaiting->setDropDownMenu(StateMenu);
  StateMenu->OnItemClick.connect(
      [this](web::PopupMenu*, const std::string& item) { SetWaitingState(std::stoi(item)); });

  AddFindAction(*bar);
  AddDayMoves(*bar);
  AddRefreshAction(*bar);
  AddPrintAction(*bar);
  AddCloseAction(*bar);

  AddDayLabels();
  lblTotal = pnlLabels->add<web::Label>("lblTotal");
}

void TfrxontDesk::BuildGrid() {
  AddDayGrid();
  // The widths add up to what a 1366-wide page leaves the list, with room in the first column for the
  // cancelled mark: a long name or state ends in an ellipsis instead of pushing the last columns out of
  // sight.
  G->setFitColumns(true);
  G->addColumn("Bill_time", {.en = "Time", .ar = "الوقت"}, 145);
  G->addNameColumn("BillTypeE", "BillTypeA", {.en = "Type", .ar = "النوع"}, 105);
  G->addColumn("Bill_id", {.en = "Serial", .ar = "المسلسل"}, 90);
  G->addNameColumn("Cust_name_e", "Cust_name", {.en = "Patient name", .ar = "اسم المريض"}, 155);
  G->addColumn("File_id", {.en = "File no.", .ar = "رقم الملف"}, 95);
  G->addNameColumn("FileTypeE", "FileTypeA", {.en = "File type", .ar = "نوع الملف"}, 105);
  G->addNameColumn("DoctorNameE", "DoctorNameA", {.en = "Doctor name", .ar = "اسم الطبيب"}, 125);
  G->addNameColumn("StatusE", "StatusA", {.en = "State", .ar = "الحالة"}, 140);
  G->addColumn("NetCost", {.en = "Cost", .ar = "التكلفة"}, 70);
  G->addColumn("Credit", {.en = "Credit", .ar = "المدفوع"}, 80);
  G->addColumn("Debit", {.en = "Debit", .ar = "المتبقى"}, 80);
  G->addColumn("IsPeriodic", {.en = "Is Periodic", .ar = "دوري"}, 100);
  // A cancelled bill stays in the day's list, but plainly as cancelled and owing nothing.
  G->setCancelledRows("Deleted", {.en = "Cancelled", .ar = "ملغاة"}, {"Debit"});
  // The receptionist's main screen stays a small window beside the invoices it opens: room for four
  // bills, the rest scroll, and the window can be made taller.
  G->setVisibleRows(4);
}

void TfrxontDesk::FxBeforeOpen() {
  const auto& setup = core::UniMainModule()->SetupData;
  for (web::Button* b : {btnPeriodicPat, btnInsurPeriodicInvoice, btnPeriodicFollowUp})
    b->setVisible(setup.ShowingPeriodics);
  lblTotal->setVisible(setup.ShowTotalonFrontDesk);
  // Filled now as well as at each click: the browser may drop the menu down before the click's answer.
  FillStateMenu();
  ShowDay(core::TodayInt());
}

core::TSqlQuery TfrxontDesk::DayQuery() const {
  return {FrontDeskDaySql(), {db::Variant(ShownDate)}};
}

void TfrxontDesk::DayShown() {
  lblTotal->setCaption(web::Text::Same(" " + Fx.GetItem(kBillsTotal) + " " +
                                       FrontDeskTotalText(FrontDeskDayTotal(ShownDate))));
}

void TfrxontDesk::NewNormalClick() {
  if (core::CheckPermission(core::rights::Edit_Normal_Invoice, "Open")) OpenNormalInvoice(0, 0, 0);
}
void TfrxontDesk::NewInsuredClick() {
  if (core::CheckPermission(core::rights::Edit_Invoice, "Open")) OpenInsuredInvoice(0, 0, 0, "", 0);
}
void TfrxontDesk::NewNormalPeriodicClick() {
  if (core::CheckPermission(core::rights::Edit_Normal_PeriodicProcs, "Open"))
    OpenNormalPeriodicInvoice(0, 0, 0);
}
void TfrxontDesk::NewInsuredPeriodicClick() {
  if (core::CheckPermission(core::rights::Edit_InsurPeriodic_Invoice, "Open"))
    OpenInsuredPeriodicInvoice(0, 0, 0, "", 0);
}

void TfrxontDesk::EditClick() {
  if (!HasRow()) return;
  const TBillRow r = CurrentBill(db, owner().isArabic());
  EditBillOfKind(
      {r.Bill_type, r.IsPeriodic, r.Bill_id, r.Doctor_id, r.Contract_id, r.Contract_class_id, r.Cust_id});
}

void TfrxontDesk::DeleteClick() {
  if (!HasRow()) return;
  const TBillRow r = CurrentBill(db, owner().isArabic());
  switch (BillCancelRefusal(db.FieldByName("Amount").AsVariant().AsCurrency(),
                            db.FieldByName("Claim_id").AsInteger(),
                            db.FieldByName("Deleted").AsVariant().AsInt() != 0)) {
    case TBillCancel::Paid:
      core::ShowMsgAndAbort(Fx.GetItem(kBillsPaid), this);
    case TBillCancel::InClaim:
      core::ShowMsgAndAbort(Fx.GetItem(kBillInClaim), this);
    case TBillCancel::AlreadyCancelled:
      core::ShowMsgAndAbort(Fx.GetItem(kBillAlreadyDeleted), this);
    default:
      break;
  }
  // The bill kinds' delete rights are keys of their own ("117" cash, "122" insured), registered with the
  // screens so they can be granted and refused like any other right; a refusal says so.
  if (r.Bill_type == core::kCashBill)
    core::RequireRight({core::rights::Delete_Cash_Invoices, "Delete", core::Refusal::NotPermitted});
  if (r.Bill_type == core::kInsuredBill)
    core::RequireRight({core::rights::Delete_Insured_Invoices, "Delete", core::Refusal::NotPermitted});
  const std::string question =
      Fx.GetItem(kBillAskDelete) + " " + r.TypeName + " " + std::to_string(r.Bill_id);
  lib::SelectYes(question, false, [this, r](bool yes) {
    if (!yes) return;
    // The bill is read again when cancelled: it may have been paid or claimed while the question was open.
    switch (CancelBill(r.Bill_type, r.Bill_id)) {
      case TBillCancel::Done:
      case TBillCancel::Missing:
        break;
      case TBillCancel::Paid:
        core::ShowMsg(this, Fx.GetItem(kBillsPaid));
        break;
      case TBillCancel::InClaim:
        core::ShowMsg(this, Fx.GetItem(kBillInClaim));
        break;
      case TBillCancel::AlreadyCancelled:
        core::ShowMsg(this, Fx.GetItem(kBillAlreadyDeleted));
        break;
      case TBillCancel::Failed:
        core::ShowFailure(this, core::UniMainModule()->Conn.LastError(), "Cancel bill");
        break;
    }
    RefreshKeepingRow();
  });
}

void TfrxontDesk::FillStateMenu() {
  FillWaitStateMenu(*StateMenu, kFrontDeskMenuStates);
}

void TfrxontDesk::SetWaitingState(int State) {
  if (!HasRow()) return;
  const TBillRow r = CurrentBill(db, owner().isArabic());
  SendToWaitingState(*this, State, {r.Bill_id, r.Bill_type, r.Doctor_id, r.Clinic_id, r.Cust_id}, ShownDate,
                     [this] { RefreshKeepingRow(); });
}

void TfrxontDesk::PrintDay(const core::TSqlQuery& Day) {
  PrintFrontDeskDayList(Day.SQL, Day.Params);
}

void ShowFrontDesk() {
  core::ShowDayList<TfrxontDesk>(core::rights::Front_Desk, &TfrxontDesk::FxBeforeOpen);
}

}  // namespace care
