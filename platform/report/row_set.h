// RowSet: the data a report reads: named columns and rows of db::Variant. The dataset layer adapts its
// datasets to this interface; tests and generators use MemoryRowSet.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/variant.h"

namespace report {

class RowSet {
 public:
  virtual ~RowSet() = default;
  virtual size_t ColumnCount() const = 0;
  virtual const std::string& ColumnName(size_t column) const = 0;
  virtual size_t RowCount() const = 0;
  virtual const db::Variant& Value(size_t row, size_t column) const = 0;

  // Column names match case-insensitively (the databases fold them differently).
  std::optional<size_t> FindColumn(std::string_view name) const;
};

// One row of a row set, as handed to detail providers and row callbacks.
struct RowCursor {
  const RowSet* set = nullptr;
  size_t row = 0;
  // The named field of this row; null when the column does not exist or there is no row.
  db::Variant Field(std::string_view name) const;
};

}  // namespace report
