// The rows an invoice's lines grid shows: the bill's stored lines and, at the end, the line being entered.
// The cells are texts the screen writes; a typed cell and a move to another row are handed to the screen,
// which prices, posts or refuses (showing its own message) and writes the rows again.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/web/grid_source.h"

namespace billing {

class TInvoiceLinesSource : public web::GridSource {
 public:
  using Row = std::vector<std::string>;

  explicit TInvoiceLinesSource(std::vector<std::string> fields);

  // The rows and the row the cursor stands on (-1: none).
  void setRows(std::vector<Row> rows, int current);
  const Row& row(int r) const { return rows_.at(static_cast<size_t>(r)); }

  // A cell typed by the user (the cursor is on its row).
  std::function<void(int row, const std::string& field, const std::string& text)> OnEdit;
  // Asked before the cursor leaves a row for another; false keeps it where it is.
  std::function<bool(int from, int to)> OnLeave;
  // The cursor moved (by the user or by setRows).
  std::function<void()> OnMoved;

  int fieldCount() const override { return static_cast<int>(fields_.size()); }
  std::string fieldName(int field) const override { return fields_.at(static_cast<size_t>(field)); }
  int rowCount() const override { return static_cast<int>(rows_.size()); }
  std::string cellText(int row, int field) const override;
  int currentRow() const override { return current_; }
  bool setCurrentRow(int row) override;
  std::string setCellText(int row, int field, const std::string& text) override;

 private:
  std::vector<std::string> fields_;
  std::vector<Row> rows_;
  int current_ = -1;
};

}  // namespace billing
