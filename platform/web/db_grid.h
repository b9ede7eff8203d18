// A data grid bound to a GridSource. The browser gets one page of rows at a time (server-side paging);
// the selected row is the source's current row both ways; cells are edited in place where the grid,
// the column and the source allow it.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/web/control.h"
#include "platform/web/grid_source.h"
#include "platform/web/signal.h"

namespace web {

struct GridColumn {
  std::string field;
  Text title;
  int width = 0;  // pixels; 0: the browser sizes it
  bool visible = true;
  bool readOnly = false;
  // Only digits are typed into its cells (a code): the browser takes no other key, the server no other text.
  bool digitsOnly = false;
  enum class Alignment { Start, Center, End } alignment = Alignment::Start;
  // A lookup column shows the text of its key; editing it offers the list.
  std::vector<std::pair<std::string, Text>> lookup;
  // A name column: `field` holds the English name and this the Arabic one; the cell shows the record's
  // name as the session's language picks it (PickName). Names are typed in their own columns or fields,
  // never into the column that picks one.
  std::string arabicField;
};

class DbGrid : public Control, private GridObserver {
 public:
  explicit DbGrid(std::string name, GridSource* source = nullptr);
  ~DbGrid() override;
  const char* kind() const override { return "grid"; }

  void setSource(GridSource* source);
  GridSource* source() const { return source_; }

  // Without columns the grid shows every field of the source under its own name.
  GridColumn& addColumn(std::string field, Text title, int width = 0);
  // A read-only column showing a record's name from its English and Arabic fields.
  GridColumn& addNameColumn(std::string englishField, std::string arabicField, Text title, int width = 0);
  // The column of that field (for a name column, either of its two fields).
  GridColumn* column(std::string_view field);
  std::vector<GridColumn>& columns() { return columns_; }
  // After changing columns() directly (titles, visibility, widths at run time).
  void columnsChanged() { changed(); }
  void setColumnVisible(std::string_view field, bool visible);

  // Rows whose `flagField` is true (a cancelled bill) stay listed but are drawn as cancelled and marked
  // with `mark`; the columns in `nothingOwed` show 0 for them.
  void setCancelledRows(std::string flagField, Text mark, std::vector<std::string> nothingOwed);

  void setReadOnly(bool v);
  bool ReadOnly() const { return readOnly_; }
  void setPageSize(int rows);
  int pageSize() const { return pageSize_; }
  // The grid's window opens with room for this many rows (0: as many as the window's height allows);
  // the list scrolls past them, and a window made taller by the user shows more.
  void setVisibleRows(int rows);
  int visibleRows() const { return visibleRows_; }
  // The columns keep the widths set here, within the list's width, and a longer text ends in an ellipsis
  // instead of pushing the last columns past the window's edge (a wide list of short and long texts).
  void setFitColumns(bool v);
  bool fitColumns() const { return fitColumns_; }
  int firstShownRow() const { return first_; }

  Signal<DbGrid*> OnSelect;  // the user moved to another row
  // The focus came into the grid from outside it (a click, Tab, a window closing onto it): what must stand
  // before its rows are worked on (a header saved first) is done here.
  Signal<DbGrid*> OnEnter;
  Signal<DbGrid*> OnDblClick;
  Signal<DbGrid*, const std::string&> OnKeyDown;  // "Enter", "Delete", "Insert", "Escape", "F2".."F12"
  // Space pressed on a row while no cell is being edited: the field of the column it was pressed in (the
  // cell last clicked in; "" when none), after the row is selected. A picker of a column opens this way.
  Signal<DbGrid*, const std::string&> OnSpace;
  // The user moved into another column (clicked a cell of it, or Left/Right): its field, after the row is
  // selected. What the column picks from may open this way.
  Signal<DbGrid*, const std::string&> OnColEnter;
  Signal<DbGrid*, const std::string&> OnCellEdited;  // field name, after the source took the text
  Signal<DbGrid*> OnColumnResize;

  std::string handleEvent(const std::string& event, const Json& args) override;

 protected:
  void writeProps(Json& props, bool arabic) const override;
  void listEvents(std::vector<std::string>& events) const override;

 private:
  void gridSourceChanged(GridChange change) override;
  void gridSourceDestroyed(GridSource* source) override;
  void followCursor();
  std::string select(const Json& args);
  std::string editCell(const Json& args);
  std::string displayText(const GridColumn& c, int row, int field, int arabicField, bool arabic) const;

  bool rowCancelled(int row) const;

  GridSource* source_ = nullptr;
  std::string cancelledField_;
  Text cancelledMark_;
  std::vector<std::string> nothingOwed_;
  std::vector<GridColumn> columns_;
  bool readOnly_ = true;
  int pageSize_ = 100;
  int first_ = 0;
  int visibleRows_ = 0;
  bool fitColumns_ = false;
};

}  // namespace web
