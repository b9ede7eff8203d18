/*
 * Keeps a list of form controls and the current record of one dataset in step, in both directions.
 * The Link methods store a control with its field name and kind and connect its change event to
 * Put; LinkDate connects none, so dates only pass through Show. Dataset notifications lead to
 * ShowRecord, which refreshes the whole list. While Put writes, putting_ holds those refreshes
 * back, so they cannot replace the user's input with the record's old values halfway.
 */
#include "masterdata/contracts/record_controls.h"

#include "core/date_texts.h"
#include "platform/web/check_box.h"
#include "platform/web/edit.h"
#include "platform/web/lookup_combo.h"

namespace masterdata {

TRecordControls::TRecordControls(lib::Tx60ADODataSet& dataset) : dataset_(&dataset) { dataset.AddObserver(this); }

TRecordControls::~TRecordControls() {
  // dataset_ is null once the dataset has announced its destruction, so a dead object is not
  // called here.
  if (dataset_) dataset_->RemoveObserver(this);
}

void TRecordControls::Link(web::Edit* edit, std::string fieldName) {
  links_.push_back({edit, std::move(fieldName), Kind::Text});
  // The handler captures its own copy, because a reference into links_ would dangle when a later
  // push_back reallocates the vector.
  const Linked link = links_.back();
  edit->OnChange.connect([this, link](web::Edit*) { Put(link); });
  Show(link);
}

void TRecordControls::LinkDate(web::Edit* edit, std::string fieldName) {
  edit->setReadOnly(true);
  links_.push_back({edit, std::move(fieldName), Kind::Date});
  Show(links_.back());
}

void TRecordControls::Link(web::CheckBox* box, std::string fieldName) {
  links_.push_back({box, std::move(fieldName), Kind::Check});
  const Linked link = links_.back();
  box->OnChange.connect([this, link](web::CheckBox*) { Put(link); });
  Show(link);
}

void TRecordControls::Link(web::LookupCombo* combo, std::string fieldName) {
  links_.push_back({combo, std::move(fieldName), Kind::Lookup});
  const Linked link = links_.back();
  combo->OnChange.connect([this, link](web::LookupCombo*) { Put(link); });
  Show(link);
}

void TRecordControls::ShowRecord() {
  if (putting_) return;
  for (const Linked& link : links_) Show(link);
}

void TRecordControls::Show(const Linked& link) {
  const lib::TField* field = nullptr;
  // A row being inserted counts as a record even while RecNo() is 0; in the other cases field
  // stays null and the control is emptied.
  if (dataset_ && dataset_->Active() && (dataset_->RecNo() > 0 || dataset_->State() == lib::DataSetState::Insert))
    field = dataset_->FindField(link.field);
  switch (link.kind) {
    case Kind::Text:
      static_cast<web::Edit*>(link.control)->setText(field ? field->GetText(false) : "");
      break;
    case Kind::Date: {
      // A date of zero or less, like a missing field, shows as an empty box.
      const int date = field ? static_cast<int>(field->AsInteger()) : 0;
      static_cast<web::Edit*>(link.control)->setText(date > 0 ? core::IntDateToStr(core::ToSessionCalendar(date)) : "");
      break;
    }
    case Kind::Check:
      static_cast<web::CheckBox*>(link.control)->setChecked(field && field->AsBoolean());
      break;
    case Kind::Lookup:
      static_cast<web::LookupCombo*>(link.control)->setKeyValue(field && !field->IsNull() ? field->AsString() : "");
      break;
  }
}

void TRecordControls::Put(const Linked& link) {
  if (!dataset_ || !dataset_->Active() || link.kind == Kind::Date) {
    Show(link);
    return;
  }
  // Read before editing starts: starting it shows the record again in every control.
  std::string text;
  bool checked = false;
  if (link.kind == Kind::Text) text = static_cast<web::Edit*>(link.control)->Text();
  if (link.kind == Kind::Lookup) text = static_cast<web::LookupCombo*>(link.control)->KeyValue();
  if (link.kind == Kind::Check) checked = static_cast<web::CheckBox*>(link.control)->Checked();
  try {
    putting_ = true;
    if (dataset_->State() == lib::DataSetState::Browse) dataset_->Edit();
    lib::TField& field = dataset_->FieldByName(link.field);
    if (link.kind == Kind::Check) {
      field.SetAsBoolean(checked);
    } else if (link.kind == Kind::Lookup && text.empty()) {
      field.Clear();
    } else if (link.kind == Kind::Lookup) {
      field.SetAsString(text);
    } else {
      field.SetText(text);
    }
    putting_ = false;
  } catch (...) {
    // Must be reset before ShowRecord, which returns at once while the flag is set and would leave
    // the refused value on screen.
    putting_ = false;
    ShowRecord();
    throw;
  }
  // The other controls may show values the edit's events changed.
  ShowRecord();
}

}  // namespace masterdata
