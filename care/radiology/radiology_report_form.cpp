/*
 * Edits one radiology examination, with the table, column names, texts and order of refusals taken
 * from a RadiologyScreen, so the ultrasound and X-ray forms share this code. The constructor gives
 * the base class a record description, fills the messages and wires db before it builds the bound
 * boxes. Prepare then loads the doctors' names, opens or inserts the examination through the base
 * and shows it. A save passes through db.BeforePost, where CheckBeforePost refuses a missing
 * doctor before a number is taken.
 */
#include "care/radiology/radiology_report_form.h"

#include <exception>
#include <utility>

#include "care/screen_message.h"
#include "core/data_access.h"
#include "core/date_texts.h"
#include "core/field_controls.h"
#include "core/field_values.h"
#include "core/form_setup.h"
#include "core/messages.h"
#include "core/navigator_buttons.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/text_routines.h"
#include "library/tx11_ado_connection.h"
#include "masterdata/doctors/doctor_records.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/lookup_combo.h"
#include "platform/web/memo.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"
#include "platform/web/silent_abort.h"
#include "platform/web/speed_button.h"

namespace care {
namespace {

// The base has its own refusals; these are the screen's.
constexpr ScreenMessage kRadiologyReportMessages[] = {
    {5, "ليس لديك صلاحية التعديل.", "You don't have permition to edit."},
    {14, "Cust_name", "Cust_name"},
    {16, "اسم الطبيب المحول غير صحيح.", "Reference Doctor name not correct."},
    {17, "اسم أخصائي الأشعة غير صحيح.", "Invalid Radiologist name."},
};

// Takes the screen as a parameter because it runs while the base is being built, when the member
// screen_ does not exist yet.
core::TClinicalRecordKind KindOf(const RadiologyScreen& screen) {
  return {
      .ScreenKey = screen.screenKey,
      .FormName = screen.formName,
      .Caption = screen.caption,
      .Table = screen.table,
      .KeyField = "Trans_Id",
      .DataSetName = screen.dataSetName,
      .DateField = "Trans_date",
      .TimeField = screen.timeColumn,
      .CancelQuestion = {.en = "This report will be cancelled and can not be changed afterwards. Continue ?",
                         .ar = "سيتم إلغاء هذا التقرير ولا يمكن تعديله بعد ذلك. هل تريد المتابعة ؟"}};
}

}  // namespace

// Bases are initialised before members, so KindOf reads Screen before std::move empties it into
// screen_. The constructor body has to use screen_, not Screen.
TRadiologyReportForm::TRadiologyReportForm(web::Session& session, RadiologyScreen Screen)
    : core::TClinicalRecordForm(session, KindOf(Screen)), screen_(std::move(Screen)) {
  AddRecord(db);
  AddLookup(dbDoctors, "dbDoctors");
  // Fx takes the Arabic text before the English one. The ids are the numbers that Item and
  // RequireRecordBox ask for later.
  for (const auto& f : kRadiologyReportMessages) Fx.Add(f.id, f.arabic, f.english);
  WireEvents();
  BuildControls();
  core::SetupForm(*this);
  core::UpdateNavButtons(*this);
  // Without a logged-in user the screen closes as it opens.
  const core::TUniMainModule* module = core::UniMainModule();
  // The constructor just raises the flag; Prepare sees it and closes the form before a query runs.
  if (!module || module->UserInfo.User_id == 0) closing_ = true;
}

TRadiologyReportForm::~TRadiologyReportForm() {
  // The combos read from doctors_, a member that is destroyed before the base part of the form, so
  // they let go of it here while it still exists.
  for (web::LookupCombo* combo : {Ref_ld_doctor, Path_ID})
    if (combo) combo->setListSource(nullptr, "", "");
}

void TRadiologyReportForm::BuildControls() {
  AddRecordToolbar({.Save = screen_.saveButton,
                    .Cancel = screen_.cancelButton,
                    .Delete = screen_.deleteButton,
                    .Exit = "btnClose",
                    .ExitCaption = {.en = "Close", .ar = "إغلاق"}});
  web::FieldGrid* g = AddRecordHeader(4, {.Number = "xTrans_Id"});
  Ref_ld_doctor =
      g->addField<web::LookupCombo>({.en = "Referring doctor :", .ar = "الطبيب المحول :"}, "Ref_ld_doctor");
  Path_ID = g->addField<web::LookupCombo>({.en = "Radiologist :", .ar = "أخصائي الأشعة :"}, "Path_ID");
  AddCancelledStatus(*g, /*Wide=*/true);
  Ref_ld_doctor->setListSource(&doctors_, "Doctor_id", "Name_E", "Name_A");
  Path_ID->setListSource(&doctors_, "Doctor_id", "Name_E", "Name_A");

  fields_ = std::make_unique<core::FieldControls>(db);
  // Binding by column name lets one set of boxes serve both tables. The referring doctor's column
  // differs between them and therefore comes from screen_.
  fields_->Bind(*xTrans_ID, "Trans_Id");
  fields_->Bind(*Ref_ld_doctor, screen_.refDoctorColumn);
  fields_->Bind(*Path_ID, "Rad_Doctor_Id");
  // 16 and 17 are the messages CheckBeforePost shows for the same two columns.
  RequireRecordBox(*Ref_ld_doctor, 16);
  RequireRecordBox(*Path_ID, 17);

  auto* texts = add<web::FieldGrid>("pnlReport", 2);
  texts->setAlign(web::Align::Client);
  for (const auto& t : screen_.texts) {
    // The single X-ray memo keeps its own name; the organ memos are named after their columns.
    const std::string memoName = screen_.texts.size() == 1 ? "xReport" : std::string("x") + t.column;
    // The memos join reportMemos in the order of screen_.texts, so an index means the same text in
    // both.
    auto* memo = texts->addWide<web::Memo>(t.caption, memoName, screen_.memoLines);
    fields_->Bind(*memo, t.column);
    reportMemos.push_back(memo);
  }
}

void TRadiologyReportForm::WireEvents() {
  WireRecordEvents();
  // A new examination starts with number 0 and both doctors 0. CheckBeforePost refuses the zero
  // doctors until the user has chosen them, and it takes the real number at the save.
  db.OnNewRecord = [this](lib::Tx60ADODataSet& d) {
    int today = 0, now = 0;
    core::GetNowDateTime(today, now);
    for (const char* f : {"Trans_Id", "Cust_ID", "Rad_Doctor_Id"}) d.FieldByName(f).SetAsInteger(0);
    d.FieldByName(screen_.refDoctorColumn).SetAsInteger(0);
    d.FieldByName("Cust_ID").SetAsVariant(db::Variant(cust_id_));
    d.FieldByName("Trans_date").SetAsInteger(today);
    d.FieldByName(screen_.timeColumn).SetAsInteger(now);
    d.FieldByName("Deleted").SetAsInteger(0);
    const core::TUniMainModule* module = core::UniMainModule();
    d.FieldByName("User_ID").SetAsInteger(module ? module->UserInfo.User_id : 0);
  };
  // This screen never removes a row; a delete reaching the dataset is refused as a missing right.
  db.BeforeDelete = [this](lib::Tx60ADODataSet&) { RefuseDelete(); };
  db.BeforePost = [this](lib::Tx60ADODataSet&) { CheckBeforePost(); };
}

// Picks which refusal comes first. For a cancelled ultrasound and a user without the "Edit" right,
// the cancelled refusal is reached before the right is looked at.
void TRadiologyReportForm::CheckRecordEdit() {
  if (screen_.editRightFirst) {
    TClinicalRecordForm::CheckRecordEdit();
    return;
  }
  if (Cancelled()) RefuseCancelled();
  RequireEditRight();
}

// With editRightFirst the base asks for the right in its own way; otherwise this form's message 5
// is shown.
void TRadiologyReportForm::RequireEditRight() {
  if (screen_.editRightFirst)
    TClinicalRecordForm::RequireEditRight();
  else if (!core::CheckPermission(screen_.screenKey, "Edit"))
    core::ShowMsgAndAbort(Item(5), this);
}

// Both doctors are checked before TakeRecordNumber because ShowMsgAndAbort does not return: a
// refused save ends without having taken a number.
void TRadiologyReportForm::CheckBeforePost() {
  if (RecordInt(screen_.refDoctorColumn) == 0) core::ShowMsgAndAbort(Item(16), this);
  if (RecordInt("Rad_Doctor_Id") == 0) core::ShowMsgAndAbort(Item(17), this);
  TakeRecordNumber();  // largest of this kind plus one
}

// Can be called again on an open form. Posting a pending report runs CheckBeforePost, so a report
// without a doctor stops the change to the new examination.
void TRadiologyReportForm::Prepare(int32_t TransId, int64_t CustId) {
  if (closing_) {
    Close();
    return;
  }
  if (Editing()) db.Post();  // a pending report is saved, not lost, when the screen is re-targeted
  try {
    core::OpenDataSet(dbDoctors, masterdata::kDoctorNamesSql, true);
  } catch (const std::exception& e) {
    // A failed load of the doctors is reported here instead of leaving Prepare as an exception.
    core::ShowFailure(this, e, name());
  }
  // When the record cannot be opened the form is not shown.
  if (!OpenRecord(TransId, CustId)) return;
  RecordShown();
  Show();
  Ref_ld_doctor->SetFocus();
}

// The kind goes along with the number because the two kinds number their examinations separately,
// so a number alone could mean either.
void TRadiologyReportForm::PrintRecord(int32_t Trans_id) {
  PrintRadiologyReport(screen_.kind, Trans_id);
}

}  // namespace care
