/*
 * Keeps linked input controls and the current dataset record in step, in both directions. Link
 * stores a control with its field name and hooks its change event; Show copies the field into the
 * control, and Put writes the user's input back, opening an edit when needed. The object observes
 * the dataset, so RecordChanged repaints the controls concerned. While putting_ is set, a repaint
 * caused by the write is not taken for new input.
 */
#include "masterdata/doctors/field_links.h"

#include "core/field_values.h"
#include "core/text_match.h"
#include "library/field.h"
#include "platform/web/check_box.h"
#include "platform/web/edit.h"
#include "platform/web/lookup_combo.h"

namespace masterdata {

FieldLinks::FieldLinks(lib::Tx60ADODataSet& dataset) : dataset_(&dataset) {
  dataset_->AddObserver(this);
}

FieldLinks::~FieldLinks() {
  if (dataset_) dataset_->RemoveObserver(this);
}

void FieldLinks::Link(web::Edit* edit, std::string fieldName) {
  links_.push_back({edit, std::move(fieldName)});
  // The handler gets its own copy, since links_ may move its elements when another link is added.
  Linked link = links_.back();
  edit->OnChange.connect([this, link](web::Edit*) { Put(link); });
  Show(link);
}

void FieldLinks::Link(web::CheckBox* box, std::string fieldName) {
  links_.push_back({box, std::move(fieldName)});
  Linked link = links_.back();
  box->OnChange.connect([this, link](web::CheckBox*) { Put(link); });
  Show(link);
}

void FieldLinks::Link(web::LookupCombo* combo, std::string fieldName) {
  links_.push_back({combo, std::move(fieldName)});
  Linked link = links_.back();
  combo->OnChange.connect([this, link](web::LookupCombo*) { Put(link); });
  Show(link);
}

void FieldLinks::ShowRecord() {
  for (const Linked& link : links_) Show(link);
}

void FieldLinks::RecordChanged(lib::Tx60ADODataSet&, lib::TField* field) {
  // Without a field, all links are shown again; with one, just those bound to its name.
  for (const Linked& link : links_)
    if (!field || core::SameText(field->FieldName(), link.field)) Show(link);
}

void FieldLinks::Show(const Linked& link) {
  lib::TField* field = nullptr;
  // With neither a current row nor a new one being inserted, field stays null and the control is
  // blanked.
  if (dataset_ && dataset_->Active() &&
      (dataset_->RecNo() > 0 || dataset_->State() == lib::DataSetState::Insert))
    field = dataset_->FindField(link.field);
  if (auto* edit = dynamic_cast<web::Edit*>(link.control)) {
    edit->setText(field ? field->GetText(false) : "");
  } else if (auto* box = dynamic_cast<web::CheckBox*>(link.control)) {
    box->setChecked(field && field->AsBoolean());
  } else if (auto* combo = dynamic_cast<web::LookupCombo*>(link.control)) {
    combo->setKeyValue(field && !field->IsNull() ? core::VarAsIntText(field->Value()) : "");
  }
}

void FieldLinks::Put(const Linked& link) {
  if (putting_) return;
  // What the user chose, read before the record goes into edit state (which shows the stored record).
  std::string text;
  bool checked = false;
  if (auto* edit = dynamic_cast<web::Edit*>(link.control)) text = edit->Text();
  if (auto* box = dynamic_cast<web::CheckBox*>(link.control)) checked = box->Checked();
  if (auto* combo = dynamic_cast<web::LookupCombo*>(link.control)) text = combo->KeyValue();
  putting_ = true;
  try {
    lib::TField* field = dataset_ && dataset_->Active() ? dataset_->FindField(link.field) : nullptr;
    if (field) {
      // An insert or edit already under way is carried on; Edit() is for a browsing dataset.
      if (dataset_->State() == lib::DataSetState::Browse) dataset_->Edit();
      field = dataset_->FindField(link.field);
      if (dynamic_cast<web::CheckBox*>(link.control)) {
        field->SetAsBoolean(checked);
      } else if (dynamic_cast<web::LookupCombo*>(link.control) && text.empty()) {
        // No choice in the combo is stored as null, not as an empty text.
        field->Clear();
      } else {
        field->SetText(text);
      }
    }
  } catch (...) {
    // Refused (no right to edit) or not a value of the field: the control shows the record again.
    putting_ = false;
    Show(link);
    throw;
  }
  putting_ = false;
  // Shown again after the write, so the control has the text as the field gives it back.
  Show(link);
}

}  // namespace masterdata
