/*
 * Copies a dataset's field names and rows into a row set of its own, which later changes to the
 * dataset do not reach.
 */
#include "core/report_dataset.h"

#include <string>
#include <vector>

#include "library/field.h"
#include "library/tx60_ado_dataset.h"

namespace core {

std::shared_ptr<report::MemoryRowSet> DataSetRows(const lib::Tx60ADODataSet& dataset) {
  std::vector<std::string> names;
  for (int i = 0; i < dataset.FieldCount(); ++i) names.push_back(dataset.Fields(i).FieldName());
  auto rows = std::make_shared<report::MemoryRowSet>(names);
  if (!dataset.Active()) return rows;
  dataset.ForEachRow([&](const lib::DataSetRow& row) {
    std::vector<db::Variant> values;
    values.reserve(names.size());
    // Values follow the order of names, while Index finds each field's place in the row.
    for (int i = 0; i < static_cast<int>(names.size()); ++i) values.push_back(row[dataset.Fields(i).Index()]);
    rows->AddRow(std::move(values));
  });
  return rows;
}

}  // namespace core
