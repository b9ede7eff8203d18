// MemoryRowSet: a RowSet held in memory; what tests, benchmarks and small programmatic reports use.
#pragma once

#include <initializer_list>
#include <string>
#include <vector>

#include "platform/report/row_set.h"

namespace report {

class MemoryRowSet : public RowSet {
 public:
  explicit MemoryRowSet(std::vector<std::string> columns) : columns_(std::move(columns)) {}

  // A row must have one value per column; a short row is padded with nulls, a long one is refused.
  void AddRow(std::vector<db::Variant> values);

  size_t ColumnCount() const override { return columns_.size(); }
  const std::string& ColumnName(size_t column) const override { return columns_.at(column); }
  size_t RowCount() const override { return rows_.size(); }
  const db::Variant& Value(size_t row, size_t column) const override { return rows_.at(row).at(column); }

 private:
  std::vector<std::string> columns_;
  std::vector<std::vector<db::Variant>> rows_;
};

}  // namespace report
