/*
 * Shows the file types in one grid and the patients of the selected type in the other, and runs
 * the actions on them. db1_ drives db2_: a scroll of the types calls LoadPatients, which builds
 * its query from the current type and search_, the condition kept from the last search. Dialogs
 * and the details screen answer through callbacks, so the handlers that act on a patient take its
 * key before opening one. After an edit, the patient to select travels through the relocate_
 * fields to Activate, which reloads both lists and finds the row.
 */
#include "care/patient_list/cust_list.h"

#include <string>

#include "care/patient_list/ask_for_move.h"
#include "care/patient_list/cust_filter.h"
#include "care/patient_list/patient_editor.h"
#include "care/patient_list/patient_file_records.h"
#include "core/data_access.h"
#include "core/dataset_grid_source.h"
#include "core/form_setup.h"
#include "core/kit/screen_opener.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/uni_main_module.h"
#include "library/message_boxes.h"
#include "library/tx11_ado_connection.h"
#include "platform/db/connection.h"
#include "platform/web/button.h"
#include "platform/web/db_grid.h"
#include "platform/web/modal_result.h"
#include "platform/web/panel.h"
#include "platform/web/session.h"
#include "platform/web/silent_abort.h"
#include "reports/report_screen.h"

namespace care {

namespace {
// The items of the screen's message holder, by what they say.
enum CustListItem { kNoFileTypes = 1, kPatientInUse = 2, kAskDeletePatient = 3 };
}  // namespace

namespace {

// Replaces the first @ only, and a text without one comes back unchanged. With the name Ali,
// "record (@)." becomes "record (Ali).". An @ inside the name itself is not replaced again.
std::string ReplaceAt(std::string text, const std::string& value) {
  const size_t at = text.find('@');
  if (at != std::string::npos) text.replace(at, 1, value);
  return text;
}

}  // namespace

TCustList::TCustList(web::Session& session) : core::TDataForm(session, "CustList") {
  setCaption({.en = "  Patients Files", .ar = "  ملفات المرضى"});
  Fx.Add(kNoFileTypes, "لا توجد أنواع ملفات. من فضلك عرف أنواع الملفات قبل استدعاء هذه الوظيفة.",
         "No records for file types. Please define file types before calling this function.");
  Fx.Add(kPatientInUse, "لا يمكن حذف السجل لأنه موجود في بيانات أخرى مرتبطة به.",
         "Can't delete record because it appears in another related data.");
  Fx.Add(kAskDeletePatient, "محاولة حذف ملف المريض (@).", "Attempt to delete patient record (@).");
  RegisterMsgHolder(Fx);
  // The data sets need their connection before FxOpen or a button handler opens them.
  for (auto* ds : {&db1_, &db2_, &db_}) ds->SetConnection(&core::UniMainModule()->Conn);
  db1_.Name = "db1_";
  db2_.Name = "db2_";
  db_.Name = "db_";
  RegisterDataSet(db1_);
  RegisterDataSet(db2_);
  RegisterDataSet(db_);
  // This link keeps the two grids together: whatever moves the current file type, a click or a
  // Locate, reloads the patients.
  db1_.AfterScroll = [this](lib::Tx60ADODataSet&) { LoadPatients(); };

  web::Panel* bar = core::AddToolbar(*this, "pnlTools", web::Align::Top, core::ButtonKind::Push);
  btnrefresh =
      core::AddAction(*bar, "btnrefresh", {.en = "Refresh", .ar = "تحديث"}, [this] { RefreshClick(); });
  btnNewFile =
      core::AddAction(*bar, "btnNewFile", {.en = "New file", .ar = "ملف جديد"}, [this] { NewFileClick(); });
  btnNew = core::AddAction(*bar, "btnNew", {.en = "Add", .ar = "إضافة"}, [this] { AddClick(); });
  btnNew->setVisible(false);
  btnEdit = core::AddAction(*bar, "btnEdit", {.en = "Edit", .ar = "تعديل"}, [this] { EditClick(); });
  btnDel = core::AddAction(*bar, "btnDel", {.en = "Delete", .ar = "حذف"}, [this] { DeleteClick(); });
  btnMove = core::AddAction(*bar, "btnMove", {.en = "Move", .ar = "نقل"}, [this] { MoveClick(); });
  btnFilter = core::AddAction(*bar, "btnFilter", {.en = "Filter", .ar = "تصفية"}, [this] { FilterClick(); });
  btnFind = core::AddAction(*bar, "btnFind", {.en = "Find", .ar = "بحث"}, [this] { FindClick(); });
  btnPrint = core::AddAction(*bar, "btnPrint", {.en = "Print", .ar = "طباعة"}, [this] { PrintClick(); });
  btnClose =
      core::AddAction(*bar, "btnClose", {.en = "Close", .ar = "خروج"}, [this] { Close(web::mrCancel); });

  rows1_ = std::make_unique<core::DataSetGridSource>(db1_);
  rows2_ = std::make_unique<core::DataSetGridSource>(db2_);
  auto* types = add<web::Panel>("pnlTypes", web::Align::Left);
  types->setWidth(220);
  G1 = types->add<web::DbGrid>("G1", rows1_.get());
  G1->setAlign(web::Align::Client);
  G1->setReadOnly(true);
  G1->addNameColumn("Name_e", "Name_a", {.en = "File type", .ar = "نوع الملف"}, 200);
  G2 = add<web::DbGrid>("G2", rows2_.get());
  G2->setAlign(web::Align::Client);
  G2->setReadOnly(true);
  G2->addColumn("File_id", {.en = "File no.", .ar = "رقم الملف"}, 90);
  G2->addNameColumn("Cust_name_e", "Cust_name", {.en = "Patient name", .ar = "اسم المريض"}, 300);
  G2->addColumn("Cust_id", {.en = "Patient no.", .ar = "رقم المريض"}, 90);
  // A double click can come while the grid has no patient row, hence the check before the edit.
  G2->OnDblClick.connect([this](web::DbGrid*) {
    if (HasPatient()) EditClick();
  });
  core::SetupForm(*this);
}

// The row sources are members of this class and are destroyed before its base part. Detaching the
// grids first leaves them no pointer to a freed source.
TCustList::~TCustList() {
  G1->setSource(nullptr);
  G2->setSource(nullptr);
}

// Must hold before a field of db2_ is read: the set may be closed, or open without a current row.
bool TCustList::HasPatient() const {
  return db2_.Active() && db2_.RecNo() > 0;
}

// Gives 0 when no type is current; LoadPatients then asks for the patients of type 0.
int TCustList::CurrentFileType() const {
  return db1_.Active() && db1_.RecNo() > 0 ? static_cast<int>(db1_.FieldByName("Item_id").AsInteger()) : 0;
}

// With no types both sets are closed, which the other handlers rely on: NewFileClick, AddClick and
// Activate stop on a closed db1_, and HasPatient is false. Refresh can still open the lists once
// types exist.
void TCustList::FxOpen() {
  if (!AnyFileTypes()) {
    db1_.Close();
    db2_.Close();
    core::ShowMsg(this, Fx.GetItem(kNoFileTypes));
    return;
  }
  LoadFileTypes();
}

void TCustList::LoadFileTypes() {
  if (core::OpenDataSet(db1_, kFileTypesSql, true)) LoadPatients();
}

// The search is applied again on each load, so it stays in force when the user goes to another
// file type, until Refresh clears it or a new search replaces it.
void TCustList::LoadPatients() {
  const int type = CurrentFileType();
  const core::TSqlCriteria q = PatientsOfFileTypeQuery(type, search_);
  core::OpenDataSet(db2_, q.Text, true, q.Params);
}

// A File_type of 0 means no particular type: the current one stays and its patients are reloaded.
void TCustList::LocateFileType(int File_type) {
  if (File_type != 0 && CurrentFileType() != File_type) db1_.Locate("Item_id", db::Variant(File_type));
  // The patients follow the scroll of the file types; a type already current reloads them here.
  LoadPatients();
}

// Only notes the request; the work is done in Activate, as the list may not be showing when the
// details screen closes. A second request before then replaces the first.
void TCustList::RequestRelocate(int File_type, int File_id, int64_t Cust_id) {
  (void)File_id;
  relocate_ = true;
  relocateType_ = File_type;
  relocateCust_ = Cust_id;
}

// The selection is read before the sets are reopened, because reopening loses the current row. A
// pending request takes the place of that selection. With db1_ closed the request is left waiting.
void TCustList::Activate() {
  if (!db1_.Active()) return;
  int type = CurrentFileType();
  int64_t cust = HasPatient() ? db2_.FieldByName("Cust_id").AsInteger() : 0;
  if (relocate_) {
    // Cleared before the reload so that a request is served once and later activations keep the
    // user's own selection.
    relocate_ = false;
    type = relocateType_;
    cust = relocateCust_;
  }
  if (!core::OpenDataSet(db1_, kFileTypesSql, true)) return;
  LocateFileType(type);
  // The key column is money: a whole-number money value finds it on both engines.
  db2_.Locate("Cust_id", db::Variant(db::Currency::FromUnits(cust)));
  G2->SetFocus();
}

// The search must be emptied before the load, since LoadPatients reads it.
void TCustList::RefreshClick() {
  search_ = {};
  LoadFileTypes();
}

// Passes 0 as file number, so the new file gets the next free one, and 0 as patient, which means a
// new file.
void TCustList::NewFileClick() {
  if (!core::CheckPermission(core::rights::Cust_New, "Add") || !db1_.Active()) return;
  EditPatientFromList(CurrentFileType(), 0, 0,
                      [this](int r, int t, int f, int64_t c) { EditDone(r, t, f, c); });
}

// Differs from NewFileClick in the starting number: with file 12 selected it passes 12, and
// without a patient 0.
void TCustList::AddClick() {
  if (!core::CheckPermission(core::rights::Cust_New, "Add") || !db1_.Active()) return;
  const int fileId = HasPatient() ? static_cast<int>(db2_.FieldByName("File_id").AsInteger()) : 0;
  EditPatientFromList(CurrentFileType(), fileId, 0,
                      [this](int r, int t, int f, int64_t c) { EditDone(r, t, f, c); });
}

// Type, number and key all come from the patient's own row, so they belong together whatever the
// type grid shows.
void TCustList::EditClick() {
  if (!core::CheckPermission(core::rights::Cust_New, "Edit") || !HasPatient()) return;
  EditPatientFromList(static_cast<int>(db2_.FieldByName("File_type").AsInteger()),
                      static_cast<int>(db2_.FieldByName("File_id").AsInteger()),
                      db2_.FieldByName("Cust_id").AsInteger(),
                      [this](int r, int t, int f, int64_t c) { EditDone(r, t, f, c); });
}

// The modal result does not matter: a cancelled edit that still holds a patient selects it too.
// With Cust_id 0 no request is made and Activate keeps the present selection. When the list is not
// showing, the request waits for its next activation.
void TCustList::EditDone(int ModalResult, int File_type, int File_id, int64_t Cust_id) {
  (void)ModalResult;
  if (Cust_id != 0) RequestRelocate(File_type, File_id, Cust_id);
  if (Showing()) Activate();
}

void TCustList::DeleteClick() {
  if (!core::CheckPermission(core::rights::Cust_New, "Delete") || !HasPatient()) return;
  // What the question names is what the answer deletes, whatever is current by then.
  const int64_t cust = db2_.FieldByName("Cust_id").AsInteger();
  const int fileId = static_cast<int>(db2_.FieldByName("File_id").AsInteger());
  const std::string name = db2_.FieldByName("Cust_name").AsString();
  lib::SelectYes(ReplaceAt(Fx.GetItem(kAskDeletePatient), name), false, [this, cust, fileId](bool yes) {
    if (yes) Delete(cust, fileId);
  });
}

// A failed delete is reported and then aborted, so the reload below runs only after the database
// has answered. A filled BlockingTable means that nothing was deleted.
void TCustList::Delete(int64_t Cust_id, int File_id) {
  TDeleteFileResult result;
  try {
    result = DeletePatientFile(core::UniMainModule()->Conn.Database(), Cust_id);
  } catch (const db::Error& e) {
    core::ShowFailure(this, e, "Delete patient file");
    web::Abort();
  }
  if (!result.BlockingTable.empty()) core::ShowMsgAndAbort(Fx.GetItem(kPatientInUse), this);
  LoadPatients();
  db2_.Locate("File_id", db::Variant(File_id));
}

// The key is taken before the dialog opens, so the answer moves this patient even if another row
// is current by then.
void TCustList::MoveClick() {
  if (!core::CheckPermission(core::rights::Cust_New, "Edit") || !HasPatient()) return;
  const int64_t cust = db2_.FieldByName("Cust_id").AsInteger();
  ShowAskForMove([this, cust](TAskForMove& dialog, int result) {
    if (result == web::mrOk) Move(cust, dialog.FileTypeValue, dialog.FileIdValue);
  });
}

// The dialog's check may be out of date by now, so the outcome of the save decides what the user
// is told.
void TCustList::Move(int64_t Cust_id, int File_type, int File_id) {
  TMoveFileResult result;
  try {
    result = MovePatientFile(core::UniMainModule()->Conn.Database(), Cust_id, File_type, File_id);
  } catch (const db::Error& e) {
    core::ShowFailure(this, e, "Move patient file");
    web::Abort();
  }
  // Fetched for its message texts only; the target comes in as parameters.
  auto& dialog = owner().get<TAskForMove>();
  switch (result) {
    case TMoveFileResult::Moved:
      break;
    case TMoveFileResult::BadNumber:
      // No break is needed after this call or the next message: both abort and leave the function.
      core::ShowMsgAndAbort(dialog.Fx.GetItem(kMoveBadFileNumber), this);
    case TMoveFileResult::TargetTaken:
      // Another session took the number after the dialog looked.
      core::ShowMsgAndAbort(dialog.Fx.GetItem(kMoveNoSuchFile), this);
    // The patient is gone, so the list is just reloaded, which drops the row.
    case TMoveFileResult::NoPatient:
      break;
  }
  // The list follows the file to its new type, so the moved patient can be selected there.
  LocateFileType(File_type);
  db2_.Locate("Cust_id", db::Variant(Cust_id));
}

// An empty condition is accepted here: OK on a blank dialog lifts the earlier search and shows all
// patients of the current type.
void TCustList::FilterClick() {
  ShowCustFilter([this](TCustFilter& dialog, int result) {
    if (result != web::mrOk) return;
    search_ = dialog.Condition;
    LocateFileType(dialog.FileTypeValue);
  });
}

// Unlike FilterClick, an empty condition changes nothing, so the earlier search stays.
void TCustList::FindClick() {
  ShowCustFilter([this](TCustFilter& dialog, int result) {
    if (result != web::mrOk || dialog.Condition.Empty()) return;
    search_ = dialog.Condition;
    LocateFileType(dialog.FileTypeValue);
  });
}

// The report runs on its own query and data set; neither the search nor the selected type is
// passed to it.
void TCustList::PrintClick() {
  if (!reports::OpenReportDataSet(db_, kPatientsPrintSql)) return;
  reports::PrintReport("Cust_432", {{"db_", &db_}});
}

void ShowCustList() {
  // Nobody logged in: the list is not offered.
  if (!core::ScreenSessionLoggedIn()) return;
  // The list shows every patient's name and file number: it asks the Open right of the patient files.
  core::OpenScreen<TCustList>({core::ServiceCheck::OpenRight, core::rights::Cust_New},
                              {.Again =
                                   [](TCustList& open) {
                                     // A list that is already open keeps its search and selection
                                     // and serves a waiting request; FxOpen is for a newly shown
                                     // one.
                                     open.Show();
                                     open.Activate();
                                   },
                               .Shown = &TCustList::FxOpen});
}

}  // namespace care
