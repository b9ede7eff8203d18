/*
 * Carries one record from opening through editing, saving and cancelling to closing. AddRecord has
 * to come first, because the other record methods dereference record_. After WireRecordEvents the
 * data set's events drive the screen: the toolbar actions call Edit, Post or Cancel, and the
 * handlers check rights, remember the saved number and refresh the texts and buttons. Two fields
 * are shared along the way: trans_id_ is the number the queries read by, and closing_ tells
 * AfterCancel whether giving up a new record may close the screen.
 */
#include "core/kit/clinical_record_form.h"

#include <exception>
#include <utility>

#include "core/data_access.h"
#include "core/date_texts.h"
#include "core/field_controls.h"
#include "core/field_values.h"
#include "core/form_setup.h"
#include "core/kit/toolbar_actions.h"
#include "core/messages.h"
#include "core/navigator_buttons.h"
#include "core/screen_rights.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "library/tx60_ado_dataset.h"
#include "platform/web/edit.h"
#include "platform/web/field_grid.h"
#include "platform/web/label.h"
#include "platform/web/panel.h"
#include "platform/web/required_boxes.h"
#include "platform/web/session.h"
#include "platform/web/silent_abort.h"

namespace core {
namespace {

const web::Text kNoDeleteRight{.en = "You don't have permition to delete.", .ar = "ليس لديك صلاحية الحذف."};
const web::Text kCancelledNoChange{.en = "This record has been deleted, you can't change record.",
                                   .ar = "هذا السجل تم إلغاؤه، لا يمكنك تعديله."};
const web::Text kCancelledStatus{.en = "This record is deleted.", .ar = "هذا السجل ملغى."};

// ExecSQL reports failure only by its result, so the reason is fetched from the connection; with
// no connection at all, an Unreachable error is built to have something to show.
void ShowConnectionError(web::Form* form) {
  lib::Tx11AdoConnection* conn = SessionConnection();
  ShowFailure(form, conn ? conn->LastError() : db::Error(failure::Kind::Unreachable, "not connected"),
              form ? form->name() : std::string());
}

}  // namespace

web::Text PatientName(int64_t Cust_id) {
  if (Cust_id <= 0) return {};
  return DLookupName("Customers", "Cust_name_e", "Cust_name", "Cust_ID = ?", db::Row{Cust_id});
}

// Kind is moved from last. The base and Fx read Kind.FormName first, which holds only while kind_
// is declared after Fx in the class.
TClinicalRecordForm::TClinicalRecordForm(web::Session& session, TClinicalRecordKind Kind)
    : TDataForm(session, Kind.FormName), Fx("Fx", Kind.FormName), kind_(std::move(Kind)) {
  setCaption(kind_.Caption);
  RegisterMsgHolder(Fx);
  // Closing gives up what was not saved (the form is freed with its data); closing_ keeps the cancel of a
  // new record from closing the screen a second time.
  OnClose.connect([this] {
    closing_ = true;
    // An exception from the cancel ends here, so it does not interrupt the closing.
    try {
      GiveUpEdits();
    } catch (...) {
    }
  });
}

void TClinicalRecordForm::GiveUpEdits() {
  if (Editing()) record_->Cancel();
}

void TClinicalRecordForm::RefuseCancelled() {
  ShowMsgAndAbort(LangText(kCancelledNoChange.ar, kCancelledNoChange.en), this);
}

void TClinicalRecordForm::RefuseDelete() {
  ShowMsgAndAbort(LangText(kNoDeleteRight.ar, kNoDeleteRight.en), this);
}

// Keeps a pointer and does not take ownership: ds must live as long as the form's methods may be
// called, which a member of the derived screen does.
void TClinicalRecordForm::AddRecord(lib::Tx60ADODataSet& ds) {
  record_ = &ds;
  ds.Name = kind_.DataSetName;
  ds.OwnerName = name();
  if (TUniMainModule* module = UniMainModule()) ds.SetConnection(&module->Conn);
  RegisterDataSet(ds);
}

void TClinicalRecordForm::AddLookup(lib::Tx60ADODataSet& ds, std::string Name) {
  ds.Name = std::move(Name);
  ds.OwnerName = name();
  ds.ReadOnly = true;
  if (TUniMainModule* module = UniMainModule()) ds.SetConnection(&module->Conn);
  RegisterDataSet(ds);
}

// True for an unsaved new record as well as for a change to a stored one.
bool TClinicalRecordForm::Editing() const {
  return record_->Active() &&
         (record_->State() == lib::DataSetState::Edit || record_->State() == lib::DataSetState::Insert);
}

int64_t TClinicalRecordForm::RecordInt(const char* Field) const {
  return FieldAsInt(*record_, Field);
}

// A row still being inserted has nothing stored yet, so it does not count as cancelled whatever
// its Deleted field holds.
bool TClinicalRecordForm::Cancelled() const {
  return HasCurrentRecord(*record_) && record_->State() != lib::DataSetState::Insert &&
         VarAsBool(record_->FieldByName("Deleted").OldValue());
}

// --- events ---

void TClinicalRecordForm::WireRecordEvents() {
  lib::Tx60ADODataSet& d = *record_;
  // A missing right leaves by an exception, which stops the insert before a row appears;
  // OpenRecord catches it when the insert was its own Append.
  d.BeforeInsert = [this](lib::Tx60ADODataSet&) { RequireRight({kind_.ScreenKey, "Add"}, this); };
  d.BeforeEdit = [this](lib::Tx60ADODataSet&) { CheckRecordEdit(); };
  // A new record is opened with trans_id_ 0 and gets its number during the save, so TransId() is
  // right for it only from here on.
  d.AfterPost = [this](lib::Tx60ADODataSet&) {
    trans_id_ = static_cast<int32_t>(RecordInt(kind_.KeyField.c_str()));
    RecordShown();
  };
  d.AfterCancel = [this](lib::Tx60ADODataSet&) {
    RecordShown();
    // Cancelling a change to a stored record leaves its row in the data set and the screen stays.
    // Cancelling a new one leaves no row, because the query for number 0 found none.
    if (!closing_ && !HasCurrentRecord(*record_)) Exit();  // a new record given up closes the screen
  };
  // AfterPost and AfterCancel are not in this list because they do more than refresh; adding them
  // here would overwrite the handlers set above.
  for (lib::Tx60ADODataSet::Event* after :
       {&d.AfterOpen, &d.AfterInsert, &d.AfterEdit, &d.AfterDelete, &d.AfterScroll})
    *after = [this](lib::Tx60ADODataSet&) { RecordShown(); };
}

void TClinicalRecordForm::CheckRecordEdit() {
  RequireEditRight();
  if (Cancelled()) RefuseCancelled();
}

void TClinicalRecordForm::RequireEditRight() {
  RequireRight({kind_.ScreenKey, "Edit"}, this);
}

void TClinicalRecordForm::RecordShown() {
  ShowRecordTexts();
  UpdateNavButtons(*this);
}

void TClinicalRecordForm::TakeRecordNumber() {
  lib::TField& key = record_->FieldByName(kind_.KeyField);
  // Largest plus one, under the key lock held until the row is in.
  if (FieldAsInt(&key) <= 0) TakeNextID(key, kind_.Table, {}, {}, this);
}

// --- layout ---

web::Panel* TClinicalRecordForm::AddRecordToolbar(const TRecordToolbar& Buttons) {
  web::Panel* bar = AddToolbar(*this, "pnlTools");
  // The names are references into Buttons, which lets the loop recognise Save by address even if
  // two names were equal. The click handler copies only the member pointer, so it does not depend
  // on Buttons after the call, and RefreshRecord, being virtual, still reaches a derived override.
  const struct {
    const std::string& name;
    web::Text caption;
    void (TClinicalRecordForm::*action)();
  } actions[] = {
      {Buttons.Save, {.en = "Save", .ar = "تخزين"}, &TClinicalRecordForm::SaveRecord},
      {Buttons.Cancel, {.en = "Cancel", .ar = "إهمال"}, &TClinicalRecordForm::CancelEdit},
      {Buttons.Delete, {.en = "Delete", .ar = "إلغاء"}, &TClinicalRecordForm::CancelRecord},
      {Buttons.Print, {.en = "Print", .ar = "طباعة"}, &TClinicalRecordForm::Print},
      {Buttons.Refresh, {.en = "Refresh", .ar = "تحديث"}, &TClinicalRecordForm::RefreshRecord},
      {Buttons.Exit, Buttons.ExitCaption, &TClinicalRecordForm::Exit},
  };
  for (const auto& a : actions) {
    if (a.name.empty()) continue;
    web::Button* button = AddAction(
        *bar,
        {.Name = a.name, .Caption = a.caption, .OnClick = [this, action = a.action] { (this->*action)(); }});
    if (&a.name == &Buttons.Save) web::CheckRequiredBoxes(*button);
  }
  // RequireRecordBox ties its boxes to this name, which is empty until the toolbar has been built.
  saveButton_ = Buttons.Save;
  return bar;
}

void TClinicalRecordForm::RequireRecordBox(web::Control& Box, int Item) {
  web::RequireBox(Box, Fx.GetText(Item), saveButton_);
}

web::FieldGrid* TClinicalRecordForm::AddRecordHeader(int Columns, const TRecordHeader& Names) {
  auto* g = add<web::FieldGrid>("pnlHeader", Columns);
  g->setAlign(web::Align::Top);
  xTrans_ID = g->addField<web::Edit>(Names.NumberCaption, Names.Number);
  xTrans_ID->setReadOnly(true);  // numbers are given at the first save
  xCustName = g->addField<web::Label>({.en = "Patient :", .ar = "المريض :"}, "xCustName", web::Text{});
  xDate = g->addField<web::Label>({.en = "Date :", .ar = "التاريخ :"}, Names.Date, web::Text{});
  xTimeStr = g->addField<web::Label>({.en = "Time :", .ar = "الوقت :"}, "xTimeStr", web::Text{});
  return g;
}

void TClinicalRecordForm::AddCancelledStatus(web::FieldGrid& Header, bool Wide) {
  xDeletedStatus = Wide ? Header.addWide<web::Label>(web::Text{}, "xDeletedStatus", web::Text{})
                        : Header.addField<web::Label>(web::Text{}, "xDeletedStatus", web::Text{});
}

// Each control is tested for null because a screen may leave out the header or the status line.
// Without a current record the texts are blanked, so nothing of the previous record remains.
void TClinicalRecordForm::ShowRecordTexts() {
  const bool has = HasCurrentRecord(*record_);
  if (xCustName) xCustName->setCaption(PatientName(has ? RecordInt("Cust_ID") : 0));
  if (xDate) {
    const int date =
        has && !kind_.DateField.empty() ? static_cast<int>(RecordInt(kind_.DateField.c_str())) : 0;
    xDate->setCaption(web::Text::Same(date > 0 ? IntDateToStr(date) : ""));
  }
  if (xTimeStr) {
    // Unlike the date, a stored 0 is formatted too; the text is blank only when there is no record
    // or the screen names no time column.
    const bool time = has && !kind_.TimeField.empty();
    xTimeStr->setCaption(
        web::Text::Same(time ? IntTimeToStr(static_cast<int>(RecordInt(kind_.TimeField.c_str()))) : ""));
  }
  if (xDeletedStatus) {
    const bool cancelled = has && FieldAsBool(&record_->FieldByName("Deleted"));
    xDeletedStatus->setCaption(cancelled ? kCancelledStatus : web::Text{});
    xDeletedStatus->setVisible(cancelled);
  }
}

// --- opening ---

bool TClinicalRecordForm::RequireLogin() {
  const TUniMainModule* module = UniMainModule();
  if (module && module->UserInfo.User_id != 0) return true;
  if (Showing())
    Close();
  else
    owner().release(this);
  // A form not yet shown has just been released, so on false the caller must return without using
  // it.
  return false;
}

bool TClinicalRecordForm::OpenRecord(int32_t TransId, int64_t CustId) {
  // Set before the query, so that event handlers running during the opening or the Append already
  // see the new number and patient.
  trans_id_ = TransId;
  cust_id_ = CustId;
  try {
    // Only the number is a parameter. The table and column names are joined into the text, so they
    // must come from the screen's own kind_ and not from input.
    OpenDataSet(*record_, "Select * From " + kind_.Table + " Where " + kind_.KeyField + " = ?", false,
                db::Row{trans_id_});
    if (trans_id_ == 0 && record_->Active()) record_->Append();
  } catch (const web::SilentAbort&) {
    // the refusal has been shown; the screen shows without a record
  } catch (const std::exception& e) {
    ShowFailure(this, e, name());
  }
  if (trans_id_ > 0 && record_->Active() && record_->IsEmpty()) {
    // A number that no record has (removed while a list still showed it): said, rather than an empty screen.
    ShowMsg(this, LangText("السجل المطلوب غير موجود.", "The required record doesnt exists."));
    // A form already on screen stays open without a record, and the result is still true.
    if (!Showing()) {
      owner().release(this);
      return false;
    }
  }
  return true;
}

void TClinicalRecordForm::CancelQuietly() {
  if (!Editing()) return;
  // AfterCancel looks at closing_ while Cancel runs, so the flag is set before the call. It is
  // reset afterwards because a later Cancel of a new record should close the screen again.
  closing_ = true;
  record_->Cancel();
  closing_ = false;
}

// --- toolbar actions ---

void TClinicalRecordForm::SaveRecord() {
  if (Editing()) record_->Post();
}

// Unlike CancelQuietly, this closes the screen when the record given up was a new one, by way of
// AfterCancel.
void TClinicalRecordForm::CancelEdit() {
  if (Editing()) record_->Cancel();
}

void TClinicalRecordForm::CancelRecord() {
  // RefuseDelete does not return, so nothing below runs without the right.
  if (!CheckPermission(kind_.ScreenKey, "Delete")) RefuseDelete();
  if (!HasCurrentRecord(*record_) || Cancelled()) return;
  const int32_t target = static_cast<int32_t>(RecordInt(kind_.KeyField.c_str()));
  if (target <= 0) return;  // nothing saved yet: Cancel gives a new record up
  // The record asked about is the one cancelled, whatever the screen shows when the answer comes.
  owner().Confirm(
      kind_.CancelQuestion,
      [this, target] {
        // Asked again because the answer comes later, when the right may no longer be there.
        if (!CheckPermission(kind_.ScreenKey, "Delete")) RefuseDelete();
        if (HasCurrentRecord(*record_) && RecordInt(kind_.KeyField.c_str()) == target) {
          if (Cancelled()) return;
          if (!Editing()) record_->Edit();  // the Edit right and the cancelled check hold here too
          record_->FieldByName("Deleted").SetAsInteger(1);
          // If an edit was already under way, its other changes are saved together with the
          // Deleted flag.
          record_->Post();
          return;
        }
        // The screen has moved to another record: the one asked about is cancelled where it is stored; one
        // cancelled meanwhile stays as it is.
        RequireEditRight();
        // This update goes past the data set, so BeforeEdit does not run for it. The Edit right is
        // therefore asked for explicitly just above, and the Where clause takes the place of the
        // Cancelled check.
        if (!ExecSQL("Update " + kind_.Table + " Set Deleted = 1 Where " + kind_.KeyField +
                         " = ? And (Deleted Is Null Or Deleted = 0)",
                     db::Row{target}))
          ShowConnectionError(this);
      },
      {}, false);
}

void TClinicalRecordForm::Print() {
  if (!HasCurrentRecord(*record_)) return;
  const int32_t target = static_cast<int32_t>(RecordInt(kind_.KeyField.c_str()));
  if (target <= 0) return;  // a record is printed once it is saved
  PrintRecord(target);
}

void TClinicalRecordForm::RefreshRecord() {
  // Taken before the cancel and the reopening, while the row on screen can still be read, so the
  // query returns to the record shown.
  if (HasCurrentRecord(*record_)) trans_id_ = static_cast<int32_t>(RecordInt(kind_.KeyField.c_str()));
  CancelQuietly();  // the Cancel must not close the screen here
  OpenDataSet(*record_, "Select * From " + kind_.Table + " Where " + kind_.KeyField + " = ?", false,
              db::Row{trans_id_});
}

// Close raises OnClose, which gives up an unsaved edit.
void TClinicalRecordForm::Exit() {
  Close();
}

}  // namespace core
