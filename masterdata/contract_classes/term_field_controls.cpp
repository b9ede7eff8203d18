/*
 * Keeps an edit or a check box in step with one field of a dataset, in both directions. Dataset
 * notifications lead to Load, which paints the stored value; the control's change event leads to
 * Typed or Clicked, which open the record through StartEditing and then write the field. A flag
 * raised during that write lets RecordChanged tell the control's own change from one made
 * elsewhere.
 */
#include "masterdata/contract_classes/term_field_controls.h"

#include "core/field_values.h"
#include "library/field.h"
#include "platform/web/check_box.h"
#include "platform/web/edit.h"

namespace masterdata {

bool HasRecord(const lib::Tx60ADODataSet& dataset) {
  switch (dataset.State()) {
    case lib::DataSetState::Inactive:
      return false;
    case lib::DataSetState::Browse:
      return dataset.RecNo() > 0;
    case lib::DataSetState::Edit:
    case lib::DataSetState::Insert:
      return true;
  }
  return false;
}

bool StartEditing(lib::Tx60ADODataSet& dataset) {
  if (!HasRecord(dataset)) return false;
  if (dataset.State() == lib::DataSetState::Browse) dataset.Edit();
  return true;
}

// --- TFieldEdit ---

TFieldEdit::TFieldEdit(web::Edit& edit, lib::Tx60ADODataSet& dataset, std::string fieldName,
                       bool NotSetShownEmpty)
    : edit_(&edit), dataset_(&dataset), field_(std::move(fieldName)), notSetEmpty_(NotSetShownEmpty) {
  dataset_->AddObserver(this);
  edit_->OnChange.connect([this](web::Edit*) { Typed(); });
}

TFieldEdit::~TFieldEdit() {
  if (dataset_) dataset_->RemoveObserver(this);
}

void TFieldEdit::Load() {
  lib::TField* field = dataset_ && HasRecord(*dataset_) ? dataset_->FindField(field_) : nullptr;
  // With notSetEmpty_ a stored -1 or 0 shows as an empty box and 25 as its text; without it only a
  // null or an absent field does.
  if (!field || field->IsNull() || (notSetEmpty_ && core::FieldAsCurr(field) <= db::Currency())) {
    edit_->setText("");
  } else {
    edit_->setText(field->GetText(false));
  }
}

void TFieldEdit::RecordChanged(lib::Tx60ADODataSet&, lib::TField* field) {
  if (typing_ && field && field == dataset_->FindField(field_)) return;  // the user's own text stays as typed
  Load();
}

void TFieldEdit::Typed() {
  if (!dataset_) return;
  // Starting the edit shows the stored record again: keep what was typed.
  const std::string text = edit_->Text();
  try {
    if (!StartEditing(*dataset_)) {
      Load();
      return;
    }
    // Raised only after StartEditing: the repaint caused by opening the edit still goes through,
    // and the typed text is put back below.
    typing_ = true;
    lib::TField& field = dataset_->FieldByName(field_);
    edit_->setText(text);
    if (text.empty()) {
      field.Clear();
    } else {
      field.SetText(text);
    }
    typing_ = false;
  } catch (...) {
    // Left raised after a failure, the flag would make RecordChanged go on ignoring changes that
    // code makes to this field.
    typing_ = false;
    Load();
    throw;
  }
}

// --- TFieldCheck ---

TFieldCheck::TFieldCheck(web::CheckBox& box, lib::Tx60ADODataSet& dataset, std::string fieldName)
    : box_(&box), dataset_(&dataset), field_(std::move(fieldName)) {
  dataset_->AddObserver(this);
  box_->OnChange.connect([this](web::CheckBox*) { Clicked(); });
}

TFieldCheck::~TFieldCheck() {
  if (dataset_) dataset_->RemoveObserver(this);
}

void TFieldCheck::Load() {
  lib::TField* field = dataset_ && HasRecord(*dataset_) ? dataset_->FindField(field_) : nullptr;
  box_->setChecked(field && core::FieldAsBool(field));
}

void TFieldCheck::RecordChanged(lib::Tx60ADODataSet&, lib::TField* field) {
  if (clicking_ && field && field == dataset_->FindField(field_)) return;
  Load();
}

void TFieldCheck::Clicked() {
  if (!dataset_) return;
  // Read before StartEditing, whose repaint puts the stored state back into the box.
  const bool checked = box_->Checked();
  try {
    if (!StartEditing(*dataset_)) {
      Load();
      return;
    }
    clicking_ = true;
    box_->setChecked(checked);
    dataset_->FieldByName(field_).SetAsBoolean(checked);
    clicking_ = false;
  } catch (...) {
    clicking_ = false;
    Load();
    throw;
  }
}

}  // namespace masterdata
