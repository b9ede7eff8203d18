/*
 * Edits dental laboratory transactions one record at a time. The constructor registers the data
 * sets, wires their events and builds the bound controls; Prepare then checks login and right,
 * opens the lists and last the transactions. From there the data set's events drive the screen:
 * moving, editing or saving calls ShowRecord, which fills what no binding covers, the patient's
 * name and the tooth's picture. Each save passes through CheckBeforePost, which also settles the
 * number. The two pickers write straight into the fields, after Editable has put the row into
 * edit.
 */
#include "care/dental_trans/teeth_transactions.h"

#include "care/dental/teeth_pictures.h"
#include "care/dental_trans/dental_trans_records.h"
#include "care/pickers/patient_pickers.h"
#include "care/screen_message.h"
#include "core/calendar_form.h"
#include "core/data_access.h"
#include "core/date_texts.h"
#include "core/field_values.h"
#include "core/form_setup.h"
#include "core/kit/screen_opener.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/navigator_buttons.h"
#include "core/picture_files.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "core/uni_main_module.h"
#include "library/tx11_time_field.h"
#include "masterdata/doctors/doctor_records.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/image.h"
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

// Named because CheckBeforePost uses it directly, while items 1 to 5 are reached by counting.
constexpr int kNumberTakenItem = 6;

// Items 1 to 5 are the save's refusals, in the order the save checks them.
constexpr ScreenMessage kTeethTransactionMessages[] = {
    {1, "من فضلك اختر السن.", "Please choose the tooth."},
    {2, "من فضلك اختر المريض.", "Please choose the patient."},
    {3, "من فضلك اختر معمل الأسنان.", "Please choose the dental laboratory."},
    {4, "من فضلك اختر الطبيب المحول.", "Please choose the referring doctor."},
    {5, "من فضلك اختر الفني.", "Please choose the technician."},
    {kNumberTakenItem, "رقم الإجراء موجود من قبل.", "This transaction number already exists."},
};

}  // namespace

TTeethTransactions::TTeethTransactions(web::Session& session)
    : core::TClinicalRecordForm(session, {.ScreenKey = core::rights::Dental_Trans,
                                          .FormName = "TeethTransactions",
                                          .Caption = {.en = "Teeth transactions", .ar = "اجراءات الاسنان"},
                                          .Table = "DentalLabTrans",
                                          .KeyField = "Trans_Id",
                                          .DataSetName = "db"}) {
  AddRecord(db);
  for (auto [ds, name] : {std::pair{&dbLabs, "dbLabs"},
                          {&dbDoctors, "dbDoctors"},
                          {&dbTechnicians, "dbTechnicians"},
                          {&dbTeeth, "dbTeeth"}})
    AddLookup(*ds, name);
  db.AddField<lib::Tx11TimeField>("Trans_Time");
  // The texts have to be in Fx before BuildControls runs, since it reads items 1 to 5 for the
  // required boxes.
  for (const auto& f : kTeethTransactionMessages) Fx.Add(f.id, f.arabic, f.english);
  WireEvents();
  BuildControls();
  core::SetupForm(*this);
  core::UpdateNavButtons(*this);
}

// The list sources are members of this class, so they are destroyed before the base part of the
// form. Detaching the combos here keeps them from pointing at sources that no longer exist.
TTeethTransactions::~TTeethTransactions() {
  for (web::LookupCombo* combo : {xLabID, XDocID, xTechnical, xTeethId})
    if (combo) combo->setListSource(nullptr, "", "");
}

