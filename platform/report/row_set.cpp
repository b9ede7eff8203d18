/*
 * Looks up columns by name, ignoring case, and reads a cursor's fields through that lookup.
 */
#include "platform/report/row_set.h"

#include "platform/report/text_util.h"

namespace report {

std::optional<size_t> RowSet::FindColumn(std::string_view name) const {
  // When two names differ only in case, the first column wins.
  for (size_t i = 0; i < ColumnCount(); ++i)
    if (EqualsNoCase(ColumnName(i), name)) return i;
  return std::nullopt;
}

db::Variant RowCursor::Field(std::string_view name) const {
  if (!set || row >= set->RowCount()) return db::Variant::Null();
  auto column = set->FindColumn(name);
  if (!column) return db::Variant::Null();
  return set->Value(row, *column);
}

}  // namespace report
