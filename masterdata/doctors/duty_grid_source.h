// The duty grid's rows: the duty dataset's own fields and three shown ones: the clinic's Arabic name
// ("ClinicName"), and the start and end times as "hh:mm" ("StartText", "EndText", empty for no time).
#pragma once

#include <map>
#include <string>

#include "core/dataset_grid_source.h"

namespace masterdata {

class DutyGridSource : public core::DataSetGridSource {
 public:
  explicit DutyGridSource(lib::Tx60ADODataSet& duty) : DataSetGridSource(duty) {}

  // The clinics' names by number, from the clinic list the screen loads.
  void SetClinicNames(std::map<int, std::string> names);

  int fieldCount() const override;
  std::string fieldName(int field) const override;
  std::string cellText(int row, int field) const override;
  std::string setCellText(int row, int field, const std::string& text) override;
  bool fieldReadOnly(int field) const override;

 private:
  int OwnFields() const { return DataSetGridSource::fieldCount(); }
  // A stored value of the row (the pending one for the current row).
  db::Variant Value(int row, const char* field) const;

  std::map<int, std::string> clinicNames_;
};

}  // namespace masterdata