void TTeethTransactions::BuildControls() {
  web::Panel* bar = core::AddToolbar(*this);
  const std::pair<const char*, web::Text> navigator[] = {
      {"btnPrior_db", {.en = "Perior", .ar = "السابق"}},  {"btn_Save_db", {.en = "Save", .ar = "حفظ"}},
      {"btn_Add_db", {.en = "Add", .ar = "إضافة"}},       {"btn_Del_db", {.en = "Delete", .ar = "حذف"}},
      {"btn_Cancel_db", {.en = "Cancel", .ar = "إلغاء"}}, {"btnNext_db", {.en = "Next", .ar = "التالي"}},
  };
  for (const auto& [name, caption] : navigator) core::AddNavigatorAction(*this, *bar, name, caption);
  core::AddAction(
      *bar, {.Name = "btnClose", .Caption = {.en = "Close", .ar = "إغلاق"}, .OnClick = [this] { Exit(); }});

  auto* g = add<web::FieldGrid>("pnlTrans", 3);
  g->setAlign(web::Align::Top);
  xTrans_Id = g->addField<web::Edit>({.en = "No.", .ar = "الرقم"}, "xTrans_Id", web::EditKind::Integer);
  xTrans_dateEdit = g->addField<web::Edit>({.en = "Trans date", .ar = "التاريخ"}, "xTrans_dateEdit");
  xTrans_date = g->add<web::SpeedButton>("xTrans_date", web::Text{.en = "...", .ar = "..."});
  xTrans_Time = g->addField<web::Edit>({.en = "Trans Time", .ar = "الوقت"}, "xTrans_Time");
  xTrans_Time->setMaxLength(5);
  xCustIDName_ = g->addField<web::Edit>({.en = "Patient name", .ar = "اسم المريض"}, "xCustIDName_");
  xCustIDName_->setReadOnly(true);  // chosen with the picker only
  xCustID = g->add<web::SpeedButton>("xCustID", web::Text{.en = "...", .ar = "..."});
  xLabID = g->addField<web::LookupCombo>({.en = "Lab Name", .ar = "اسم المعمل"}, "xLabID");
  XDocID = g->addField<web::LookupCombo>({.en = "Doctor name", .ar = "اسم الطبيب"}, "XDocID");
  xTechnical = g->addField<web::LookupCombo>({.en = "Technical ", .ar = "الفني"}, "xTechnical");
  xTeethId = g->addField<web::LookupCombo>({.en = "Teeth Id", .ar = "رقم السن"}, "xTeethId");
  xCost = g->addField<web::Edit>({.en = "Cost", .ar = "التكلفة"}, "xCost", web::EditKind::Amount);
  xRemarks = g->addWide<web::Memo>({.en = "Remarks", .ar = "ملاحظات"}, "xRemarks", 3);

  imgImgTooth = add<web::Image>("imgImgTooth");
  imgImgTooth->setAlign(web::Align::Client);
  imgImgTooth->setStretch(true);

  xLabID->setListSource(&labs_, "Lab_id", "Name_e", "Name_a");
  XDocID->setListSource(&doctors_, "Doctor_id", "Name_e", "Name_a");
  xTechnical->setListSource(&technicians_, "Techn_id", "Name_e", "Name_a");
  // The key also serves as both names, so a tooth is listed by its number in either language.
  xTeethId->setListSource(&teeth_, "Tooth_id", "Tooth_id", "Tooth_id");

  // Cust_ID has no binding here: its box shows a name, not the number, so ShowRecord has to fill
  // it after each change of the patient.
  fields_.Bind(*xTrans_Id, "Trans_Id");
  fields_.BindDate(*xTrans_dateEdit, "Trans_date");
  fields_.Bind(*xTrans_Time, "Trans_Time");
  fields_.Bind(*xLabID, "Lab_ID");
  fields_.Bind(*XDocID, "Ref_doctor_ID");
  fields_.Bind(*xTechnical, "Techn_Id");
  fields_.Bind(*xTeethId, "Tooth_id");
  fields_.Bind(*xCost, "Cost");
  fields_.Bind(*xRemarks, "Remarks");
  // In the order the save checks them.
  const std::pair<web::Control*, int> required[] = {
      {xTeethId, 1}, {xCustIDName_, 2}, {xLabID, 3}, {XDocID, 4}, {xTechnical, 5}};
  // Each number is both the message shown for the box and its place in CheckBeforePost's list; a
  // box added or moved here needs the same change there and in the messages.
  for (const auto& [box, item] : required) web::RequireBox(*box, Fx.GetText(item));
  // Connected after the binding, so the field already holds the chosen tooth.
  xTeethId->OnChange.connect([this](web::LookupCombo*) { ShowPicture(); });

  xCustID->OnClick.connect([this](web::Button*) { PickPatient(); });
  xTrans_date->OnClick.connect([this](web::Button*) { PickDate(); });
}

