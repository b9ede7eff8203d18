/*
 * Appends rows to the in-memory set, keeping each stored row exactly as wide as the column list,
 * so Value finds an entry for every column.
 */
#include "platform/report/memory_row_set.h"

#include "platform/report/report_error.h"

namespace report {

void MemoryRowSet::AddRow(std::vector<db::Variant> values) {
  if (values.size() > columns_.size())
    throw ReportError("A row has " + std::to_string(values.size()) + " values for " +
                      std::to_string(columns_.size()) + " columns.");
  values.resize(columns_.size(), db::Variant::Null());
  rows_.push_back(std::move(values));
}

}  // namespace report
