// The contract and company panels' controls, each showing one field of its dataset's current record: edits,
// memos, check boxes and the insurance-company drop-down. What the user changes goes back into the record;
// a change in browse state starts editing first, so the dataset's BeforeEdit (with its rights check)
// decides, and a refused change puts the shown value back. Date fields are shown in the session's calendar
// and are not typed: the calendar button sets them.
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

class TRecordControls : private lib::DataSetObserver {
 public:
  explicit TRecordControls(lib::Tx60ADODataSet& dataset);
  ~TRecordControls() override;
  TRecordControls(const TRecordControls&) = delete;
  TRecordControls& operator=(const TRecordControls&) = delete;

  // The controls must live as long as this object (both belong to the same form).
  void Link(web::Edit* edit, std::string fieldName);
  void LinkDate(web::Edit* edit, std::string fieldName);  // shown only; made read-only here
  void Link(web::CheckBox* box, std::string fieldName);
  void Link(web::LookupCombo* combo, std::string fieldName);  // an empty choice stores null

  // Shows the current record (empty controls when the dataset is closed or has no record).
  void ShowRecord();

 private:
  enum class Kind { Text, Date, Check, Lookup };
  struct Linked {
    web::Control* control;
    std::string field;
    Kind kind;
  };
  void Show(const Linked& link);
  void Put(const Linked& link);

  void StateChanged(lib::Tx60ADODataSet&) override { ShowRecord(); }
  void DataSetChanged(lib::Tx60ADODataSet&) override { ShowRecord(); }
  void DataSetScrolled(lib::Tx60ADODataSet&) override { ShowRecord(); }
  void RecordChanged(lib::Tx60ADODataSet&, lib::TField*) override { ShowRecord(); }
  void DataSetDestroyed(lib::Tx60ADODataSet&) override { dataset_ = nullptr; }

  lib::Tx60ADODataSet* dataset_;
  std::vector<Linked> links_;
  bool putting_ = false;
};

}  // namespace masterdata
