/*
 * Takes in a new patient file and enrols it in a contract class within one save.
 * NewContractedPatient hands over the class and shows the dialog; the first show opens an empty
 * patient row and starts an insert, which NewRecord fills with defaults. The bound boxes work on
 * db, while the card number lives in its box alone. SavePatient opens a transaction, takes the key
 * lock and posts db; the post runs ValidateContractedPatient, which checks and numbers the record,
 * and then the membership is saved and all is committed. CustId carries the patient to the opener.
 */
#include "masterdata/class_members/company_cust_new.h"

#include <stdexcept>
#include <utility>
#include <vector>

#include "core/calendar_form.h"
#include "core/data_access.h"
#include "core/date_texts.h"
#include "core/field_values.h"
#include "core/form_setup.h"
#include "core/kit/dialog_launcher.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/text_match.h"
#include "core/text_routines.h"
#include "core/uni_main_module.h"
#include "library/int_date.h"
#include "library/tx11_ado_connection.h"
#include "masterdata/class_members/class_member_records.h"
#include "masterdata/class_members/class_members_open.h"
#include "masterdata/class_members/contract_membership.h"
#include "masterdata/class_members/contracted_patient_rules.h"
#include "masterdata/contracts/contract_records.h"
#include "platform/db/connection.h"
#include "platform/web/check_box.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/lookup_combo.h"
#include "platform/web/memo.h"
#include "platform/web/modal_result.h"
#include "platform/web/panel.h"
#include "platform/web/required_boxes.h"
#include "platform/web/session.h"
#include "platform/web/speed_button.h"

