/*
 * Shows one page of a source's rows and carries the user's selection, paging and edits back to it.
 * The source keeps the rows and the cursor; the grid holds a plain pointer, observes it, and on
 * each notice brings its page to the cursor and marks itself changed. handleEvent() moves the
 * cursor through select() before it emits a signal for an event that names a row, so handlers read
 * that row from the source. writeProps() builds the columns and the page's rows afresh each time.
 */
#include "platform/web/db_grid.h"

#include <algorithm>
#include <array>
#include <optional>

#include "platform/web/record_name.h"
#include "platform/web/session.h"
#include "platform/web/typed_text.h"

namespace web {

namespace {

// The keys a "key" event may name; another one is refused before a handler sees it.
constexpr std::array<std::string_view, 15> kKeys = {"Enter", "Delete", "Insert", "Escape", "F2",
                                                    "F3",    "F4",     "F5",     "F6",     "F7",
                                                    "F8",    "F9",     "F10",    "F11",    "F12"};

const char* alignmentName(GridColumn::Alignment a) {
  switch (a) {
    case GridColumn::Alignment::Center:
      return "center";
    case GridColumn::Alignment::End:
      return "end";
    case GridColumn::Alignment::Start:
      break;
  }
  return "start";
}

// A yes/no value as the database layer writes it ("TRUE"/"FALSE"), or any usual form in a yes/no field;
// nothing for other texts, which are shown as they are.
std::optional<bool> flagValue(const std::string& raw, bool flagField) {
  if (raw == "TRUE") return true;
  if (raw == "FALSE") return false;
  // "1" and "0" count as yes and no only in a yes/no field; otherwise a quantity of 1 would be
  // shown as Yes.
  if (!flagField) return std::nullopt;
  if (raw == "True" || raw == "true" || raw == "1" || raw == "-1") return true;
  if (raw == "False" || raw == "false" || raw == "0") return false;
  return std::nullopt;
}

}  // namespace

DbGrid::DbGrid(std::string name, GridSource* source) : Control(std::move(name)) {
  setSource(source);
}

// The source must not be left with a pointer to a grid that is gone.
DbGrid::~DbGrid() {
  if (source_) source_->removeObserver(this);
}

// The old source is released before the new one is observed. The page goes back to the start
// first, then followCursor() moves it if the new source's cursor stands further down.
void DbGrid::setSource(GridSource* source) {
  if (source_) source_->removeObserver(this);
  source_ = source;
  if (source_) source_->addObserver(this);
  first_ = 0;
  followCursor();
  changed();
}

// The reference points into columns_, so adding another column can make it invalid: finish setting
// up one column before adding the next.
GridColumn& DbGrid::addColumn(std::string field, Text title, int width) {
  GridColumn c;
  c.field = std::move(field);
  c.title = std::move(title);
  c.width = width;
  columns_.push_back(std::move(c));
  changed();
  return columns_.back();
}

GridColumn& DbGrid::addNameColumn(std::string englishField, std::string arabicField, Text title, int width) {
  GridColumn& c = addColumn(std::move(englishField), std::move(title), width);
  c.arabicField = std::move(arabicField);
  c.readOnly = true;
  return c;
}

GridColumn* DbGrid::column(std::string_view field) {
  for (auto& c : columns_)
    if (c.field == field || (!c.arabicField.empty() && c.arabicField == field)) return &c;
  return nullptr;
}

void DbGrid::setColumnVisible(std::string_view field, bool visible) {
  if (auto* c = column(field); c && c->visible != visible) {
    c->visible = visible;
    changed();
  }
}

void DbGrid::setReadOnly(bool v) {
  readOnly_ = v;
  changed();
}

// The page size stays at 10 or more, so the divisions by it elsewhere are always defined.
void DbGrid::setPageSize(int rows) {
  pageSize_ = std::clamp(rows, 10, 1000);
  followCursor();
  changed();
}

void DbGrid::setVisibleRows(int rows) {
  visibleRows_ = std::max(0, rows);
  changed();
}

void DbGrid::setFitColumns(bool v) {
  fitColumns_ = v;
  changed();
}

// Moves the page only when it lies past the last row or misses the cursor. With 100 rows a page, a
// cursor on row 250 gives first_ 200; if the source shrinks to 150 rows and has no cursor, 200
// falls back to 100. An empty source gives 0. A page the user turned to is left again at the next
// source notice if the cursor is not on it.
void DbGrid::followCursor() {
  if (!source_) return;
  int cur = source_->currentRow();
  int total = source_->rowCount();
  if (first_ >= total) first_ = std::max(0, total - 1) / pageSize_ * pageSize_;
  if (cur >= 0 && (cur < first_ || cur >= first_ + pageSize_)) first_ = cur / pageSize_ * pageSize_;
}

void DbGrid::gridSourceChanged(GridChange) {
  followCursor();
  changed();
}

// Only the pointer is dropped: the source is going away, and with null here the destructor will
// not call it. The columns stay for the next source.
void DbGrid::gridSourceDestroyed(GridSource*) {
  source_ = nullptr;
  changed();
}

// Needs a source. A name column is settled first, then a lookup, so yes/no wording applies only to
// columns without either. A key missing from the lookup is shown as it is, and a field the source
// does not have reads as empty.
std::string DbGrid::displayText(const GridColumn& c, int row, int field, int arabicField, bool arabic) const {
  std::string raw = field >= 0 ? source_->cellText(row, field) : std::string();
  if (!c.arabicField.empty())
    return PickName(raw, arabicField >= 0 ? source_->cellText(row, arabicField) : std::string(), arabic);
  if (c.lookup.empty()) {
    if (auto flag = flagValue(raw, field >= 0 && source_->fieldIsFlag(field)))
      return (*flag ? Text{.en = "Yes", .ar = "نعم"} : Text{.en = "No", .ar = "لا"}).pick(arabic);
    return raw;
  }
  for (auto& [key, text] : c.lookup)
    if (key == raw) return text.pick(arabic);
  return raw;
}

// An empty result does not prove that the row is now current: the source may refuse the move,
// which is no error. OnSelect is emitted only after a real move, not when the row was current
// already. A missing row number reads as -2 and is refused.
std::string DbGrid::select(const Json& args) {
  if (!source_) return "the grid has no data";
  auto row = args.get("row").asInt(-2);
  if (row < 0 || row >= source_->rowCount()) return "no such row";
  if (static_cast<int>(row) != source_->currentRow()) {
    if (!source_->setCurrentRow(static_cast<int>(row))) {
      changed();  // the browser shows the row the source stayed on
      return {};
    }
    OnSelect.emit(this);
  }
  return {};
}

// All checks on the column and the text come before the cursor moves, so a request refused by them
// leaves the selection alone. The write then goes to the source's current row.
std::string DbGrid::editCell(const Json& args) {
  if (!source_) return "the grid has no data";
  const std::string& fieldName = args.get("field").asString();
  GridColumn* col = nullptr;
  // A grid without columns shows every field of the source, so the source decides which names
  // exist. Otherwise only a visible column can be edited.
  if (columns_.empty()) {
    if (source_->fieldIndex(fieldName) < 0) return "no such column";
  } else {
    col = column(fieldName);
    if (!col || !col->visible) return "no such column";
  }
  int field = source_->fieldIndex(fieldName);
  if (readOnly_ || (col && col->readOnly) || field < 0 || source_->fieldReadOnly(field))
    return "the column is read-only";
  if (!args.get("text").isString()) return "a text was expected";
  std::string text = args.get("text").asString();
  // The limit counts bytes, so Arabic text in UTF-8 reaches it with about half as many letters.
  if (text.size() > 4000) return "the text is too long";
  if (auto why = TypedTextProblem(text, false); !why.empty()) return why;
  if (col && col->digitsOnly && text.find_first_not_of("0123456789") != std::string::npos)
    return "the column takes digits only";
  // The browser sends the key, not the text shown for it. An empty text passes although it is no
  // key, so a cell can be cleared.
  if (col && !col->lookup.empty() && !text.empty() &&
      std::none_of(col->lookup.begin(), col->lookup.end(), [&](auto& l) { return l.first == text; }))
    return "not one of the column's choices";
  if (auto why = select(args); !why.empty()) return why;
  int row = source_->currentRow();
  // Without this test the text would land in the wrong row: if row 7 was asked for and the source
  // stayed on 4, or an OnSelect handler moved the cursor, the edit is dropped.
  if (row != static_cast<int>(args.get("row").asInt(-1))) return {};  // the source kept another row
  changed();  // whatever the outcome, the browser gets the cell as the source holds it
  std::string why;
  // A failure in the source is shown to the user and the event still counts as handled. Outside a
  // form there is no session, and nothing is shown.
  try {
    why = source_->setCellText(row, field, text);
  } catch (const std::exception& e) {
    if (Session* s = session()) s->ShowFailure(e, "grid " + name() + ", column " + fieldName);
    return {};
  }
  // A refusal by the source is a message for the user, so it goes to the session; the texts
  // returned further up answer requests that do not fit the grid.
  if (!why.empty()) {
    if (Session* s = session()) s->ShowError(Text::Same(why));
    return {};
  }
  OnCellEdited.emit(this, source_->fieldName(field));
  return {};
}

std::string DbGrid::handleEvent(const std::string& event, const Json& args) {
  if (event == "select") return select(args);
  if (event == "enter") {
    OnEnter.emit(this);
    return {};
  }
  if (event == "dblclick") {
    // The row is optional; without it the handler works on the current one. If the source refuses
    // the move, select() still returns an empty text and the handler runs on the row the source
    // stayed on.
    if (args.has("row"))
      if (auto why = select(args); !why.empty()) return why;
    OnDblClick.emit(this);
    return {};
  }
  if (event == "key") {
    const std::string& key = args.get("key").asString();
    if (std::find(kKeys.begin(), kKeys.end(), key) == kKeys.end()) return "unknown key";
    if (args.has("row"))
      if (auto why = select(args); !why.empty()) return why;
    OnKeyDown.emit(this, key);
    return {};
  }
  if (event == "space") {
    const std::string& field = args.get("field").asString();
    // An empty field is allowed here, unlike in "colenter", and is passed on as it is.
    if (!field.empty() && !column(field)) return "no such column";
    if (args.has("row"))
      if (auto why = select(args); !why.empty()) return why;
    OnSpace.emit(this, field);
    return {};
  }
  if (event == "colenter") {
    const std::string& field = args.get("field").asString();
    const GridColumn* c = column(field);
    if (!c || !c->visible) return "no such column";
    if (args.has("row"))
      if (auto why = select(args); !why.empty()) return why;
    OnColEnter.emit(this, field);
    return {};
  }
  if (event == "edit") return editCell(args);
  if (event == "page") {
    if (!source_) return "the grid has no data";
    auto first = args.get("first").asInt(-1);
    // Row 0 is accepted even when the source is empty. Other starts are rounded down to a page:
    // 250 with 100 rows a page gives 200. The cursor does not move.
    if (first < 0 || (first > 0 && first >= source_->rowCount())) return "no such page";
    first_ = static_cast<int>(first) / pageSize_ * pageSize_;
    changed();
    return {};
  }
  // Unknown columns and widths that are not whole numbers are skipped without an error, and the
  // others are held between 20 and 2000. The signal is emitted once for the whole set.
  if (event == "widths") {
    // The user dragged column borders: the widths are kept so a later describe keeps them.
    for (auto& [field, px] : args.get("widths").members())
      if (auto* c = column(field); c && px.isInt())
        c->width = static_cast<int>(std::clamp<long long>(px.asInt(), 20, 2000));
    OnColumnResize.emit(this);
    return {};
  }
  return "unknown event '" + event + "'";
}

void DbGrid::setCancelledRows(std::string flagField, Text mark, std::vector<std::string> nothingOwed) {
  cancelledField_ = std::move(flagField);
  cancelledMark_ = std::move(mark);
  nothingOwed_ = std::move(nothingOwed);
  changed();
}

// The field is read as yes/no whatever its type, so "1" and "-1" also mark a row as cancelled. A
// field the source lacks cancels nothing.
bool DbGrid::rowCancelled(int row) const {
  if (cancelledField_.empty() || !source_) return false;
  int f = source_->fieldIndex(cancelledField_);
  return f >= 0 && flagValue(source_->cellText(row, f), true).value_or(false);
}

void DbGrid::writeProps(Json& props, bool arabic) const {
  Control::writeProps(props, arabic);
  // The columns to send: one made up for each source field when none were added, otherwise copies
  // of the visible ones.
  std::vector<GridColumn> shown;
  if (columns_.empty() && source_) {
    for (int f = 0; f < source_->fieldCount(); ++f) {
      GridColumn c;
      c.field = source_->fieldName(f);
      c.title = Text::Same(c.field);
      shown.push_back(std::move(c));
    }
  } else {
    for (auto& c : columns_)
      if (c.visible) shown.push_back(c);
  }
  Json& cols = props["columns"];
  cols = Json::array();
  // Both lists run parallel to `shown`, so the row loop uses one index for all three and looks up
  // no field names per cell. -1 stands for a field that is not there.
  std::vector<int> fields, arabicFields;
  for (auto& c : shown) {
    Json col = Json::object();
    col["field"] = c.field;
    col["title"] = c.title.pick(arabic);
    if (c.width) col["width"] = c.width;
    int f = source_ ? source_->fieldIndex(c.field) : -1;
    fields.push_back(f);
    arabicFields.push_back(source_ && !c.arabicField.empty() ? source_->fieldIndex(c.arabicField) : -1);
    // The same conditions as in editCell(), so the browser offers editing just where the server
    // accepts it; change both together.
    bool ro = readOnly_ || c.readOnly || f < 0 || (source_ && source_->fieldReadOnly(f));
    if (ro) col["readOnly"] = true;
    if (c.digitsOnly) col["digits"] = true;
    if (c.alignment != GridColumn::Alignment::Start) col["align"] = alignmentName(c.alignment);
    // Each option is a pair of key and shown text; the key is what editCell() compares.
    if (!c.lookup.empty()) {
      Json& opts = col["options"];
      opts = Json::array();
      for (auto& [key, text] : c.lookup) {
        Json o = Json::array();
        o.push(key);
        o.push(text.pick(arabic));
        opts.push(std::move(o));
      }
    }
    cols.push(std::move(col));
  }
  if (!readOnly_) props["editable"] = true;
  int total = source_ ? source_->rowCount() : 0;
  props["total"] = total;
  props["first"] = first_;
  props["pageSize"] = pageSize_;
  if (visibleRows_) props["visibleRows"] = visibleRows_;
  if (fitColumns_) props["fitColumns"] = true;
  props["current"] = source_ ? source_->currentRow() : -1;
  Json& rows = props["rows"];
  rows = Json::array();
  Json cancelled = Json::array();
  // The last page may be short: with 250 rows and first_ 200 it holds rows 200 to 249. Without a
  // source no row is written.
  for (int r = first_; source_ && r < std::min(total, first_ + pageSize_); ++r) {
    const bool off = rowCancelled(r);
    if (off) cancelled.push(r);
    Json row = Json::array();
    for (std::size_t i = 0; i < shown.size(); ++i) {
      // The 0 needs both a cancelled row and a listed column; other cells of that row keep their
      // text.
      const bool owed =
          std::find(nothingOwed_.begin(), nothingOwed_.end(), shown[i].field) != nothingOwed_.end();
      row.push(off && owed ? std::string("0") : displayText(shown[i], r, fields[i], arabicFields[i], arabic));
    }
    rows.push(std::move(row));
  }
  // These are row numbers in the whole source, not places on the page, and only those of the page
  // sent. The mark travels only when there is such a row.
  if (cancelled.size() > 0) {
    props["cancelled"] = std::move(cancelled);
    props["cancelledMark"] = cancelledMark_.pick(arabic);
  }
}

void DbGrid::listEvents(std::vector<std::string>& events) const {
  // Row selection always reaches the server: the cursor it moves is what every handler reads.
  events.push_back("select");
  // The rest are reported at once only when a handler is connected. Edits, page turns and widths
  // are not listed here, though handleEvent() takes them.
  if (OnEnter.connected()) events.push_back("enter");
  if (OnDblClick.connected()) events.push_back("dblclick");
  if (OnKeyDown.connected()) events.push_back("key");
  if (OnSpace.connected()) events.push_back("space");
  if (OnColEnter.connected()) events.push_back("colenter");
}

}  // namespace web
