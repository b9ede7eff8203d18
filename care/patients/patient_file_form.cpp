/*
 * Runs the patient entry screen that the edit and new-patient screens build on: one Customers row
 * in db, with boxes bound to its fields. LoadPatient opens the choice lists and the row, appending
 * a new one on request, and ShowWith shows the dialog and hands the outcome to the callback. A
 * save goes from SavePatient through db.Post to the BeforePost event, where the derived
 * CheckBeforePost runs the Require, Ask, Take and Complete steps in its own order. A step refuses
 * by aborting, which also skips recording LastCust_id and closing the screen. Changes to fields
 * come back through RecordChanged, which keeps the age and the Male box in step.
 */
#include "care/patients/patient_file_form.h"

#include <exception>
#include <memory>
#include <utility>

#include "care/patients/patients_records.h"
#include "core/calendar_form.h"
#include "core/data_access.h"
#include "core/date_texts.h"
#include "core/field_values.h"
#include "core/form_setup.h"
#include "core/kit/dialog_launcher.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/navigator_buttons.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/text_match.h"
#include "core/text_routines.h"
#include "core/uni_main_module.h"
#include "library/int_date.h"
#include "library/tx11_ado_connection.h"
#include "masterdata/class_members/contracted_patient_rules.h"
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
#include "platform/web/silent_abort.h"
#include "platform/web/speed_button.h"

