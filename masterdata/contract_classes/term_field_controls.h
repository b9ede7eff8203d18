// Edits and check boxes of the contract terms dialogs that show and change one field of a dataset's current
// row. Moving to another row, reopening, cancelling or a change made by code shows the stored value again;
// typing puts the dataset into edit (so its rights check runs: a refused edit shows the stored value again)
// and writes the field.
//
// Limits and terms of the class tables keep -1 for "not set"; an edit made with NotSetShownEmpty shows any
// value of 0 or below as an empty box, as the dialogs show an unset limit.
#pragma once

#include <string>

#include "library/tx60_ado_dataset.h"

namespace web {
class CheckBox;
class Edit;
}  // namespace web

namespace masterdata {

class TFieldEdit : private lib::DataSetObserver {
 public:
  TFieldEdit(web::Edit& edit, lib::Tx60ADODataSet& dataset, std::string fieldName,
             bool NotSetShownEmpty = false);
  ~TFieldEdit() override;
  TFieldEdit(const TFieldEdit&) = delete;
  TFieldEdit& operator=(const TFieldEdit&) = delete;

  web::Edit& Edit() const { return *edit_; }
  // Shows the field's value as stored in the current record buffer.
  void Load();

 private:
  void Typed();
  void StateChanged(lib::Tx60ADODataSet&) override {}
  void DataSetChanged(lib::Tx60ADODataSet&) override { Load(); }
  void DataSetScrolled(lib::Tx60ADODataSet&) override { Load(); }
  void RecordChanged(lib::Tx60ADODataSet&, lib::TField* field) override;
  void DataSetDestroyed(lib::Tx60ADODataSet&) override { dataset_ = nullptr; }

  web::Edit* edit_;
  lib::Tx60ADODataSet* dataset_;
  std::string field_;
  bool notSetEmpty_;
  bool typing_ = false;
};

class TFieldCheck : private lib::DataSetObserver {
 public:
  TFieldCheck(web::CheckBox& box, lib::Tx60ADODataSet& dataset, std::string fieldName);
  ~TFieldCheck() override;
  TFieldCheck(const TFieldCheck&) = delete;
  TFieldCheck& operator=(const TFieldCheck&) = delete;

  void Load();

 private:
  void Clicked();
  void StateChanged(lib::Tx60ADODataSet&) override {}
  void DataSetChanged(lib::Tx60ADODataSet&) override { Load(); }
  void DataSetScrolled(lib::Tx60ADODataSet&) override { Load(); }
  void RecordChanged(lib::Tx60ADODataSet&, lib::TField* field) override;
  void DataSetDestroyed(lib::Tx60ADODataSet&) override { dataset_ = nullptr; }

  web::CheckBox* box_;
  lib::Tx60ADODataSet* dataset_;
  std::string field_;
  bool clicking_ = false;
};

// The current record of dataset is being edited or inserted, or can be: false for a closed dataset and
// for one without rows.
bool HasRecord(const lib::Tx60ADODataSet& dataset);
// Puts dataset into edit when it is browsing (its Before events and rights check run); false when there is
// no record to edit.
bool StartEditing(lib::Tx60ADODataSet& dataset);

}  // namespace masterdata
