// What a data grid (and a lookup combo, a data-bound label) shows: rows of named fields with a current
// row. The library's dataset gets an adapter to this; MemoryGridSource serves lists built in code.
#pragma once

#include <string>
#include <string_view>
#include <vector>

namespace web {

class GridSource;

enum class GridChange { Data, Cursor, Layout };

class GridObserver {
 public:
  virtual void gridSourceChanged(GridChange change) = 0;
  virtual void gridSourceDestroyed(GridSource* source) = 0;

 protected:
  ~GridObserver() = default;
};

class GridSource {
 public:
  virtual ~GridSource();

  virtual int fieldCount() const = 0;
  virtual std::string fieldName(int field) const = 0;
  virtual int rowCount() const = 0;
  // The display text of a cell (the dataset's display format applies).
  virtual std::string cellText(int row, int field) const = 0;
  virtual int currentRow() const = 0;  // -1 when there are no rows
  // Moves the cursor; a source may refuse (a pending edit that cannot be saved): false, or an abort.
  virtual bool setCurrentRow(int row) = 0;
  // Edits a cell; gives an error text when refused. A failure of the data underneath is thrown: the grid
  // reports it as the session reports every failure.
  virtual std::string setCellText(int row, int field, const std::string& text);
  virtual bool fieldReadOnly(int field) const;
  // A yes/no field: grids show its cells as Yes/No in the session's language.
  virtual bool fieldIsFlag(int field) const;

  // By name, letter case ignored; -1 when there is none.
  int fieldIndex(std::string_view name) const;

  void addObserver(GridObserver* o);
  void removeObserver(GridObserver* o);

 protected:
  // A source calls this after every change of its rows, its cursor or its fields.
  void notify(GridChange change);

 private:
  std::vector<GridObserver*> observers_;
};

}  // namespace web
