/*
 * Keeps a table of texts and a current row in memory, and calls notify with what changed: layout,
 * data or cursor. An edit through setCellText must pass the range, read-only and validator checks
 * before it reaches setCell, which applies neither the read-only list nor the validator.
 */
#include "platform/web/memory_grid_source.h"

#include <algorithm>

namespace web {

MemoryGridSource::MemoryGridSource(std::vector<std::string> fields) : fields_(std::move(fields)) {}

void MemoryGridSource::setFields(std::vector<std::string> fields) {
  fields_ = std::move(fields);
  notify(GridChange::Layout);
}

void MemoryGridSource::setRows(std::vector<Row> rows) {
  rows_ = std::move(rows);
  // The old position means nothing among new rows, so the first becomes current, or -1 when there
  // are none.
  current_ = rows_.empty() ? -1 : 0;
  notify(GridChange::Data);
}

void MemoryGridSource::addRow(Row row) {
  rows_.push_back(std::move(row));
  if (current_ < 0) current_ = 0;
  notify(GridChange::Data);
}

void MemoryGridSource::clear() {
  setRows({});
}

void MemoryGridSource::setCell(int row, int field, std::string text) {
  auto& r = rows_.at(row);
  // A row may hold fewer cells than there are fields: writing field 3 of a two-cell row grows it
  // to four, the gap left empty.
  if (static_cast<int>(r.size()) <= field) r.resize(field + 1);
  r[field] = std::move(text);
  notify(GridChange::Data);
}

std::string MemoryGridSource::value(std::string_view field) const {
  int f = fieldIndex(field);
  return current_ < 0 || f < 0 ? std::string() : cellText(current_, f);
}

void MemoryGridSource::setReadOnlyFields(std::vector<std::string> fields) {
  readOnly_ = std::move(fields);
}

std::string MemoryGridSource::cellText(int row, int field) const {
  if (row < 0 || row >= rowCount()) return {};
  auto& r = rows_[row];
  return field >= 0 && field < static_cast<int>(r.size()) ? r[field] : std::string();
}

bool MemoryGridSource::setCurrentRow(int row) {
  if (row < -1 || row >= rowCount()) return false;
  // Choosing the current row again succeeds without a Cursor notice.
  if (row == current_) return true;
  current_ = row;
  notify(GridChange::Cursor);
  return true;
}

std::string MemoryGridSource::setCellText(int row, int field, const std::string& text) {
  if (row < 0 || row >= rowCount() || field < 0 || field >= fieldCount()) return "no such cell";
  if (fieldReadOnly(field)) return "the field is read-only";
  if (validator)
    if (auto why = validator(row, field, text); !why.empty()) return why;
  setCell(row, field, text);
  return {};
}

bool MemoryGridSource::fieldReadOnly(int field) const {
  return field >= 0 && field < fieldCount() &&
         std::find(readOnly_.begin(), readOnly_.end(), fields_[field]) != readOnly_.end();
}

}  // namespace web
