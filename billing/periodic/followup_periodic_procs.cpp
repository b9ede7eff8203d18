/*
 * Lists the unfinished lines of periodic bills in one grid and the sessions of the selected line
 * in another below it. The filter boxes and picked values go into a FollowUpFilter, the query
 * fills lines_, ShowLines turns that into grid rows, and LoadSessions then fills the session grid
 * and sets the buttons. Row i of the line grid is lines_[i], so both are replaced together; the
 * session grid can leave out done sessions, so it is read by session number instead. Completing or
 * cancelling writes through the main connection and then reloads, so the screen shows what was
 * stored.
 */
#include "billing/periodic/followup_periodic_procs.h"

#include "accounts/patient_vouchers/patient_voucher_screens.h"
#include "billing/periodic/periodic_texts.h"
#include "care/front_desk/front_desk_services.h"
#include "care/pickers/patient_pickers.h"
#include "core/calendar_form.h"
#include "core/data_access.h"
#include "core/date_texts.h"
#include "core/form_setup.h"
#include "core/kit/dialog_launcher.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "platform/web/button.h"
#include "platform/web/check_box.h"
#include "platform/web/db_grid.h"
#include "platform/web/edit.h"
#include "platform/web/label.h"
#include "platform/web/memory_grid_source.h"
#include "platform/web/modal_result.h"
#include "platform/web/panel.h"
#include "platform/web/record_name.h"
#include "platform/web/session.h"

