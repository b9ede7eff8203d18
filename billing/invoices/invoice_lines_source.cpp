/*
 * Holds the grid's rows and cursor and passes what the user does on to the screen through OnLeave,
 * OnEdit and OnMoved. A user's move can be refused by OnLeave; setRows places the cursor without
 * asking it.
 */
#include "billing/invoices/invoice_lines_source.h"

namespace billing {

TInvoiceLinesSource::TInvoiceLinesSource(std::vector<std::string> fields) : fields_(std::move(fields)) {}

void TInvoiceLinesSource::setRows(std::vector<Row> rows, int current) {
  rows_ = std::move(rows);
  // With three rows, 5 and -1 both put the cursor on row 0; only an empty list leaves it at -1.
  current_ = current >= 0 && current < rowCount() ? current : (rows_.empty() ? -1 : 0);
  notify(web::GridChange::Data);
  if (OnMoved) OnMoved();
}

std::string TInvoiceLinesSource::cellText(int row, int field) const {
  if (row < 0 || row >= rowCount() || field < 0) return {};
  const Row& r = rows_[static_cast<size_t>(row)];
  return field < static_cast<int>(r.size()) ? r[static_cast<size_t>(field)] : std::string();
}

bool TInvoiceLinesSource::setCurrentRow(int row) {
  if (row < 0 || row >= rowCount()) return false;
  if (row == current_) return true;
  if (OnLeave && !OnLeave(current_, row)) return false;
  if (row >= rowCount()) return false;  // the rows were written again meanwhile
  current_ = row;
  notify(web::GridChange::Cursor);
  if (OnMoved) OnMoved();
  return true;
}

std::string TInvoiceLinesSource::setCellText(int row, int field, const std::string& text) {
  if (row != current_ || field < 0 || field >= fieldCount()) return "There is no such cell.";
  // The typed text is not stored here: the cell shows it only once the screen writes the rows
  // again.
  if (OnEdit) OnEdit(row, fields_[static_cast<size_t>(field)], text);
  return {};
}

}  // namespace billing
