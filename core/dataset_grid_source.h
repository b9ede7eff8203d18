// Shows a library dataset in the web controls that read rows: data grids, lookup combos and data-bound
// labels. The grid's selected row is the dataset's cursor both ways, and cell edits go through the
// dataset's fields (so their checks, events and rights apply).
//
// A record being inserted is shown as a row of its own, where it will stand once posted, so the user can type
// into it; the stored rows after it move down one while it is pending.
//
// A data-bound label of the system (Name_a in Arabic sessions, Name_e in English ones) is a web::DbLabel
// bound to this source: label->bind(&source, "Name_e", "Name_a").
#pragma once

#include <string>

#include "library/tx60_ado_dataset.h"
#include "platform/web/grid_source.h"

namespace core {

class DataSetGridSource : public web::GridSource, private lib::DataSetObserver {
 public:
  explicit DataSetGridSource(lib::Tx60ADODataSet& dataset);
  ~DataSetGridSource() override;
  DataSetGridSource(const DataSetGridSource&) = delete;
  DataSetGridSource& operator=(const DataSetGridSource&) = delete;

  lib::Tx60ADODataSet* DataSet() const { return dataset_; }

  int fieldCount() const override;
  std::string fieldName(int field) const override;
  int rowCount() const override;
  // The current row shows its fields' display text (pending edits included); other rows their stored values.
  std::string cellText(int row, int field) const override;
  int currentRow() const override;
  bool setCurrentRow(int row) override;
  std::string setCellText(int row, int field, const std::string& text) override;
  bool fieldReadOnly(int field) const override;
  bool fieldIsFlag(int field) const override;

  // The row of the record being inserted, or -1.
  int InsertRow() const;
  // The dataset's row (0-based, for DataSet()->Row(n + 1)) shown at a grid row other than the inserted one.
  int StoredRow(int row) const;

 private:
  void StateChanged(lib::Tx60ADODataSet&) override { notify(web::GridChange::Data); }
  void DataSetChanged(lib::Tx60ADODataSet&) override { notify(web::GridChange::Layout); }
  void DataSetScrolled(lib::Tx60ADODataSet&) override { notify(web::GridChange::Cursor); }
  void RecordChanged(lib::Tx60ADODataSet&, lib::TField*) override { notify(web::GridChange::Data); }
  void DataSetDestroyed(lib::Tx60ADODataSet&) override;

  lib::Tx60ADODataSet* dataset_;
};

}  // namespace core
