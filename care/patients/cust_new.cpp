#include "care/patients/cust_new.h"

#include <utility>

#include "care/patients/patients_records.h"
#include "core/data_access.h"
#include "core/field_values.h"
#include "core/form_setup.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/uni_main_module.h"
#include "platform/db/connection.h"
#include "platform/web/edit.h"
#include "platform/web/modal_result.h"
#include "platform/web/session.h"

namespace care {

namespace {
// The items of the screen's message holder, by what they say.
enum CustNewItem { kNewBadFileType = 5 };
}  // namespace

TCustNew::TCustNew(web::Session& session)
    : TPatientFileForm(session, "CustNew", core::rights::Cust_New, FileTypeShown::Picked) {
  Fx.Add(kNewBadFileType, "نوع الملف غير صحيح.", "Incorrect file type.");
  Fx.Add(6, "لا يمكن إضافة السجل لأن العقد مع الشركة المحددة قد انتهى.",
         "Can't add the record because the contract with the specified company has been expired.");
  Fx.Add(7, "رقم الملف موجود بالفعل.", "File number already exists.");
  // The record starts at the first show: a session nobody is logged in to never reads a row.
  OnShow.connect([this] { FirstShow(); });
}

void TCustNew::FirstShow() {
  if (!Showing() || loaded_) return;
  const core::TUniMainModule* module = core::UniMainModule();
  if (!module || module->UserInfo.User_id == 0) {
    Close(web::mrCancel);
    return;
  }
  loaded_ = true;
  LoadPatient(0, true);
}

void TCustNew::NewRecord() {
  const core::TUniMainModule* module = core::UniMainModule();
  db.FieldByName("File_type").SetAsVariant(core::DMin("FileTypes", "Item_id", ""));
  TakeNextNumber("File_id");
  shownFileId_ = core::FieldAsInt(db, "File_id");
  TakeNextNumber("Cust_id");
  db.FieldByName("Reg_date").SetAsInteger(Today());
  db.FieldByName("Female").SetAsBoolean(false);
  db.FieldByName("Is_active").SetAsBoolean(true);
  db.FieldByName("User_id").SetAsInteger(module ? module->UserInfo.User_id : 0);
}

void TCustNew::CheckBeforePost() {
  // Inside the save's transaction: the checks of the file number and the numbers taken cannot be split by
  // another session's save.
  Database().LockKeys("Customers");
  RequireSomeName();
  const int64_t fileId = core::FieldAsInt(db, "File_id");
  // The number shown from the start is taken again below.
  const bool typedFileId = fileId != shownFileId_;
  if (typedFileId) RequireFreeFileNumber(7);
  RequireFirstAndLastName();
  AskAboutSameName();
  RequireBirthDateWhenAsked();
  if (!IsFileType(Database(), core::FieldAsInt(db, "File_type")) || fileId < 1)
    core::ShowMsgAndAbort(Fx.GetItem(kNewBadFileType), this);
  CompleteRecord();
  if (db.State() == lib::DataSetState::Insert) {
    if (!typedFileId) {
      TakeNextNumber("File_id");
      shownFileId_ = core::FieldAsInt(db, "File_id");  // still the screen's own number if the write fails
    }
    TakeNextNumber("Cust_id");
  }
}

void TCustNew::RecordShown() {
  // The file number and the name of a patient who already has invoices or vouchers stay as they are.
  bool editable = true;
  if (core::HasCurrentRecord(db) && core::FieldAsInt(db, "File_id") != 0)
    editable = !PatientHasDealings(Database(), core::FieldAsInt(db, "Cust_id"));
  core::SetControlsEditable({xFile_id, xCust_name}, editable);
}

void TCustNew::CloseClick() {
  // A patient being typed is saved first: a refused save keeps the screen open.
  SavePatient();
  CloseScreen();
}

void ShowNewPatient(PatientFileCallback Callback) {
  auto& form = web::CurrentSession().get<TCustNew>();
  form.LastCust_id = 0;
  form.ShowWith(std::move(Callback));
}

}  // namespace care
