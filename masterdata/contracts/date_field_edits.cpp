#include "masterdata/contracts/date_field_edits.h"

#include "core/date_texts.h"
#include "platform/web/edit.h"

namespace masterdata {

TDateFieldEdits::TDateFieldEdits(lib::Tx60ADODataSet& dataset) : dataset_(&dataset) {
  dataset.AddObserver(this);
}

TDateFieldEdits::~TDateFieldEdits() {
  if (dataset_) dataset_->RemoveObserver(this);
}

void TDateFieldEdits::Link(web::Edit* edit, std::string fieldName) {
  edit->setReadOnly(true);
  links_.push_back({edit, std::move(fieldName)});
  ShowRecord();
}

void TDateFieldEdits::ShowRecord() {
  const bool hasRecord = dataset_ && dataset_->Active() &&
                         (dataset_->RecNo() > 0 || dataset_->State() == lib::DataSetState::Insert);
  for (const Linked& link : links_) {
    const lib::TField* field = hasRecord ? dataset_->FindField(link.field) : nullptr;
    const int date = field ? static_cast<int>(field->AsInteger()) : 0;
    link.edit->setText(date > 0 ? core::IntDateToStr(core::ToSessionCalendar(date)) : "");
  }
}

}  // namespace masterdata
