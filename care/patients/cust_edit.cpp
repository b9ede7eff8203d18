#include "care/patients/cust_edit.h"

#include <exception>
#include <utility>

#include "care/patients/patients_records.h"
#include "core/data_access.h"
#include "core/field_values.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "masterdata/class_members/class_member_records.h"
#include "platform/db/connection.h"
#include "platform/web/label.h"
#include "platform/web/session.h"

namespace care {

namespace {
// The items of the screen's message holder, by what they say.
enum CustEditItem { kEditBadFileType = 8 };
}  // namespace

TCustEdit::TCustEdit(web::Session& session)
    : TPatientFileForm(session, "CustEdit", core::rights::Cust_Edit, FileTypeShown::Fixed) {
  Fx.Add(5, "لا يمكن إضافة السجل لأن العقد مع الشركة المحددة قد انتهى.",
         "Can't add the record because the contract with the specified company has been expired.");
  Fx.Add(6, "رقم الملف موجود بالفعل.", "File number already exists.");
  Fx.Add(7, "ليس لديك صلاحية لتعديل اسم المريض لأنه مستخدم في سجلات أخرى. ",
         "You don't have authority to modify patient name as it used by another records. ");
  Fx.Add(kEditBadFileType, "نوع الملف غير صحيح.", "Incorrect file type.");
}

void TCustEdit::Load(int16_t FileType, int32_t FileId, int64_t CustId) {
  fileType_ = FileType;
  int32_t fileId = FileId;
  if (CustId > 0) {
    // The patient's own file type and number. For a patient that is not there a new file is started,
    // of the caller's file type rather than of none.
    try {
      if (const std::optional<TPatientFileNumber> file = PatientFileNumber(Database(), CustId)) {
        fileType_ = static_cast<int16_t>(file->File_type);
        fileId = static_cast<int32_t>(file->File_id);
      } else {
        fileId = 0;
      }
    } catch (const std::exception& e) {
      core::ShowFailure(this, e, name());
      return;
    }
  }
  this->FileType->setCaption(masterdata::FileTypeNames(db::Variant(FileType)));
  LoadPatient(CustId, fileId == 0 || CustId == 0);
}

void TCustEdit::NewRecord() {
  const core::TUniMainModule* module = core::UniMainModule();
  db.FieldByName("File_type").SetAsInteger(fileType_);
  db.FieldByName("File_id").SetAsInteger(0);
  db.FieldByName("Cust_id").SetAsInteger(0);
  db.FieldByName("Reg_date").SetAsInteger(Today());
  db.FieldByName("iAdjust").SetAsInteger(module ? module->SetupData.iHijriAdjust : 0);
  db.FieldByName("Female").SetAsBoolean(false);
  db.FieldByName("Is_active").SetAsBoolean(true);
  db.FieldByName("User_id").SetAsInteger(module ? module->UserInfo.User_id : 0);
}

void TCustEdit::CheckBeforePost() {
  // Inside the save's transaction: the file number check and the numbers taken cannot be split by another
  // session's save.
  Database().LockKeys("Customers");
  RequireSomeName();
  RequireFirstAndLastName();
  RequireFreeFileNumber(6);
  AskAboutSameName();
  RequireBirthDateWhenAsked();
  const int64_t fileType = core::FieldAsInt(db, "File_type");
  if (!IsFileType(Database(), fileType)) core::ShowMsgAndAbort(Fx.GetItem(kEditBadFileType), this);
  if (core::FieldAsInt(db, "Cust_id") == 0) TakeNextNumber("Cust_id");
  if (core::FieldAsInt(db, "File_id") < 1) {
    const db::Variant type(fileType);
    TakeNextNumber("File_id", "File_type = ?", std::span<const db::Variant>(&type, 1));
  }
  CompleteRecord();
}

void TCustEdit::CloseClick() {
  // Closing does not save: changes not saved are dropped.
  CloseScreen();
}

void EditPatient(PatientFileCallback Callback, int16_t FileType, int32_t FileId, int64_t CustId) {
  core::RequireRight({core::rights::Cust_Edit, "Open"});
  auto& form = web::CurrentSession().get<TCustEdit>();
  form.LastCust_id = 0;
  form.ShowWith(std::move(Callback));
  form.Load(FileType, FileId, CustId);
}

}  // namespace care
