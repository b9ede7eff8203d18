#include "core/dataset_grid_source.h"

#include <exception>

#include "library/field.h"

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

int DataSetGridSource::fieldCount() const { return dataset_ && dataset_->Active() ? dataset_->FieldCount() : 0; }

std::string DataSetGridSource::fieldName(int field) const {
  if (field < 0 || field >= fieldCount()) return {};
  return dataset_->Fields(field).FieldName();
}

int DataSetGridSource::rowCount() const { return dataset_ && dataset_->Active() ? dataset_->RecordCount() : 0; }

std::string DataSetGridSource::cellText(int row, int field) const {
  if (row < 0 || row >= rowCount() || field < 0 || field >= fieldCount()) return {};
  if (row == currentRow()) return dataset_->Fields(field).GetText(true);
  return dataset_->Row(row + 1)[field].AsText();
}

int DataSetGridSource::currentRow() const { return rowCount() > 0 ? dataset_->RecNo() - 1 : -1; }

bool DataSetGridSource::setCurrentRow(int row) {
  if (row < 0 || row >= rowCount()) return false;
  if (row != currentRow()) dataset_->SetRecNo(row + 1);
  return currentRow() == row;
}

std::string DataSetGridSource::setCellText(int row, int field, const std::string& text) {
  if (field < 0 || field >= fieldCount() || !setCurrentRow(row)) return "There is no such cell.";
  if (fieldReadOnly(field)) return "This column cannot be changed.";
  try {
    if (dataset_->State() == lib::DataSetState::Browse) dataset_->Edit();
    dataset_->Fields(field).SetText(text);
    return {};
  } catch (const db::Error& e) {
    return e.what();
  }
}

bool DataSetGridSource::fieldReadOnly(int field) const {
  if (field < 0 || field >= fieldCount()) return true;
  return dataset_->ReadOnly || dataset_->Fields(field).ReadOnly;
}

}  // namespace core
