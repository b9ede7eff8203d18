// Read-only edits that show integer date fields (yyyymmdd) of a dataset's current record in the session's
// calendar, following every move, edit and cancel. The dates are set by the screen's calendar buttons, not
// typed; the other fields of a panel are linked with FieldLinks.
#pragma once

#include <string>
#include <vector>

#include "library/tx60_ado_dataset.h"

namespace web {
class Edit;
}

namespace masterdata {

class TDateFieldEdits : private lib::DataSetObserver {
 public:
  explicit TDateFieldEdits(lib::Tx60ADODataSet& dataset);
  ~TDateFieldEdits() override;
  TDateFieldEdits(const TDateFieldEdits&) = delete;
  TDateFieldEdits& operator=(const TDateFieldEdits&) = delete;

  // The edit (made read-only here) must live as long as this object (both belong to the same form).
  void Link(web::Edit* edit, std::string fieldName);
  // Shows the current record's dates (empty when there is no record or no date).
  void ShowRecord();

 private:
  struct Linked {
    web::Edit* edit;
    std::string field;
  };
  void StateChanged(lib::Tx60ADODataSet&) override { ShowRecord(); }
  void DataSetChanged(lib::Tx60ADODataSet&) override { ShowRecord(); }
  void DataSetScrolled(lib::Tx60ADODataSet&) override { ShowRecord(); }
  void RecordChanged(lib::Tx60ADODataSet&, lib::TField*) override { ShowRecord(); }
  void DataSetDestroyed(lib::Tx60ADODataSet&) override { dataset_ = nullptr; }

  lib::Tx60ADODataSet* dataset_;
  std::vector<Linked> links_;
};

}  // namespace masterdata
