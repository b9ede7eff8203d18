// Rows of texts held in memory: lists built in code, test data, the items of a lookup combo.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/web/grid_source.h"

namespace web {

class MemoryGridSource : public GridSource {
 public:
  using Row = std::vector<std::string>;

  explicit MemoryGridSource(std::vector<std::string> fields = {});

  void setFields(std::vector<std::string> fields);
  void setRows(std::vector<Row> rows);
  void addRow(Row row);
  void clear();
  void setCell(int row, int field, std::string text);
  const Row& row(int r) const { return rows_.at(r); }
  std::string value(std::string_view field) const;  // of the current row; empty when none

  // Fields listed here refuse edits; a validator may refuse a text with a message.
  void setReadOnlyFields(std::vector<std::string> fields);
  std::function<std::string(int row, int field, const std::string& text)> validator;

  int fieldCount() const override { return static_cast<int>(fields_.size()); }
  std::string fieldName(int field) const override { return fields_.at(field); }
  int rowCount() const override { return static_cast<int>(rows_.size()); }
  std::string cellText(int row, int field) const override;
  int currentRow() const override { return current_; }
  bool setCurrentRow(int row) override;
  std::string setCellText(int row, int field, const std::string& text) override;
  bool fieldReadOnly(int field) const override;

 private:
  std::vector<std::string> fields_;
  std::vector<Row> rows_;
  std::vector<std::string> readOnly_;
  int current_ = -1;
};

}  // namespace web
