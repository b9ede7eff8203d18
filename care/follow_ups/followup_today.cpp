/*
 * Shows the open follow-up visits in a read-only grid and lets the user mark the current one done.
 * The openers set DoctorFilter and then call FxOpen, which checks the right, loads the list and
 * stops if there is nothing to show. LoadList is the one place that queries; opening, Refresh and
 * a successful mark all go through it, so the grid reflects the database after each.
 */
#include "care/follow_ups/followup_today.h"

#include "core/data_access.h"
#include "core/dataset_grid_source.h"
#include "core/date_texts.h"
#include "core/form_setup.h"
#include "core/kit/screen_opener.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/message_boxes.h"
#include "library/tx11_ado_connection.h"
#include "platform/web/button.h"
#include "platform/web/db_grid.h"
#include "platform/web/modal_result.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"

namespace care {

namespace {
// The items of the screen's message holder, by what they say.
enum FollowupTodayItem { kAskEndFollowUp = 100, kNoFollowUpsToday = 101 };
}  // namespace

// Wires the dataset to the connection and the grid to the dataset, but runs no query: the filter
// is not known until the opener has set it.
TFollowupToday::TFollowupToday(web::Session& session) : core::TDataForm(session, "FollowupToday") {
  setCaption({.en = "Followup Today", .ar = "المراجعات اليوم"});
  Fx.Add(kAskEndFollowUp, "محاولة إنهاء جلسة المتابعة.", "Attempting to end the follow-up session.");
  Fx.Add(kNoFollowUpsToday, "لا توجد جلسات متابعة لليوم.", "No follow-up sessions for today.");
  RegisterMsgHolder(Fx);
  db.Name = "db";
  db.SetConnection(&core::UniMainModule()->Conn);
  RegisterDataSet(db);

  web::Panel* bar = core::AddToolbar(*this, "pnlTools", web::Align::Top, core::ButtonKind::Push);
  btnRefresh = core::AddAction(*bar, "btnRefresh", {.en = "Refresh", .ar = "تحديث"}, [this] { LoadList(); });
  btnEndFollowUp = core::AddAction(*bar, "btnEndFollowUp", {.en = "Follow-up done", .ar = "تمت المتابعة"},
                                   [this] { EndFollowUpClick(); });
  btnClose =
      core::AddAction(*bar, "btnClose", {.en = "Close", .ar = "خروج"}, [this] { Close(web::mrCancel); });

  rows_ = std::make_unique<core::DataSetGridSource>(db);
  G = add<web::DbGrid>("G", rows_.get());
  G->setAlign(web::Align::Client);
  G->setReadOnly(true);
  G->addColumn("Bill_id", {.en = "Bill Id", .ar = "رقم الفاتورة"}, 80);
  G->addColumn("Bill_datestr", {.en = "Conslt.date", .ar = "تاريخ الكشف"}, 100);
  G->addNameColumn("BillTypeNamee", "BillTypeNamea", {.en = "Bill Type", .ar = "نوع الفاتورة"}, 130);
  G->addNameColumn("Cust_name_e", "Cust_name", {.en = "Patient's Name", .ar = "اسم المريض"}, 240);
  G->addColumn("File_id", {.en = "File No.", .ar = "رقم الملف"}, 80);
  G->addNameColumn("FileTypeE", "FileTypeA", {.en = "File Type", .ar = "نوع الملف"}, 130);
  G->addNameColumn("DoctorE", "DoctorA", {.en = "Attendant physician", .ar = "الطبيب المعالج"}, 200);
  core::SetupForm(*this);
}

TFollowupToday::~TFollowupToday() {
  // The grid holds a raw pointer to rows_, and rows_ and db are destroyed before the base form, so
  // the grid is detached first.
  G->setSource(nullptr);
}

void TFollowupToday::LoadList() {
  int doctor = 0;
  // DoctorFilter only switches the filter on; the id itself comes from the logged-in user. With
  // DoctorFilter 7 and a user whose Doctor_id is 12, doctor 12's invoices are listed.
  if (DoctorFilter != 0) {
    // A doctor's list for a user who is no doctor is empty, never everybody's.
    doctor = core::UniMainModule()->UserInfo.Doctor_id > 0 ? core::UniMainModule()->UserInfo.Doctor_id : -1;
  }
  const TFollowupQuery q = FollowupQuery(core::TodayInt(), doctor, owner().isArabic());
  core::OpenDataSet(db, q.Sql, true, q.Params);
}

void TFollowupToday::FxOpen() {
  core::RequireRight({core::rights::Followup_Today, "Open"}, this);
  LoadList();
  // An inactive dataset counts as nothing to show, like an empty one. Only opening gives this
  // message: a later reload that finds no rows just leaves the grid empty.
  if (!db.Active() || db.IsEmpty()) core::ShowInfoAndAbort(Fx.GetItem(kNoFollowUpsToday), this);
}

void TFollowupToday::EndFollowUpClick() {
  if (!db.Active() || db.RecNo() == 0) return;
  // The line the question is about is the line the answer ends, whatever is current by then.
  const int type = static_cast<int>(db.FieldByName("Bill_type").AsInteger());
  const int bill = static_cast<int>(db.FieldByName("Bill_id").AsInteger());
  const int row = static_cast<int>(db.FieldByName("Row_id").AsInteger());
  // The answer arrives later through the callback, so the three keys are captured by value and not
  // read from the dataset again.
  lib::SelectYes(Fx.GetItem(kAskEndFollowUp), false, [this, type, bill, row](bool yes) {
    if (!yes) return;
    // On failure the list is not reloaded and the line stays as it was.
    if (!EndFollowup(type, bill, row, core::TodayInt())) {
      core::ShowFailure(this, core::UniMainModule()->Conn.LastError(), name());
      return;
    }
    LoadList();
  });
}

namespace {

void OpenFollowups(int DoctorFilter) {
  // DoctorFilter must be set before FxOpen, because the load inside it reads the filter.
  core::OpenScreen<TFollowupToday>({}, {.Prepare = [DoctorFilter](TFollowupToday& form) {
                                     form.DoctorFilter = DoctorFilter;
                                     form.FxOpen();
                                   }});
}

}  // namespace

void ShowFollowupToday() {
  OpenFollowups(0);
}

// A user who is no doctor gets a doctor's empty list, never everybody's.
void ShowDoctorFollowupToday(int Doctor_id) {
  OpenFollowups(Doctor_id > 0 ? Doctor_id : -1);
}

}  // namespace care