void TTeethTransactions::WireEvents() {
  // The rights hang on the data set's events rather than on the buttons, so an edit begun by a
  // picker through Editable is checked in the same way as one begun from the toolbar.
  db.BeforeInsert = [](lib::Tx60ADODataSet&) {
    core::RequireRight({core::rights::Dental_Trans, "Add", core::Refusal::NotPermitted});
  };
  db.BeforeEdit = [](lib::Tx60ADODataSet&) {
    core::RequireRight({core::rights::Dental_Trans, "Edit", core::Refusal::NotPermitted});
  };
  db.BeforeDelete = [](lib::Tx60ADODataSet&) {
    core::RequireRight({core::rights::Dental_Trans, "Delete", core::Refusal::NotPermitted});
  };
  db.OnNewRecord = [this](lib::Tx60ADODataSet& d) {
    int today = 0, now = 0;
    core::GetNowDateTime(today, now);
    // Remembered besides being written to the field, because the save compares the two to learn
    // whether the user typed another number.
    offeredId_ = core::GetNextID("DentalLabTrans", "Trans_Id", "");
    d.FieldByName("Trans_Id").SetAsVariant(offeredId_);
    d.FieldByName("Trans_date").SetAsInteger(today);
    d.FieldByName("Trans_Time").SetAsInteger(now);
    d.FieldByName("Cost").SetAsInteger(0);
    d.FieldByName("Deleted").SetAsInteger(0);
  };
  db.BeforePost = [this](lib::Tx60ADODataSet& d) {
    CheckBeforePost(d);
    // The state is read before the post because afterwards the row no longer counts as an insert;
    // AfterPost needs to know which it was. It comes after the checks, so a refused save does not
    // reach it.
    postedNew_ = d.State() == lib::DataSetState::Insert;
  };
  db.AfterPost = [this](lib::Tx60ADODataSet& d) {
    // A new transaction is added where the cursor stood; read again, the screen steps in number order.
    if (postedNew_ && !closing_) {
      postedNew_ = false;
      d.Requery();
    }
    ShowRecord();
    core::UpdateNavButtons(*this);
  };
  // One handler serves the six events that can change which row is shown or what it holds.
  // AfterPost stays separate because it may have to read the list again first. While the form is
  // closing the handler leaves the controls alone.
  for (lib::Tx60ADODataSet::Event* after :
       {&db.AfterOpen, &db.AfterInsert, &db.AfterEdit, &db.AfterCancel, &db.AfterDelete, &db.AfterScroll})
    *after = [this](lib::Tx60ADODataSet&) {
      if (closing_) return;
      ShowRecord();
      core::UpdateNavButtons(*this);
    };
}

void TTeethTransactions::CheckBeforePost(lib::Tx60ADODataSet& d) {
  // Position and message go together: item 3 tests required[2], "Lab_ID", and shows message 3. A
  // field that reads as 0 counts as not chosen, and the first one missing ends the save.
  const char* required[] = {"Tooth_id", "Cust_ID", "Lab_ID", "Ref_doctor_ID", "Techn_Id"};
  for (int item = 1; item <= 5; ++item)
    if (core::FieldAsInt(d, required[item - 1]) == 0) core::ShowMsgAndAbort(Fx.GetItem(item), this);

  lib::TField& key = d.FieldByName("Trans_Id");
  // Suppose 120 was offered. Left at 120, or set to 0, the new row takes a fresh number and skips
  // the check below; changed to 500, it falls through and 500 is checked against the table. An
  // existing transaction never gets a new number here.
  if (d.State() == lib::DataSetState::Insert &&
      (key.Value() == offeredId_ || core::FieldAsInt(d, "Trans_Id") <= 0)) {
    // The number offered at Add is taken again inside the save, under the key lock, so a transaction
    // another session saved meanwhile does not make this one fail.
    key.SetAsInteger(0);
    TakeRecordNumber();
    return;
  }
  // A number the user typed is the user's: one another transaction has is refused.
  const int64_t number = core::FieldAsInt(d, "Trans_Id");
  // Only an existing transaction can arrive here with zero or less, as an insert with such a
  // number was renumbered above.
  if (number <= 0) core::ShowMsgAndAbort(Fx.GetItem(kNumberTakenItem), this);
  // The old value leaves the row itself out of the search: saving transaction 57 under its own
  // number looks for a 57 that is not 57 and finds none. For an insert with a typed number there
  // is no earlier value to leave out.
  if (DentalTransNumberTaken(number, key.OldValue()))
    core::ShowMsgAndAbort(Fx.GetItem(kNumberTakenItem), this);
}