namespace care {

namespace {

// The declared lengths of the columns the edits write.
constexpr int kNameLength = 60;
constexpr int kPhoneLength = 80;
constexpr int kCardLength = 20;
constexpr int kAgeLength = 3;

// The holder's items both screens share.
constexpr int kNameItem = 1;
constexpr int kTypeNameColumnItem = 2;
constexpr int kSameNameItem = 3;
// Items 1 to 4 belong to this base. The derived screens number their own messages from 5, so a new
// shared item must not take a number they use.
constexpr int kBirthDateItem = 4;

}  // namespace

// The datasets are named and connected first, then given their events, and only then are the
// controls built and set up. The virtual steps are reached through the event handlers, so the
// derived class's versions run once a row is opened or changed.
TPatientFileForm::TPatientFileForm(web::Session& session, std::string name, std::string screenKey,
                                   FileTypeShown fileType)
    : core::TDataForm(session, name), Fx("Fx", name), screenKey_(std::move(screenKey)) {
  setCaption({.en = "  Patient details", .ar = "  بيانات مريض"});
  for (auto [ds, dsName] : {std::pair{&db, "db"},
                            {&dbNational, "dbNational"},
                            {&dbClass, "dbClass"},
                            {&dbFileType, "dbFileType"}}) {
    ds->Name = dsName;
    ds->OwnerName = this->name();
    if (core::TUniMainModule* module = core::UniMainModule()) ds->SetConnection(&module->Conn);
    RegisterDataSet(*ds);
  }
  dbNational.ReadOnly = dbClass.ReadOnly = dbFileType.ReadOnly = true;
  Fx.Add(kNameItem, "الاسم غير صحيح. من فضلك أدخل الاسم الأول والأخير على الأقل.",
         "Incorrect name. Please enter the first and last name at least.");
  // These two texts are column names rather than messages, so rewording them would break whatever
  // reads the type name by them.
  Fx.Add(kTypeNameColumnItem, "Name_a", "Name_e");
  // AskAboutSameName fills @1 with the file number and @2 with the file type's name; both markers
  // must stay in both languages.
  Fx.Add(kSameNameItem, "اسم المريض موجود بالفعل في (@1 / @2). هل تريد الاستمرار في حفظ السجل ؟",
         "The patient's name already exists in (@1 / @2). Do you want continue saving the record ?");
  Fx.Add(kBirthDateItem, "لم تقم بإدخال تاريخ الميلاد.", "You did not enter birth date.");
  RegisterMsgHolder(Fx);

  db.OnNewRecord = [this](lib::Tx60ADODataSet&) { NewRecord(); };
  // The rights are checked in the dataset's events rather than in the buttons, so an edit begun
  // from the calendar or the Male box meets the same check as one begun by typing.
  db.BeforeInsert = [this](lib::Tx60ADODataSet&) { core::RequireRight({screenKey_, "Add"}, this); };
  db.BeforeEdit = [this](lib::Tx60ADODataSet&) { core::RequireRight({screenKey_, "Edit"}, this); };
  db.BeforeDelete = [this](lib::Tx60ADODataSet&) { core::RequireRight({screenKey_, "Delete"}, this); };
  db.BeforePost = [this](lib::Tx60ADODataSet&) { CheckBeforePost(); };
  for (lib::Tx60ADODataSet::Event* after : {&db.AfterOpen, &db.AfterClose, &db.AfterInsert, &db.AfterEdit,
                                            &db.AfterPost, &db.AfterCancel, &db.AfterDelete})
    *after = [this](lib::Tx60ADODataSet&) { NavButtons(); };
  // Moving to another row also calls RecordShown, because a derived screen may lock some boxes
  // depending on the patient shown.
  db.AfterScroll = [this](lib::Tx60ADODataSet&) {
    NavButtons();
    RecordShown();
  };
  // From here on field changes arrive in RecordChanged; the destructor has to take the observer
  // off again.
  db.AddObserver(this);

  BuildControls(fileType);
  core::SetupForm(*this);
  NavButtons();
}

// The list members are destroyed before the base form, so the combos are made to let go of them
// first. xFile_type is null on a screen with a fixed file type, hence the test.
TPatientFileForm::~TPatientFileForm() {
  db.RemoveObserver(this);
  for (web::LookupCombo* combo : {xFile_type, xNational_id, xClass_id})
    if (combo) combo->setListSource(nullptr, "", "");
}

void TPatientFileForm::BuildControls(FileTypeShown fileType) {
  auto* bar = add<web::Panel>("pnlToolbar", web::Align::Top);
  bar->setStyle(web::Panel::Style::Toolbar);
  btnSave_db = core::AddAction(*bar, "btnSave_db", {.en = "Save", .ar = "تخزين"}, [this] { SaveClick(); });
  btnCancel_db =
      core::AddAction(*bar, "btnCancel_db", {.en = "Cancel", .ar = "إهمال"}, [this] { CancelClick(); });
  // The patient data printout is not offered from this screen.
  btnPrint = core::AddAction(*bar, "btnPrint", {.en = "Print", .ar = "طباعة"}, nullptr);
  btnPrint->setVisible(false);
  btnClose = core::AddAction(*bar, "btnClose", {.en = "Close", .ar = "خروج"}, [this] { CloseClick(); });

  auto* g = add<web::FieldGrid>("pnlPatient", 2);
  g->setAlign(web::Align::Client);
  const web::Text fileTypeCaption{.en = "File type :", .ar = "نوع الملف :"};
  // Just one of xFile_type and FileType is created, so code that uses either must know which kind
  // of screen it is on or test the pointer.
  if (fileType == FileTypeShown::Picked) {
    xFile_type = g->addField<web::LookupCombo>(fileTypeCaption, "xFile_type");
    xFile_type->setListSource(&fileTypes_, "Item_id", "NameE", "NameA");
    xFile_type->setAllowEmpty(false);
  } else {
    FileType = g->addField<web::Label>(fileTypeCaption, "FileType");
  }
  xFile_id = g->addField<web::Edit>({.en = "File number :", .ar = "رقم الملف :"}, "xFile_id",
                                    web::EditKind::Integer);
  xCust_name = g->addField<web::Edit>({.en = "Arabic name :", .ar = "الاسم بالعربي :"}, "xCust_name");
  xCust_name->setMaxLength(kNameLength);
  xCust_name_e = g->addField<web::Edit>({.en = "English name :", .ar = "الاسم بالإنجليزي :"}, "xCust_name_e");
  xCust_name_e->setMaxLength(kNameLength);
  UniDBEdit1 = g->addField<web::Edit>({.en = "Reg. date :", .ar = "تاريخ التسجيل :"}, "UniDBEdit1",
                                      web::EditKind::Date);
  xNational_id = g->addField<web::LookupCombo>({.en = "Nationality :", .ar = "الجنسية :"}, "xNational_id");
  xNational_id->setListSource(&nationals_, "Item_id", "NameE", "NameA");
  auto* birth = g->addField<web::Panel>({.en = "Birth date :", .ar = "تاريخ الميلاد :"}, "pnlBirth_date");
  // The date fills the box and its calendar button keeps its own width at the end of the same line.
  xBirth_date_ = birth->add<web::Edit>("xBirth_date_", web::EditKind::Date);
  xBirth_date_->setAlign(web::Align::Client);
  xBirth_date = birth->add<web::SpeedButton>("xBirth_date", web::Text{.en = "...", .ar = "..."});
  xBirth_date->setAlign(web::Align::Right);
  xBirth_date->OnClick.connect([this](web::Button*) { BirthDateClick(); });
  xCust_Age = g->addField<web::Edit>({.en = "Age :", .ar = "العمر :"}, "xCust_Age");
  xCust_Age->setMaxLength(kAgeLength);
  xCust_Age->setKeyFilter(web::KeyFilter::Digits);
  auto* sex = g->addField<web::Panel>({.en = "Sex :", .ar = "الجنس :"}, "pnlSex");
  xFemale = sex->add<web::CheckBox>("xFemale", web::Text{.en = "Female", .ar = "أنثى"});
  // chMale is not bound to a field: it shows the opposite of Female, and a click on it writes
  // Female through MaleClick.
  chMale = sex->add<web::CheckBox>("chMale", web::Text{.en = "Male", .ar = "ذكر"});
  chMale->OnChange.connect([this](web::CheckBox*) { MaleClick(); });
  xIs_active =
      g->addField<web::CheckBox>({.en = "", .ar = ""}, "xIs_active", web::Text{.en = "Active", .ar = "فعال"});
  xPhone = g->addField<web::Edit>({.en = "Phone numbers :", .ar = "أرقام الهاتف :"}, "xPhone");
  xPhone->setMaxLength(kPhoneLength);
  xCard_id = g->addField<web::Edit>({.en = "Medical card no. :", .ar = "رقم البطاقة الطبية :"}, "xCard_id");
  xCard_id->setMaxLength(kCardLength);
  xClass_id = g->addField<web::LookupCombo>({.en = "Class :", .ar = "الفئة :"}, "xClass_id");
  xClass_id->setListSource(&classes_, "Class_id", "NameE", "NameA");
  xAddress = g->addWide<web::Memo>({.en = "Address :", .ar = "العنوان :"}, "xAddress");
  xRemarks = g->addWide<web::Memo>({.en = "Remarks :", .ar = "ملاحظات :"}, "xRemarks");

  if (xFile_type) fields_.Bind(*xFile_type, "File_type");
  fields_.Bind(*xFile_id, "File_id");
  fields_.Bind(*xCust_name, "Cust_name");
  fields_.Bind(*xCust_name_e, "Cust_name_e");
  // Dates are stored as integers, so the two date boxes are bound with BindDate instead of Bind.
  fields_.BindDate(*UniDBEdit1, "Reg_date");
  fields_.Bind(*xNational_id, "National_id");
  fields_.BindDate(*xBirth_date_, "Birth_date");
  fields_.Bind(*xCust_Age, "Cust_Age");
  fields_.Bind(*xFemale, "Female");
  fields_.Bind(*xIs_active, "Is_active");
  fields_.Bind(*xPhone, "Phone");
  fields_.Bind(*xCard_id, "Card_id");
  fields_.Bind(*xClass_id, "Class_id");
  fields_.Bind(*xAddress, "Address");
  fields_.Bind(*xRemarks, "Remarks");
  // One name is enough in the boxes, because RequireSomeName copies it into the empty one during
  // the save.
  web::RequireOneOf({xCust_name, xCust_name_e}, Fx.GetText(kNameItem));
  web::CheckRequiredBoxes(*btnSave_db);
}

// --- loading ---

void TPatientFileForm::OpenLists() {
  struct List {
    lib::Tx60ADODataSet* ds;
    const char* sql;
  } lists[] = {
      {&dbNational, kNationalityNamesSql},
      {&dbClass, kCashClassNamesSql},
      {&dbFileType, kFileTypeNamesSql},
  };
  for (const List& l : lists) {
    // With a fixed file type there is no combo to fill, so its list is not read.
    if (l.ds == &dbFileType && !xFile_type) continue;
    // Closing first makes each opening of the screen read the lists afresh, so newly defined
    // classes or nationalities appear.
    l.ds->Close();
    l.ds->CommandText = l.sql;
    l.ds->Open();
  }
}

// Opens the row of CustId and, with Append, starts a new record on the opened dataset. Failures
// are shown here and not passed on; the controls are then refreshed for whatever state db was left
// in.
void TPatientFileForm::LoadPatient(int64_t CustId, bool Append) {
  // The birth date is wanted where the clinic's settings say so, as they stand at each opening.
  const core::TUniMainModule* module = core::UniMainModule();
  // The form object is used again for later openings, so the requirement has to be taken off as
  // well as put on.
  if (module && module->SetupData.CheckBirthDate)
    web::RequireBox(*xBirth_date_, Fx.GetText(kBirthDateItem));
  else
    web::ForgetRequiredBox(*xBirth_date_);
  try {
    OpenLists();
    db.Close();
    db.CommandText = kPatientFileSql;
    db.Parameters = {db::Variant(CustId)};
    db.Open();
    // Append first meets the Add right in BeforeInsert; NewRecord then fills in the starting
    // values.
    if (Append) db.Append();
  } catch (const web::SilentAbort&) {
    // A refused right has shown its message; the screen stays without a new record.
  } catch (const std::exception& e) {
    core::ShowFailure(this, e, name());
  }
  ShowMale();
  NavButtons();
  RecordShown();
  // After a failed opening db is closed and the focus is left alone.
  if (db.Active()) xCust_name->SetFocus();
}

// The callback is moved into the dialog's closing handler, so it runs once the dialog ends and not
// when this method returns. An empty callback is allowed.
void TPatientFileForm::ShowWith(PatientFileCallback Callback) {
  core::ShowDialog<TPatientFileForm>(*this,
                                     [Callback = std::move(Callback)](TPatientFileForm& form, int result) {
                                       if (Callback) Callback(form.ResultOf(result));
                                     });
}

TPatientFileResult TPatientFileForm::ResultOf(int ModalResult) const {
  TPatientFileResult r;
  // Whatever closed the screen (the window's own close button too), a saved patient is handed over.
  r.ModalResult = Saved() || ModalResult == web::mrOk ? web::mrOk : web::mrCancel;
  r.SavedCust_id = LastCust_id;
  // The numbers come from the row on screen, which may be a new record that was never saved. A
  // caller should therefore tell a save by ModalResult or SavedCust_id, not by a filled Cust_id.
  if (core::HasCurrentRecord(db)) {
    r.File_type = static_cast<int16_t>(core::FieldAsInt(db, "File_type"));
    r.File_id = static_cast<int32_t>(core::FieldAsInt(db, "File_id"));
    r.Cust_id = core::FieldAsInt(db, "Cust_id");
  }
  return r;
}

// --- the steps of a save ---

void TPatientFileForm::RequireSomeName() {
  // Names holding only blanks count as empty. When both are empty the save aborts, so below at
  // most one of the two copies takes place. This must run before RequireFirstAndLastName, which
  // reads Cust_name alone: a patient typed only in English would otherwise be refused.
  lib::TField& name = db.FieldByName("Cust_name");
  lib::TField& nameE = db.FieldByName("Cust_name_e");
  if (core::FieldAsTrimmedText(&name).empty() && core::FieldAsTrimmedText(&nameE).empty())
    core::ShowMsgAndAbort(Fx.GetItem(kNameItem), this);
  if (core::FieldAsTrimmedText(&name).empty()) name.SetAsString(nameE.AsString());
  if (core::FieldAsTrimmedText(&nameE).empty()) nameE.SetAsString(name.AsString());
}

void TPatientFileForm::RequireFirstAndLastName() {
  if (!masterdata::HasFirstAndLastName(db.FieldByName("Cust_name").AsString()))
    core::ShowMsgAndAbort(Fx.GetItem(kNameItem), this);
}

// Item is the message to show, passed in because the derived screens keep it under different
// numbers, 6 and 7.
void TPatientFileForm::RequireFreeFileNumber(int Item) {
  lib::TField& fileId = db.FieldByName("File_id");
  // An existing patient whose number was not touched is not checked, since the patient's own row
  // would count as the holder. Correcting the phone of file 120 leaves 120 equal to its old value
  // and goes through; changing it to 121 is checked.
  const bool changed = db.State() == lib::DataSetState::Insert || !(fileId.Value() == fileId.OldValue());
  if (changed && FileNumberTaken(Database(), core::FieldAsInt(&fileId)))
    core::ShowMsgAndAbort(Fx.GetItem(Item), this);
}

// Only new records are compared, as a stored patient would match itself. The steps a screen runs
// before this one run again after a Yes, so they must bear repeating; both screens take their
// final numbers after it.
void TPatientFileForm::AskAboutSameName() {
  if (db.State() != lib::DataSetState::Insert) return;
  auto same = FindSameNamePatient(Database(), db.FieldByName("Cust_name").AsString(), owner().isArabic());
  if (!same) return;
  // @1 is replaced first, with digits only. In the other order a file type name that happened to
  // contain "@1" would be altered too.
  std::string question = core::ReplaceText(Fx.GetItem(kSameNameItem), "@1", std::to_string(same->File_id));
  question = core::ReplaceText(question, "@2", same->FileTypeName);
  // The save ends here and the question is asked; on Yes the save runs again and goes on from here.
  owner().ConfirmOrAbort(web::Text::Same(question), false);
}

// Repeats at the save what LoadPatient asked of the box, with the setting read again, so a change
// made while the screen was open counts.
void TPatientFileForm::RequireBirthDateWhenAsked() {
  const core::TUniMainModule* module = core::UniMainModule();
  if (module && module->SetupData.CheckBirthDate &&
      !lib::IsValidIntDate(static_cast<int>(core::FieldAsInt(db, "Birth_date"))))
    core::ShowMsgAndAbort(Fx.GetItem(kBirthDateItem), this);
}

void TPatientFileForm::CompleteRecord() {
  // A phone that was never entered stays null instead of becoming an empty text.
  lib::TField& phone = db.FieldByName("Phone");
  if (!phone.IsNull()) phone.SetAsString(core::FilterNumberText(phone.AsString()));
  const int birth = static_cast<int>(core::FieldAsInt(db, "Birth_date"));
  // A known birth date overrules whatever age was typed; without one the typed age is stored.
  if (birth > 0) db.FieldByName("Cust_Age").SetAsInteger(masterdata::AgeInYears(birth, Today()));
  // Other screens read "no class" as 0.
  lib::TField& cls = db.FieldByName("Class_id");
  if (cls.IsNull()) cls.SetAsInteger(0);
}

// An empty Criteria numbers over all of Customers, while "File_type = ?" with one bound value
// numbers within that type. For a number that is to be kept, the caller must already hold the key
// lock of Customers.
void TPatientFileForm::TakeNextNumber(const char* Field, std::string_view Criteria,
                                      std::span<const db::Variant> Params) {
  core::TakeNextID(db.FieldByName(Field), "Customers", Criteria, Params, this);
}

// --- saving and closing ---

bool TPatientFileForm::Editing() const {
  return db.Active() && (db.State() == lib::DataSetState::Insert || db.State() == lib::DataSetState::Edit);
}

void TPatientFileForm::SavePatient() {
  // With nothing being edited there is nothing to write, and LastCust_id keeps its earlier value.
  if (!Editing()) return;
  db.Post();
  // Read after the post, because Cust_id may have been taken during it. A refused save leaves Post
  // by an exception and never gets here.
  LastCust_id = core::FieldAsInt(db, "Cust_id");
}

void TPatientFileForm::CloseScreen() {
  Close(Saved() ? web::mrOk : web::mrCancel);
}

void TPatientFileForm::SaveClick() {
  SavePatient();
  CloseScreen();
}

void TPatientFileForm::CancelClick() {
  // Cancelling the edit of a stored patient leaves the screen open on that patient.
  core::Button_BDClick(*this, btnCancel_db);
  // A new record cancelled leaves nothing to show.
  if (!core::HasCurrentRecord(db)) CloseScreen();
}

// --- the birth date and the sex ---

void TPatientFileForm::BirthDateClick() {
  if (!core::HasCurrentRecord(db)) return;
  core::ShowCalendar(
      [this](core::TTUniFormCalendar& calendar, int result) {
        if (result != web::mrOk || calendar.Date <= 0) return;
        // Editing starts only once a date has been picked, so just looking at the calendar neither
        // changes the record's state nor asks for the Edit right.
        if (!Editing()) core::StartEditing(db);
        // Setting the field also brings the age up to date, through RecordChanged.
        db.FieldByName("Birth_date").SetAsInteger(core::StoredDate(calendar.Date));
      },
      false);
}

// A null field means the change is not tied to one field, so the Male box is refreshed then as
// well. Only a record being edited gets its age written, so merely showing a row does not alter
// it. Cust_Age matches neither name tested here, so writing it cannot start a loop.
void TPatientFileForm::RecordChanged(lib::Tx60ADODataSet&, lib::TField* field) {
  if (field && core::SameText(field->FieldName(), "Birth_date") && Editing()) {
    // The age follows a known birth date; without one a typed age stays.
    try {
      const int birth = static_cast<int>(core::FieldAsInt(field));
      if (birth > 0) db.FieldByName("Cust_Age").SetAsInteger(masterdata::AgeInYears(birth, Today()));
    } catch (const std::exception&) {
    }
  }
  if (!field || core::SameText(field->FieldName(), "Female")) ShowMale();
}

void TPatientFileForm::ShowMale() {
  // Female set gives an unticked box; Female not set, or no record at all, gives a ticked one. The
  // pointer is tested because the dataset's events are connected before the controls exist.
  if (chMale) chMale->setChecked(!core::HasCurrentRecord(db) || !core::FieldAsBool(db, "Female"));
}

void TPatientFileForm::MaleClick() {
  // With no record to write to, the click is undone.
  if (!core::HasCurrentRecord(db)) {
    ShowMale();
    return;
  }
  // The tick is read before editing starts, because a refresh on the way could set the box back to
  // the stored value.
  const bool male = chMale->Checked();
  try {
    if (!Editing()) core::StartEditing(db);
  } catch (...) {
    // When the edit cannot start, for instance because the right is refused, the box goes back to
    // what the record says and the failure travels on.
    ShowMale();
    throw;
  }
  db.FieldByName("Female").SetAsBoolean(!male);
}

void TPatientFileForm::NavButtons() {
  core::UpdateNavButtons(*this);
}

// Gives the current date as the integer the date fields store; the time is dropped.
int TPatientFileForm::Today() {
  int date = 0, time = 0;
  core::GetNowDateTime(date, time);
  return date;
}

// Needs the session's main module to exist, so call it only from steps that run once the screen is
// in use.
db::Connection& TPatientFileForm::Database() {
  return core::UniMainModule()->Conn.Database();
}

}  // namespace care