namespace billing {
namespace {

db::Connection& Database() {
  return core::UniMainModule()->Conn.Database();
}

// The label gets the box's name with "lbl" in front. The digits filter suits the bill number; the
// patient box is built separately because it must take letters.
web::Edit* FilterEdit(web::Control& bar, const char* name, web::Text label, int width) {
  bar.add<web::Label>(std::string("lbl") + name, label);
  auto* e = bar.add<web::Edit>(name);
  e->setKeyFilter(web::KeyFilter::Digits);
  e->setWidth(width);
  return e;
}

}  // namespace

// Only builds the controls and connects them. No lines are read until FxBeforeOpen runs.
TFollowUpPeriodicProcs::TFollowUpPeriodicProcs(web::Session& session)
    : core::TDataForm(session, "FollowUpPeriodicProcs") {
  setCaption({.en = "Follow Up Periodic Procs", .ar = "مراجعات الجلسات"});
  const bool arabic = session.isArabic();

  web::Panel* bar = core::AddToolbar(*this);
  btnFind = core::AddAction(
      *bar, {.Name = "btnFind", .Caption = {.en = "Find", .ar = "بحث"}, .Plain = true, .OnClick = [this] {
               Reload();
             }});
  btnEmpty = core::AddAction(
      *bar, {.Name = "btnEmpty", .Caption = {.en = "Clear", .ar = "مسح"}, .Plain = true, .OnClick = [this] {
               ClearClick();
             }});
  btnExit = core::AddAction(
      *bar, {.Name = "btnExit", .Caption = {.en = "Close", .ar = "خروج"}, .Plain = true, .OnClick = [this] {
               Close(web::mrCancel);
             }});

  web::Panel* filters = core::AddToolbar(*this, "pnlFilters");
  BillID = FilterEdit(*filters, "BillID", {.en = "Bill number", .ar = "رقم الفاتورة"}, 90);
  FollowUpDate_ = FilterEdit(*filters, "FollowUpDate_", {.en = "Bill date", .ar = "تاريخ الفاتورة"}, 100);
  // The text is set by the date picker or cleared by FxBeforeOpen, so it agrees with PickedDate,
  // which is what the query uses.
  FollowUpDate_->setReadOnly(true);
  FollowUpDate = core::AddAction(
      *filters,
      {.Name = "FollowUpDate", .Caption = web::Text::Same("...."), .Plain = true, .OnClick = [this] {
         // Picking a day does not search yet; the list changes at the next Reload, for example
         // from "Find".
         core::PickStoredDate([this](int day) {
           PickedDate = day;
           FollowUpDate_->setText(core::IntDateToStr(day));
         });
       }});
  filters->add<web::Label>("lblCust_name_", web::Text{.en = "Patient name", .ar = "اسم المريض"});
  Cust_name_ = filters->add<web::Edit>("Cust_name_");
  Cust_name_->setWidth(200);
  Cust_name = core::AddAction(
      *filters, {.Name = "Cust_name", .Caption = web::Text::Same("...."), .Plain = true, .OnClick = [this] {
                   care::SelectPatient([this](care::TCustSelecTUniForm& d, int result) {
                     // Leaving the picker without a patient keeps the earlier pick and the text in
                     // the box.
                     if (result != web::mrOk || d.Cust_id <= 0) return;
                     // Reload filters on this number and on the text of the box together, so both
                     // are set here and both are reset in FxBeforeOpen.
                     PickedCust = d.Cust_id;
                     // The box is searched as typed (against both names), so it takes the name without a
                     // mark.
                     const web::Text names =
                         core::DLookupNames("Customers", "Cust_name_e", "Cust_name", "Cust_id = ?",
                                            db::Row{db::Currency::FromUnits(PickedCust)});
                     Cust_name_->setText(web::PickUnmarkedName(names.en, names.ar, owner().isArabic()));
                   });
                 }});

  // The sessions of the current course, below the courses.
  auto* sessions = add<web::Panel>("pnlSessions", web::Align::Bottom);
  sessions->setHeight(260);
  web::Panel* tools = core::AddToolbar(*sessions, "pnlSessionTools");
  tools->add<web::Label>("lblSessions", web::Text{.en = "Proc history", .ar = "سجل الجلسات"});
  ServiceName = tools->add<web::Label>("ServiceName");
  ServiceName->setStyle(web::Label::Style::Strong);
  cbShowCompleted = tools->add<web::CheckBox>(
      "cbShowCompleted", web::Text{.en = "Show Completed procedure", .ar = "اظهار الجلسات المكتملة"});
  // The whole Reload runs, so the courses are read again as well; the tick itself is applied in
  // LoadSessions.
  cbShowCompleted->OnChange.connect([this](web::CheckBox*) { Reload(); });
  btnCompleteProc = core::AddAction(*tools, {.Name = "btnCompleteProc",
                                             .Caption = {.en = "Completed", .ar = "إنهاء الجلسة"},
                                             .Plain = true,
                                             .OnClick = [this] { CompleteClick(); }});
  btnCancelRemainProcs = core::AddAction(*tools, {.Name = "btnCancelRemainProcs",
                                                  .Caption = {.en = "Cancel", .ar = "إلغاء المتبقى"},
                                                  .Plain = true,
                                                  .OnClick = [this] { CancelRemainClick(); }});
  btnOpenBill = core::AddAction(*tools, {.Name = "btnOpenBill",
                                         .Caption = {.en = "Open Bill", .ar = "فتح الفاتورة"},
                                         .Plain = true,
                                         .OnClick = [this] { OpenBillClick(); }});
  btnCollect = core::AddAction(*tools, {.Name = "btnCollect",
                                        .Caption = {.en = "Collect", .ar = "تحصيل"},
                                        .Plain = true,
                                        .OnClick = [this] { CollectClick(); }});
  // The names stand in the order in which LoadSessions fills a row. Row_id must stay first,
  // because CurrentSession reads cell 0.
  sessionRows_ = std::make_unique<web::MemoryGridSource>(
      std::vector<std::string>{"Row_id", "Bill_datestr", "Showed_date", "StatusName"});
  G2 = sessions->add<web::DbGrid>("G2", sessionRows_.get());
  G2->setAlign(web::Align::Client);
  G2->setReadOnly(true);
  G2->addColumn("Row_id", {.en = "#", .ar = "#"}, 50);
  G2->addColumn("Bill_datestr", {.en = "Estimated Date", .ar = "التاريخ المقدر"}, 130);
  G2->addColumn("Showed_date", {.en = "Actual Date", .ar = "التاريخ الفعلي"}, 130);
  G2->addColumn("StatusName", {.en = "Status", .ar = "الحالة"}, 110);

  // ShowLines fills its rows by position in this same order, so a new field needs the same place
  // in both.
  lineRows_ = std::make_unique<web::MemoryGridSource>(
      std::vector<std::string>{"Bill_id", "BillDate", "Doctor", "File_id", "Patient", "Proc", "Unit_price",
                               "StatusName", "Qty", "Completed_Num", "Amount", "Due"});
  G = add<web::DbGrid>("G", lineRows_.get());
  G->setAlign(web::Align::Client);
  G->setReadOnly(true);
  G->addColumn("Bill_id", {.en = "Bill ID", .ar = "رقم الفاتورة"}, 70);
  G->addColumn("BillDate", {.en = "Bill Date", .ar = "تاريخ الفاتورة"}, 95);
  G->addColumn("Doctor", {.en = "Doctor", .ar = "الطبيب"}, 150);
  G->addColumn("File_id", {.en = "File ID", .ar = "رقم الملف"}, 70);
  G->addColumn("Patient", {.en = "Patient", .ar = "المريض"}, 180);
  G->addColumn("Proc", {.en = "Proc", .ar = "الخدمة"}, 170);
  G->addColumn("Unit_price", {.en = "Unit price", .ar = "سعر الوحدة"}, 85);
  G->addColumn("StatusName", {.en = "Status", .ar = "الحالة"}, 70);
  G->addColumn("Qty", {.en = "Qty", .ar = "الكمية"}, 50);
  G->addColumn("Completed_Num", {.en = "Completed", .ar = "المنفذ"}, 70);
  G->addColumn("Amount", {.en = "Amount", .ar = "المدفوع"}, 85);
  G->addColumn("Due", {.en = "Due", .ar = "المستحق"}, 85);
  // Moving to another course replaces its sessions and sets the buttons for it.
  G->OnSelect.connect([this](web::DbGrid*) { LoadSessions(); });
  (void)arabic;
  core::SetupForm(*this);
}

// The row sources are members of this class and are destroyed before the base form, so the grids
// must let go of them first.
TFollowUpPeriodicProcs::~TFollowUpPeriodicProcs() {
  G->setSource(nullptr);
  G2->setSource(nullptr);
}

// Gives nullptr when no row is current. The pointer leads into lines_ and is no longer valid once
// Reload has replaced that vector, so copy what is needed beyond a reload.
const OpenPeriodicLine* TFollowUpPeriodicProcs::CurrentLine() const {
  const int row = lineRows_->currentRow();
  return row >= 0 && row < static_cast<int>(lines_.size()) ? &lines_[static_cast<size_t>(row)] : nullptr;
}

// Gives the session's Row_id, or 0 when no row is current. The row number cannot index sessions_:
// if session 1 is done and hidden, row 0 shows session 2 while sessions_[0] is session 1.
int TFollowUpPeriodicProcs::CurrentSession() const {
  const int row = sessionRows_->currentRow();
  if (row < 0 || row >= sessionRows_->rowCount()) return 0;
  return std::atoi(sessionRows_->row(row)[0].c_str());
}

// DoctorFilter and the "Show Completed procedure" box are left as they are, so clearing the
// filters never widens a doctor's list to other doctors.
void TFollowUpPeriodicProcs::FxBeforeOpen() {
  PickedDate = 0;
  PickedCust = 0;
  for (web::Edit* e : {BillID, Cust_name_, FollowUpDate_}) e->setText("");
  Reload();
}

void TFollowUpPeriodicProcs::ClearClick() {
  FxBeforeOpen();
}

void TFollowUpPeriodicProcs::Reload() {
  const OpenPeriodicLine* was = CurrentLine();
  // The key is copied because the assignment to lines_ below makes the pointer invalid. Three
  // zeros stand for no current line.
  const LineKey keep = was ? was->Key : LineKey{0, 0, 0};
  FollowUpFilter f;
  // DoctorFilter only says whether to restrict the list. The doctor comes from the logged-in user:
  // with DoctorFilter 7 and a user whose Doctor_id is 3, the bills of doctor 3 are listed.
  if (DoctorFilter != 0) {
    // A doctor's list for a user who is no doctor is empty, never everybody's.
    const int doctor = core::UniMainModule()->UserInfo.Doctor_id;
    f.Doctor_id = doctor > 0 ? doctor : -1;
  }
  f.Bill_date = PickedDate;
  f.Bill_id = static_cast<int32_t>(BillID->AsInteger());
  f.Cust_id = PickedCust;
  f.NameStart = Cust_name_->Text();
  lines_ = LoadOpenPeriodicLines(Database(), f);
  ShowLines();
  // ShowLines has made row 0 current; this moves back to the earlier line if it is still listed.
  // All three parts of the key are compared, since the bill type belongs to the bill's identity as
  // much as its number.
  for (size_t i = 0; i < lines_.size(); ++i)
    if (lines_[i].Key.Bill_type == keep.Bill_type && lines_[i].Key.Bill_id == keep.Bill_id &&
        lines_[i].Key.Row_id == keep.Row_id)
      lineRows_->setCurrentRow(static_cast<int>(i));
  // Called directly so that an empty list is covered too: the sessions are then emptied and the
  // course buttons disabled.
  LoadSessions();
}

void TFollowUpPeriodicProcs::ShowLines() {
  const bool arabic = owner().isArabic();
  std::vector<web::MemoryGridSource::Row> rows;
  rows.reserve(lines_.size());
  // One row for each line, in the order of lines_, which CurrentLine relies on. The status text is
  // the same for all, because the query leaves out finished lines.
  for (const OpenPeriodicLine& l : lines_)
    rows.push_back({std::to_string(l.Key.Bill_id), core::IntDateToDashText(l.Bill_date),
                    web::PickName(l.DoctorNameE, l.DoctorNameA, arabic), l.File_id,
                    web::PickName(l.CustNameE, l.CustNameA, arabic),
                    web::PickName(l.ProcNameE, l.ProcNameA, arabic), l.Unit_price.ToFixed(2),
                    std::string(arabic ? texts::kSessionActive.Arabic : texts::kSessionActive.English),
                    std::to_string(l.Qty), std::to_string(l.Completed_Num), l.Amount.ToFixed(2),
                    l.Due.ToFixed(2)});
  lineRows_->setRows(std::move(rows));
  if (!lines_.empty()) lineRows_->setCurrentRow(0);
}

void TFollowUpPeriodicProcs::LoadSessions() {
  const OpenPeriodicLine* line = CurrentLine();
  // Read before the rows are replaced. After a change of course the same session number is
  // selected again if the new course shows it.
  const int keep = CurrentSession();
  const bool arabic = owner().isArabic();
  sessions_ = line ? LoadLineSessions(Database(), line->Key) : std::vector<Session>{};
  std::vector<web::MemoryGridSource::Row> rows;
  const int today = core::TodayInt();
  int current = -1;
  for (const Session& s : sessions_) {
    if (s.Status == kSessionDone && !cbShowCompleted->Checked()) continue;
    // The index is taken before the row is added and counts shown rows only. With session 1 done
    // and hidden and session 3 to keep, rows holds just session 2 at this point, so current
    // becomes 1.
    if (s.Row_id == keep) current = static_cast<int>(rows.size());
    rows.push_back({std::to_string(s.Row_id), s.Bill_date > 0 ? core::IntDateToDashText(s.Bill_date) : "",
                    s.Status == kSessionDone ? core::IntDateToDashText(s.Date_Act) : "",
                    SessionStatusText(s.Status, s.Bill_date, today, arabic)});
  }
  // Noted now because rows is moved from in the next step.
  const bool any = !rows.empty();
  sessionRows_->setRows(std::move(rows));
  // A kept session that is no longer shown, such as one just completed while done ones are hidden,
  // gives way to the first row.
  if (any) sessionRows_->setCurrentRow(current >= 0 ? current : 0);
  ServiceName->setCaption(line ? web::Text{.en = line->ProcNameE, .ar = line->ProcNameA} : web::Text());
  UpdateButtons();
}

// Depends on the current line alone, not on the session. A cash bill that is not deleted and has
// nothing due allows completing, cancelling the rest and opening, but not collecting.
void TFollowUpPeriodicProcs::UpdateButtons() {
  const OpenPeriodicLine* line = CurrentLine();
  btnCompleteProc->setEnabled(line && line->MayComplete());
  btnCancelRemainProcs->setEnabled(line && line->MayCancelRest());
  btnOpenBill->setEnabled(line && line->Key.Bill_type == kCashBill);
  btnCollect->setEnabled(line && line->MayCollect());
}

// Needs both a line and a session. The key is used before Reload, which invalidates the line
// pointer.
void TFollowUpPeriodicProcs::CompleteClick() {
  const OpenPeriodicLine* line = CurrentLine();
  const int session = CurrentSession();
  if (!line || session < 1) return;
  const InvoiceResult r = CompleteSession(core::UniMainModule()->Conn, line->Key, session, false);
  // A failure without an English text shows no message; the reload follows in either case.
  if (!r && !r.English.empty()) core::ShowMsg(this, r.Text(owner().isArabic()));
  Reload();
}

void TFollowUpPeriodicProcs::CancelRemainClick() {
  const OpenPeriodicLine* line = CurrentLine();
  // MayCancelRest limits this to cash bills that are not deleted, the same test that enables the
  // button.
  if (!line || !line->MayCancelRest()) return;
  const InvoiceResult r = CancelRemainingSessions(core::UniMainModule()->Conn, line->Key);
  if (!r && !r.English.empty()) core::ShowMsg(this, r.Text(owner().isArabic()));
  Reload();
}

// Nothing is reloaded here: TEditNormalPeriodicProcs calls Reload on this screen when it closes,
// if this screen is showing.
void TFollowUpPeriodicProcs::OpenBillClick() {
  const OpenPeriodicLine* line = CurrentLine();
  if (!line || line->Key.Bill_type != kCashBill) return;
  care::OpenNormalPeriodicInvoice(line->Key.Bill_id, line->Doctor_id, line->Cust_id);
}

void TFollowUpPeriodicProcs::CollectClick() {
  const OpenPeriodicLine* line = CurrentLine();
  if (!line || !line->MayCollect()) return;
  // The voucher screen has to be opened first, because it is looked up among the session's forms
  // right after.
  accounts::ShowVoucherCollect(line->Key.Bill_type, line->Key.Bill_id, 0);
  // What the voucher paid shows when the user comes back to this screen.
  core::RefreshWhenClosed(owner().find<accounts::TVoucherCollect>(), *this,
                          [](web::Form& back) { static_cast<TFollowUpPeriodicProcs&>(back).Reload(); });
}

namespace {

// Shared by both entry points. The right is checked before the form is fetched, so a user without
// it gets only the message.
void OpenFollowUp(int DoctorFilter) {
  if (!core::CheckPermission(core::rights::FollowUp_PeriodicProcs, "Open")) {
    core::ShowMsg(nullptr, core::NoPermissionText());
    return;
  }
  web::Session& session = web::CurrentSession();
  auto& form = session.get<TFollowUpPeriodicProcs>();
  // Set before FxBeforeOpen, whose Reload reads it, and set on each opening so that no earlier
  // value stays in force.
  form.DoctorFilter = DoctorFilter;
  form.FxBeforeOpen();
  form.Show();
}

}  // namespace

void ShowFollowUpPeriodicProcs() {
  OpenFollowUp(0);
}

// 0 would mean every doctor, so a missing doctor number is turned into -1, which keeps the list
// restricted to the logged-in doctor.
void ShowDoctorFollowUpPeriodicProcs(int Doctor_id) {
  OpenFollowUp(Doctor_id > 0 ? Doctor_id : -1);
}

}  // namespace billing