// Login and the right come before any data set is opened, so a refused user's form closes without
// having read a row. The flag is cleared first because the event handlers and the picker callbacks
// do nothing while it is set.
void TTeethTransactions::Prepare() {
  closing_ = false;
  if (!RequireLogin()) return;
  try {
    core::RequireRight({core::rights::Dental_Trans, "Open"});
  } catch (const web::SilentAbort&) {
    Close();
    return;
  }
  // The lists open before the transactions, so the combos have their rows when the first record
  // appears.
  core::OpenDataSet(dbLabs, kDentalLabNamesSql, true);
  core::OpenDataSet(dbDoctors, masterdata::kDoctorNamesSql, true);
  core::OpenDataSet(dbTechnicians, kTechnicianNamesSql, true);
  core::OpenDataSet(dbTeeth, kToothPicturesSql, true);
  core::OpenDataSet(db, kDentalTransSql);
  ShowRecord();
  core::UpdateNavButtons(*this);
}

void TTeethTransactions::ShowRecord() {
  const bool onRecord = db.Active() && core::HasCurrentRecord(db);
  // Set on each call, with 0 standing for no patient when there is no current record.
  xCustIDName_->setText(
      core::PatientName(onRecord ? core::FieldAsInt(db, "Cust_ID") : 0).pick(core::CurrentIsArabic()));
  ShowPicture();
}

// The name is looked up in the table each time instead of being taken from dbTeeth, which was read
// when the screen opened, so a picture changed since then is found. The image is loaded even when
// the path stayed blank; otherwise the previous tooth's picture would remain.
void TTeethTransactions::ShowPicture() {
  std::string imagePath;
  if (db.Active() && core::HasCurrentRecord(db)) {
    const int64_t tooth = core::FieldAsInt(db, "Tooth_id");
    if (tooth != 0) {
      imagePath = ToothPicturePath(tooth);
    }
  }
  core::LoadImages(*imgImgTooth, imagePath, TeethPictureFolder());  // "0" or blank leaves it empty
}

void TTeethTransactions::Editable() {
  if (!Editing()) db.Edit();
}

void TTeethTransactions::PickPatient() {
  if (!db.Active()) return;
  SelectPatient([this](TCustSelecTUniForm& dialog, int result) {
    // This runs when the dialog is answered, which can be after the form began to close or its
    // data set was closed, so both are checked again. A result without a patient number changes
    // nothing.
    if (result != web::mrOk || dialog.Cust_id <= 0 || closing_ || !db.Active()) return;
    Editable();
    db.FieldByName("Cust_ID").SetAsVariant(db::Variant(dialog.Cust_id));
    // Needed because none of the wired events reports a field change: AfterEdit fired inside
    // Editable, while the row still held the former patient.
    ShowRecord();
  });
}

void TTeethTransactions::PickDate() {
  if (!db.Active()) return;
  core::ShowCalendar(
      [this](core::TTUniFormCalendar& calendar, int result) {
        // A date of 0 means that none was picked. The remaining checks guard against an answer
        // that comes after the form has gone.
        if (result != web::mrOk || calendar.Date == 0 || closing_ || !db.Active()) return;
        Editable();
        // The calendar's date is converted to the stored form first. The date box is bound to this
        // field, so no ShowRecord follows, unlike in PickPatient.
        db.FieldByName("Trans_date").SetAsInteger(core::StoredDate(calendar.Date));
      },
      false, xTrans_dateEdit);
}

void OpenTeethTransactions() {
  // The right is asked for before the screen is made, and again by Prepare, which runs as its
  // Shown step.
  core::OpenScreen<TTeethTransactions>(
      {core::ServiceCheck::OpenRight, core::rights::Dental_Trans},
      {.Again = core::LeaveAsItIs, .Shown = &TTeethTransactions::Prepare, .AnyoneLoggedIn = false});
}

}  // namespace care
