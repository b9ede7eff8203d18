// Edits, check boxes and lookup combos that show one field each of a dataset's current record and put
// what the user changes back into it: a change in browse state starts editing the record first (so the
// dataset's BeforeEdit, with its rights check, decides), and a refused change puts the shown value back.
#pragma once

#include <string>
#include <vector>

#include "library/tx60_ado_dataset.h"

namespace web {
class CheckBox;
class Control;
class Edit;
class LookupCombo;
}  // namespace web

namespace masterdata {

class FieldLinks : private lib::DataSetObserver {
 public:
  explicit FieldLinks(lib::Tx60ADODataSet& dataset);
  ~FieldLinks() override;
  FieldLinks(const FieldLinks&) = delete;
  FieldLinks& operator=(const FieldLinks&) = delete;

  void Link(web::Edit* edit, std::string fieldName);
  void Link(web::CheckBox* box, std::string fieldName);
  // An empty choice stores null.
  void Link(web::LookupCombo* combo, std::string fieldName);

  // Shows the current record in every linked control (empty when the dataset is closed or has no record).
  void ShowRecord();

 private:
  struct Linked {
    web::Control* control;
    std::string field;
  };
  void Show(const Linked& link);
  void Put(const Linked& link);

  void StateChanged(lib::Tx60ADODataSet&) override { ShowRecord(); }
  void DataSetChanged(lib::Tx60ADODataSet&) override { ShowRecord(); }
  void DataSetScrolled(lib::Tx60ADODataSet&) override { ShowRecord(); }
  void RecordChanged(lib::Tx60ADODataSet&, lib::TField* field) override;
  void DataSetDestroyed(lib::Tx60ADODataSet&) override { dataset_ = nullptr; }

  lib::Tx60ADODataSet* dataset_;
  std::vector<Linked> links_;
  bool putting_ = false;
};

}  // namespace masterdata
