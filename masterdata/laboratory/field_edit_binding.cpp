/*
 * Keeps edit boxes and dataset fields in step in both directions: Typed writes a user's text into
 * the record, and the dataset's change notifications lead to Refresh, which rereads the bound
 * boxes. The destructor withdraws the observer unless the dataset went first and cleared the
 * pointer.
 */
#include "masterdata/laboratory/field_edit_binding.h"

#include "platform/web/edit.h"

namespace masterdata {

TFieldEditBinding::TFieldEditBinding(lib::Tx60ADODataSet& dataset) : dataset_(&dataset) {
  dataset.AddObserver(this);
}

TFieldEditBinding::~TFieldEditBinding() {
  if (dataset_) dataset_->RemoveObserver(this);
}

void TFieldEditBinding::Bind(web::Edit* edit, std::string fieldName) {
  bindings_.push_back({edit, std::move(fieldName)});
  // The handler captures a copy, because a later Bind may reallocate bindings_ and leave a
  // reference dangling.
  const Binding b = bindings_.back();
  edit->OnChange.connect([this, b](web::Edit*) { Typed(b); });
  Refresh();
}

void TFieldEditBinding::Refresh() {
  for (const auto& b : bindings_) {
    std::string text;
    if (dataset_ && dataset_->Active() &&
        (dataset_->RecNo() > 0 || dataset_->State() == lib::DataSetState::Insert)) {
      if (const lib::TField* f = dataset_->FindField(b.field)) text = f->GetText(false);
    }
    // Equal text is not set again, so the box being typed in is left alone when its own write
    // comes back as a notification.
    if (b.edit->Text() != text) b.edit->setText(text);
  }
}

void TFieldEditBinding::Typed(const Binding& b) {
  if (!dataset_ || !dataset_->Active()) {
    Refresh();
    return;
  }
  const std::string typed = b.edit->Text();
  try {
    if (dataset_->State() == lib::DataSetState::Browse) dataset_->Edit();  // an empty dataset inserts
    dataset_->FieldByName(b.field).SetText(typed);
  } catch (...) {
    Refresh();  // a refused edit or a value the field cannot take: the box shows the record again
    throw;
  }
}

}  // namespace masterdata
