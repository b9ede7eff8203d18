#include "core/dataset_grid_source.h"

#include <exception>

#include "library/field.h"
#include "library/tx11_date_field.h"
#include "library/tx11_time_field.h"

namespace core {

DataSetGridSource::DataSetGridSource(lib::Tx60ADODataSet& dataset) : dataset_(&dataset) {
  dataset_->AddObserver(this);
}

DataSetGridSource::~DataSetGridSource() {
  if (dataset_) dataset_->RemoveObserver(this);
}

void DataSetGridSource::DataSetDestroyed(lib::Tx60ADODataSet&) {
  dataset_ = nullptr;
  notify(web::GridChange::Layout);
}

int DataSetGridSource::fieldCount() const {
  return dataset_ && dataset_->Active() ? dataset_->FieldCount() : 0;
}

std::string DataSetGridSource::fieldName(int field) const {
  if (field < 0 || field >= fieldCount()) return {};
  return dataset_->Fields(field).FieldName();
}

int DataSetGridSource::InsertRow() const {
  return dataset_ && dataset_->Active() ? dataset_->InsertRecNo() - 1 : -1;
}

int DataSetGridSource::StoredRow(int row) const {
  int inserted = InsertRow();
  return inserted >= 0 && row > inserted ? row - 1 : row;
}

int DataSetGridSource::rowCount() const {
  if (!dataset_ || !dataset_->Active()) return 0;
  return dataset_->RecordCount() + (InsertRow() >= 0 ? 1 : 0);
}

std::string DataSetGridSource::cellText(int row, int field) const {
  if (row < 0 || row >= rowCount() || field < 0 || field >= fieldCount()) return {};
  const lib::TField& f = dataset_->Fields(field);
  if (row == currentRow()) return f.GetText(true);
  // Other rows are not in the fields' buffer: their stored values are shown as the field classes of integer
  // dates and times show theirs.
  const db::Variant& value = dataset_->Row(StoredRow(row) + 1)[field];
  if (value.IsEmptyOrNull()) return {};
  if (dynamic_cast<const lib::Tx11DateField*>(&f))
    return lib::Tx11DateField::DateText(static_cast<int>(value.AsInt()));
  if (auto* time = dynamic_cast<const lib::Tx11TimeField*>(&f)) {
    return lib::Tx11TimeField::TimeText(static_cast<int>(value.AsInt()), time->Format24);
  }
  return value.AsText();
}

int DataSetGridSource::currentRow() const {
  if (int inserted = InsertRow(); inserted >= 0) return inserted;
  return rowCount() > 0 ? dataset_->RecNo() - 1 : -1;
}

bool DataSetGridSource::setCurrentRow(int row) {
  if (row < 0 || row >= rowCount()) return false;
  // Moving away from a pending insert posts it first; the stored rows then stand where they are shown.
  if (row != currentRow()) dataset_->SetRecNo(row + 1);
  return currentRow() == row;
}

std::string DataSetGridSource::setCellText(int row, int field, const std::string& text) {
  if (field < 0 || field >= fieldCount() || !setCurrentRow(row)) return "There is no such cell.";
  if (fieldReadOnly(field)) return "This column cannot be changed.";
  // A value the field refuses, or a failure of the database, is thrown: the grid reports it as every
  // failure is reported, never in the engine's words.
  if (dataset_->State() == lib::DataSetState::Browse) dataset_->Edit();
  dataset_->Fields(field).SetText(text);
  return {};
}

bool DataSetGridSource::fieldIsFlag(int field) const {
  // The dataset's own fields: a derived source may show more columns than the dataset holds.
  return field >= 0 && field < fieldCount() && dataset_ != nullptr && field < dataset_->FieldCount() &&
         dataset_->Fields(field).DataType() == db::ColumnType::Bool;
}

bool DataSetGridSource::fieldReadOnly(int field) const {
  if (field < 0 || field >= fieldCount()) return true;
  return dataset_->ReadOnly || dataset_->Fields(field).ReadOnly;
}

}  // namespace core