namespace masterdata {

namespace {
// The items of the screen's message holder, by what they say.
enum CompanyCustNewItem {
  // These are ids in Fx. The id 2 is taken as well, by an item the constructor adds with a plain
  // number, and adding an id twice would ask the user whether to replace the text.
  kMemberNeedsFullName = 1,
  kAskSaveSameName = 3,
  kNoBirthDate = 4,
  kMemberFileExists = 7,
  kMedicalCardDuplicated = 9
};
}  // namespace

namespace {

constexpr int kCardLength = 20;  // Customer_Contracts.Contract_Card_id
constexpr int kNameLength = 60;  // Customers.Cust_name
constexpr int kPhoneLength = 80;

int Today() {
  // The time is dropped; the date is in the integer form that Reg_date stores.
  int date = 0, time = 0;
  core::GetNowDateTime(date, time);
  return date;
}

db::Connection& Database() {
  return core::UniMainModule()->Conn.Database();
}

// The values of the record being typed, to start it again when its save is undone.
using TRecordValues = std::vector<std::pair<std::string, db::Variant>>;

// Values are kept by field name, so they can be put back into a freshly inserted row.
TRecordValues RecordValues(const lib::Tx60ADODataSet& ds) {
  TRecordValues values;
  for (int i = 0; i < ds.FieldCount(); ++i)
    values.emplace_back(ds.Fields(i).FieldName(), ds.Fields(i).Value());
  return values;
}

}  // namespace

TCompanyCustNewForm::TCompanyCustNewForm(web::Session& session)
    : core::TDataForm(session, "CompanyCustNewForm"), Fx("Fx", "CompanyCustNewForm") {
  setCaption({.en = "Company patient details", .ar = "بيانات مريض شركة"});
  Fx.Add(kMemberNeedsFullName, "الاسم غير صحيح. من فضلك أدخل الاسم الأول والأخير على الأقل.",
         "Incorrect name. Please enter the first and last name at least.");
  Fx.Add(2, "Name_a", "Name_e");
  Fx.Add(kAskSaveSameName, "اسم المريض موجود بالفعل في (@1 / @2). هل تريد الاستمرار في حفظ السجل ؟",
         "The patient's name already exists in (@1 / @2). Do you want continue saving the record ?");
  Fx.Add(kNoBirthDate, "لم تقم بإدخال تاريخ الميلاد.", "You did not enter birth date.");
  Fx.Add(kMemberFileExists, "رقم الملف موجود بالفعل.", "File number already exists.");
  Fx.Add(kMedicalCardDuplicated, "رقم البطاقة الطبية مكرر.", "Duplicated medical card no.");
  RegisterMsgHolder(Fx);

  for (auto [ds, name] : {std::pair{&db, "db"}, {&dbFileType, "dbFileType"}, {&dbNational, "dbNational"}}) {
    ds->Name = name;
    ds->OwnerName = this->name();
    if (core::TUniMainModule* module = core::UniMainModule()) ds->SetConnection(&module->Conn);
    RegisterDataSet(*ds);
  }
  // The two choice lists are only read; db alone is written.
  dbFileType.ReadOnly = dbNational.ReadOnly = true;
  db.OnNewRecord = [this](lib::Tx60ADODataSet&) { NewRecord(); };
  // Runs within db.Post(), so an abort in one of its checks stops the post before the row is
  // written.
  db.BeforePost = [this](lib::Tx60ADODataSet&) { ValidateContractedPatient(); };

  BuildControls();
  // The set-up and the loading wait for the first show: the opener has handed over the class by then, and
  // a session nobody is logged in to never reads a row.
  OnShow.connect([this] { FirstShow(); });
}

// This class's own members are destroyed before the base form, so the combos have to let go of
// their list sources first.
TCompanyCustNewForm::~TCompanyCustNewForm() {
  for (web::LookupCombo* combo : {xFile_type, xNational_id}) combo->setListSource(nullptr, "", "");
}

void TCompanyCustNewForm::BuildControls() {
  auto* bar = add<web::Panel>("Toolbar", web::Align::Top);
  bar->setStyle(web::Panel::Style::Toolbar);
  btnSave = core::AddAction(*bar, "btnSave", {.en = "Save", .ar = "تخزين"}, [this] { SaveClick(); });
  btnCancel = core::AddAction(*bar, "btnCancel", {.en = "Cancel", .ar = "إهمال"}, [this] { CancelClick(); });
  btnPrint = core::AddAction(*bar, "btnPrint", {.en = "Print", .ar = "طباعة"}, nullptr);
  btnPrint->setVisible(false);
  btnClose = core::AddAction(*bar, "btnClose", {.en = "Close", .ar = "خروج"}, [this] { CloseClick(); });

  auto* header = add<web::FieldGrid>("pnlHeader", 2);
  header->setAlign(web::Align::Top);
  xCard_id =
      header->addField<web::Edit>({.en = "Medical card no. :", .ar = "رقم البطاقة الطبية :"}, "xCard_id");
  xCard_id->setMaxLength(kCardLength);
  // The card number is no field of the patient file, but typing it starts the record's edit all the same.
  xCard_id->OnChange.connect([this](web::Edit*) {
    typed_ = true;
    // Only a row at rest is switched to editing; a record in Insert or Edit state is being typed
    // already.
    if (db.Active() && db.State() == lib::DataSetState::Browse && db.RecNo() > 0) db.Edit();
  });
  lblContractName =
      header->addField<web::Label>({.en = "Contract name:", .ar = "اسم العقد:"}, "lblContractName");
  lblClassName = header->addField<web::Label>({.en = "Class name :", .ar = "اسم الفئة :"}, "lblClassName");

  auto* g = add<web::FieldGrid>("pnlPatient", 2);
  g->setAlign(web::Align::Client);
  xFile_id = g->addField<web::Edit>({.en = "File number :", .ar = "رقم الملف :"}, "xFile_id",
                                    web::EditKind::Integer);
  xFile_type = g->addField<web::LookupCombo>({.en = "File type :", .ar = "نوع الملف :"}, "xFile_type");
  // NameE and NameA are the aliases given in kFileTypeChoicesSql; a change there has to be made
  // here too, and the same goes for the nationalities.
  xFile_type->setListSource(&fileTypes_, "Item_id", "NameE", "NameA");
  xCust_id = g->addField<web::Edit>({.en = "Record no. :", .ar = "رقم السجل :"}, "xCust_id");
  // The user can't set the record number: NewRecord proposes one and the save settles it.
  xCust_id->setReadOnly(true);
  xNational_id =
      g->addField<web::LookupCombo>({.en = "Nationality no. :", .ar = "الجنسية :"}, "xNational_id");
  xNational_id->setListSource(&nationals_, "Item_id", "NameE", "NameA");
  xReg_date = g->addField<web::Edit>({.en = "Reg. date :", .ar = "تاريخ التسجيل :"}, "xReg_date");
  xCust_name = g->addField<web::Edit>({.en = "Patient name :", .ar = "اسم المريض :"}, "xCust_name");
  xCust_name->setMaxLength(kNameLength);
  auto* birth = g->addField<web::Panel>({.en = "Birth date :", .ar = "تاريخ الميلاد :"}, "pnlBirth_date");
  xBirth_date = birth->add<web::Edit>("xBirth_date");
  btnBirth_date = birth->add<web::SpeedButton>("btnBirth_date", web::Text{.en = "...", .ar = "..."});
  btnBirth_date->OnClick.connect([this](web::Button*) { BirthDateClick(); });
  auto* sex = g->addField<web::Panel>({.en = "", .ar = ""}, "pnlSex");
  xFemale = sex->add<web::CheckBox>("xFemale", web::Text{.en = "Female", .ar = "أنثى"});
  xMale = sex->add<web::CheckBox>("xMale", web::Text{.en = "Male", .ar = "ذكر"});
  xMale->OnChange.connect([this](web::CheckBox*) { MaleClick(); });
  xPhone = g->addField<web::Edit>({.en = "Phone numbers :", .ar = "أرقام الهاتف :"}, "xPhone");
  xPhone->setMaxLength(kPhoneLength);
  xIs_active = g->add<web::CheckBox>("xIs_active", web::Text{.en = "Active", .ar = "فعال"});
  xAddress = g->addWide<web::Memo>({.en = "Address :", .ar = "العنوان :"}, "xAddress", 2);
  xRemarks = g->addWide<web::Memo>({.en = "Remarks :", .ar = "ملاحظات :"}, "xRemarks", 2);

  // The boxes are tied to db's columns by name. xCard_id is left out because the number belongs to
  // the membership, and xMale because only Female is stored.
  fields_.Bind(*xFile_id, "File_id");
  fields_.Bind(*xFile_type, "File_type");
  fields_.Bind(*xCust_id, "Cust_id");
  fields_.Bind(*xNational_id, "National_id");
  fields_.BindDate(*xReg_date, "Reg_date");
  fields_.Bind(*xCust_name, "Cust_name");
  fields_.BindDate(*xBirth_date, "Birth_date");
  xBirth_date->setReadOnly(true);  // set by its calendar button
  fields_.Bind(*xFemale, "Female");
  fields_.Bind(*xPhone, "Phone");
  fields_.Bind(*xIs_active, "Is_active");
  fields_.Bind(*xAddress, "Address");
  fields_.Bind(*xRemarks, "Remarks");
  web::RequireBox(*xCust_name, Fx.GetText(kMemberNeedsFullName));
  // A patient filed under no type would be missing from every file list, which are listed by type.
  web::RequireBox(*xFile_type, {.en = "Please specify file type.", .ar = "من فضلك حدد نوع الملف."});
  web::CheckRequiredBoxes(*btnSave);

  // Whatever the user changes marks the record as typed, so "Close" knows there is something to save.
  for (web::Edit* edit : {xFile_id, xReg_date, xCust_name, xPhone, static_cast<web::Edit*>(xAddress),
                          static_cast<web::Edit*>(xRemarks)})
    edit->OnChange.connect([this](web::Edit*) { typed_ = true; });
  for (web::LookupCombo* combo : {xFile_type, xNational_id})
    combo->OnChange.connect([this](web::LookupCombo*) { typed_ = true; });
  for (web::CheckBox* box : {xFemale, xIs_active})
    box->OnChange.connect([this](web::CheckBox*) {
      typed_ = true;
      // Male has no column of its own and shows the opposite of Female.
      xMale->setChecked(!xFemale->Checked());
    });
}

void TCompanyCustNewForm::SetClass(int32_t ContractId, int32_t ClassId) {
  contractId_ = ContractId;
  classId_ = ClassId;
  // lastCard_ is the number of the last successful save. It is cleared with the class, so a number
  // saved for an earlier patient is looked up again.
  lastCard_.clear();
  xCard_id->setText("");
  lblContractName->setCaption(ContractNames(ContractId));
  lblClassName->setCaption(ContractClassNames(ContractId, ClassId));
}

bool TCompanyCustNewForm::Editing() const {
  // The state in which fields may be written; saving, cancelling, the Male box and the calendar
  // all ask for it first.
  return db.Active() && (db.State() == lib::DataSetState::Insert || db.State() == lib::DataSetState::Edit);
}

// --- opening ---

void TCompanyCustNewForm::FirstShow() {
  if (!Showing()) return;
  const core::TUniMainModule* module = core::UniMainModule();
  if (!module || module->UserInfo.User_id == 0) {
    Close(web::mrNone);
    return;
  }
  if (setUp_) return;
  // Set before the work starts, so another OnShow in the meantime finds it done and does not start
  // a second record.
  setUp_ = true;
  core::SetupForm(*this);
  OpenPatient();
  xCust_name->SetFocus();
}

void TCompanyCustNewForm::OpenPatient() {
  try {
    // Closed first, so that the command is set on a closed dataset and Open reads the list afresh.
    dbFileType.Close();
    dbFileType.CommandText = kFileTypeChoicesSql;
    dbFileType.Open();
    dbNational.Close();
    dbNational.CommandText = kNationalityChoicesSql;
    dbNational.Open();
    if (!core::CheckPermission(core::rights::Company_Cust_New, "Open")) {
      // Without the right no record is started, so nothing can be saved.
      core::ShowMsg(this, core::NoPermissionText());
      return;
    }
    db.Close();
    db.CommandText = kNewPatientRowSql;
    db.Open();
    // Starting the insert runs NewRecord through OnNewRecord.
    db.Insert();
  } catch (const std::exception& e) {
    core::ShowFailure(this, e, name());
  }
  // The defaults are not the user's typing, so changes made while loading must not count as
  // something to save.
  typed_ = false;
  xMale->setChecked(!xFemale->Checked());
}

void TCompanyCustNewForm::NewRecord() {
  const core::TUniMainModule* module = core::UniMainModule();
  // The lowest file type number is preselected, so the required box normally has a value from the
  // start.
  db.FieldByName("File_type").SetAsVariant(core::DMin("FileTypes", "Item_id", ""));
  // 0 stands for a number still to be given: the save takes the next one unless the user has typed
  // one.
  db.FieldByName("File_id").SetAsInteger(0);
  // What the file is likely to get; the save takes the number again under the key lock.
  db.FieldByName("Cust_id").SetAsVariant(core::GetNextID("Customers", "Cust_id", ""));
  db.FieldByName("Reg_date").SetAsInteger(Today());
  db.FieldByName("Female").SetAsBoolean(false);
  db.FieldByName("Debits").SetAsInteger(0);
  db.FieldByName("Credits").SetAsInteger(0);
  db.FieldByName("Is_active").SetAsBoolean(true);
  db.FieldByName("User_id").SetAsInteger(module ? module->UserInfo.User_id : 0);
}

// --- saving ---

void TCompanyCustNewForm::ValidateContractedPatient() {
  // Refusals and the question come first and the keys last, so a refused record keeps the file and
  // record numbers it had on the form.
  lib::TField& name = db.FieldByName("Cust_name");
  if (core::FieldAsTrimmedText(&name).empty()) core::ShowMsgAndAbort(Fx.GetItem(kMemberNeedsFullName), this);
  // The form has a single name box, so both name columns get the same text.
  db.FieldByName("Cust_name_e").SetAsString(name.AsString());

  lib::TField& fileId = db.FieldByName("File_id");
  // An edited record with its number unchanged is not looked up, as the search would find the
  // patient's own file.
  const bool fileChanged = db.State() == lib::DataSetState::Insert || !(fileId.Value() == fileId.OldValue());
  // A number still to be given (0 or none) is not looked up.
  if (fileChanged && core::FieldAsInt(&fileId) >= 1 && FileNumberTaken(fileId.Value()))
    core::ShowMsgAndAbort(Fx.GetItem(kMemberFileExists), this);

  // Stricter than the test for an empty name above: one name alone is refused too.
  if (!HasFirstAndLastName(name.AsString())) core::ShowMsgAndAbort(Fx.GetItem(kMemberNeedsFullName), this);

  // Only a new patient is compared by name; an edited one would find its own row.
  if (db.State() == lib::DataSetState::Insert) {
    std::unique_ptr<lib::Tx60ADODataSet> same;
    if (core::OpenDataSet(same, kPatientsOfNameSql, true, db::Row{name.AsString()}) && !same->IsEmpty()) {
      // The query sorts by Cust_id, so the question quotes the oldest file under that name.
      same->First();
      const std::string typeName =
          FileTypeNames(same->FieldByName("File_type").Value()).pick(owner().isArabic());
      // For file 125 of a type named Cash the English text reads "already exists in (125 / Cash)".
      std::string question =
          core::ReplaceText(Fx.GetItem(kAskSaveSameName), "@1", same->FieldByName("File_id").AsString());
      question = core::ReplaceText(question, "@2", typeName);
      // Asked once: on Yes the save runs again and goes on from here; No leaves the patient being typed.
      owner().ConfirmOrAbort(web::Text::Same(question), false);
    }
  }

  const core::TUniMainModule* module = core::UniMainModule();
  // Only a notice, and only when the set-up asks for it: the save goes on without a valid birth
  // date.
  if (module && module->SetupData.CheckBirthDate &&
      !lib::IsValidIntDate(static_cast<int>(core::FieldAsInt(db, "Birth_date"))))
    core::ShowMsg(this, Fx.GetItem(kNoBirthDate));

  lib::TField& phone = db.FieldByName("Phone");
  // A null phone stays null and is not turned into an empty text.
  if (!phone.IsNull()) phone.SetAsString(core::FilterNumberText(phone.AsString()));

  // Put into the same form as the number SavePatient stores, so that like is compared with like.
  const std::string card = CardNumberText(xCard_id->Text());
  // A number equal to the last saved one belongs to this dialog's own patient and would be
  // reported as its own duplicate.
  if (card != lastCard_ && CardNumberTaken(Database(), contractId_, card))
    core::ShowMsgAndAbort(Fx.GetItem(kMedicalCardDuplicated), this);

  // Inside the save's transaction: the key lock holds until the patient is in.
  auto nextKey = [this](const char* field) {
    core::TakeNextID(db.FieldByName(field), "Customers", {}, {}, this);
  };
  // A file number of 1 or more typed by the user is kept.
  if (core::FieldAsInt(&fileId) < 1) nextKey("File_id");
  // A new patient's proposed number is replaced in any case, since another session may have used
  // it while the form was open.
  if (db.State() == lib::DataSetState::Insert || core::FieldAsInt(db, "Cust_id") < 1) nextKey("Cust_id");

  const int birth = static_cast<int>(core::FieldAsInt(db, "Birth_date"));
  // Worked out again at each save, as the age depends on the day; without a birth date Cust_Age is
  // left alone.
  if (birth > 0) db.FieldByName("Cust_Age").SetAsInteger(AgeInYears(birth, Today()));
}

// Writes the patient and the membership together or not at all. True means both are committed;
// false means nothing was being typed or a posted save was undone. An error before the post is
// passed on to the caller.
bool TCompanyCustNewForm::SavePatient() {
  if (!Editing()) return false;
  const std::string card = CardNumberText(xCard_id->Text());
  // Copied before the post, which changes keys, phone and age, so a second try starts from what
  // was on the form.
  const TRecordValues typed = RecordValues(db);
  db::Connection& conn = Database();
  bool posted = false;
  try {
    // tx ends with the try block, so by the time the handler below runs, an uncommitted save has
    // been undone.
    db::Transaction tx(conn);
    // One lock for the whole save: the file number check and the keys cannot be split by another session.
    conn.LockKeys("Customers");
    db.Post();
    // Tells the handler which side of the post failed: before it the record is still being typed,
    // after it the row has to be built again.
    posted = true;
    const int64_t custId = core::FieldAsInt(db, "Cust_id");
    SaveMembership(conn, custId, contractId_, classId_, card);
    tx.Commit();
    // Set after the commit, so a save that was undone leaves CustId and lastCard_ as they were.
    CustId = custId;
    lastCard_ = card;
    return true;
  } catch (const std::exception& e) {
    if (!posted) throw;  // refused before anything was written: the record stays as typed
    // The patient file was undone with the membership: the patient is typed again as it was.
    db.Close();
    db.Open();
    // The reopened query holds no patient, so a new row is started. NewRecord fills in its
    // defaults again, and the kept values then replace them.
    db.Insert();
    for (const auto& [field, value] : typed) db.FieldByName(field).SetAsVariant(value);
    // Told by its kind with a reference: the database's words (a trigger's, a key's) go to the log.
    core::ShowFailure(this, e, "Enrol patient");
    return false;
  }
}

// --- buttons ---

void TCompanyCustNewForm::SaveClick() {
  // After an undone save the dialog stays open with the typed values.
  if (SavePatient()) Close(web::mrOk);
}

void TCompanyCustNewForm::CloseClick() {
  // A patient being typed is saved first; one not begun is dropped.
  if (Editing() && typed_) {
    // Closing here would lose what the user typed, so the dialog stays until the save succeeds or
    // the record is cancelled.
    if (!SavePatient()) return;
  } else if (Editing()) {
    db.Cancel();
  }
  Close(web::mrNone);
}

void TCompanyCustNewForm::CancelClick() {
  if (Editing()) db.Cancel();
  // The card number is no field of db, so Cancel does not bring it back.
  xCard_id->setText(lastCard_);
  // A cancelled new patient leaves no row, so CustId becomes 0 and the dialog closes. When a saved
  // patient was being edited its row remains, and the dialog stays open on it.
  CustId = db.Active() && db.RecNo() > 0 ? core::FieldAsInt(db, "Cust_id") : 0;
  if (CustId == 0) Close(web::mrNone);
}

void TCompanyCustNewForm::MaleClick() {
  if (!Editing()) {
    // Nothing can be changed in this state, so the click is taken back and the box mirrors Female
    // again.
    xMale->setChecked(!xFemale->Checked());
    return;
  }
  typed_ = true;
  // Ticking Male stores Female as false, and clearing it stores true.
  db.FieldByName("Female").SetAsBoolean(!xMale->Checked());
}

void TCompanyCustNewForm::BirthDateClick() {
  if (!Editing()) return;
  core::ShowCalendar(
      [this](core::TTUniFormCalendar& calendar, int result) {
        // The answer comes later, when the record may have been saved or cancelled, so Editing()
        // is asked again before fields are written.
        if (result != web::mrOk || calendar.Date <= 0 || !Editing()) return;
        // Converted before use, since the column and the age calculation both work with stored
        // dates.
        const int date = core::StoredDate(calendar.Date);
        typed_ = true;
        db.FieldByName("Birth_date").SetAsInteger(date);
        db.FieldByName("Cust_Age").SetAsInteger(AgeInYears(date, Today()));
      },
      false);
}

// --- opener ---

void NewContractedPatient(NewContractedPatientCallback Callback, int32_t ContractId, int32_t ClassId) {
  // Without a contract or class the callback is not run.
  if (ContractId == 0 || ClassId == 0) return;
  auto& dialog = web::CurrentSession().get<TCompanyCustNewForm>();
  dialog.SetClass(ContractId, ClassId);
  // Cleared so that a dialog closed without a save does not report the patient of an earlier use.
  dialog.CustId = 0;
  core::ShowDialog(dialog, std::move(Callback));
}

}  // namespace masterdata
