// Edit boxes bound to fields of a dataset, the way a detail panel shows its record: each box shows its
// field of the current record and follows every move, edit and cancel; typing into a box puts the dataset
// in edit state (through its rights checks) and writes the field. A refused edit puts the box back.
#pragma once

#include <string>
#include <vector>

#include "library/tx60_ado_dataset.h"

namespace web {
class Edit;
}

namespace masterdata {

class TFieldEditBinding : private lib::DataSetObserver {
 public:
  explicit TFieldEditBinding(lib::Tx60ADODataSet& dataset);
  ~TFieldEditBinding() override;
  TFieldEditBinding(const TFieldEditBinding&) = delete;
  TFieldEditBinding& operator=(const TFieldEditBinding&) = delete;

  // The edit must live as long as the binding (both belong to the same form).
  void Bind(web::Edit* edit, std::string fieldName);
  // Shows the current record's values again.
  void Refresh();

 private:
  struct Binding {
    web::Edit* edit;
    std::string field;
  };
  void Typed(const Binding& b);
  void DataSetChanged(lib::Tx60ADODataSet&) override { Refresh(); }
  void DataSetScrolled(lib::Tx60ADODataSet&) override { Refresh(); }
  void StateChanged(lib::Tx60ADODataSet&) override { Refresh(); }
  void RecordChanged(lib::Tx60ADODataSet&, lib::TField*) override { Refresh(); }
  void DataSetDestroyed(lib::Tx60ADODataSet&) override { dataset_ = nullptr; }

  lib::Tx60ADODataSet* dataset_;
  std::vector<Binding> bindings_;
};

}  // namespace masterdata
