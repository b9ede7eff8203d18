/*
 * Holds the result of a select in memory and lets screens walk, search and change it. Opening runs
 * the statement, binds one field to each result column and keeps the rows in rows_, where current_
 * marks the current one. An edit or insert works on buffer_, with modified_ marking what was set,
 * while rows_ keeps the stored values until the database write has been committed. Moving,
 * searching and requerying first post a pending change, so a failing post also stops the move.
 * Observers and After events are called once the in-memory state is consistent again.
 */
#include "library/tx60_ado_dataset.h"

#include <algorithm>
#include <cctype>

#include "library/text_routines.h"
#include "library/tx11_ado_connection.h"

namespace lib {

namespace {

// BufferValue returns a reference, so its "no value" answer needs an object that outlives the
// call.
const db::Variant kNull = db::Variant::Null();

// Splits at ";" or ",", trims spaces around each name and drops blank pieces: "Id; Name,," gives
// "Id" and "Name". Spaces inside a name stay.
std::vector<std::string> SplitNames(std::string_view names) {
  std::vector<std::string> out;
  std::string cur;
  auto flush = [&] {
    while (!cur.empty() && cur.back() == ' ') cur.pop_back();
    size_t i = cur.find_first_not_of(' ');
    if (i != std::string::npos) out.push_back(cur.substr(i));
    cur.clear();
  };
  for (char c : names) {
    if (c == ';' || c == ',')
      flush();
    else
      cur += c;
  }
  // The last name has no separator behind it, so it is still waiting in cur.
  flush();
  return out;
}

// With loPartialKey the stored text is cut to the length of the wanted one: "Smithson" matches
// "Smith", but "Smi" does not. An empty wanted text then matches any stored text.
bool KeyMatches(std::string_view have, std::string_view want, unsigned options) {
  if (options & loPartialKey) {
    if (have.size() < want.size()) return false;
    have = have.substr(0, want.size());
  }
  return options & loCaseInsensitive ? SameText(have, want) : have == want;
}

// Locate's comparison: text on either side compares as text (with the options), numbers by value.
bool LocateMatch(const db::Variant& have, const db::Variant& want, unsigned options) {
  // Null matches null and nothing else, so a search for null finds the rows without a value.
  if (want.IsEmptyOrNull() || have.IsEmptyOrNull()) return want.IsEmptyOrNull() && have.IsEmptyOrNull();
  bool haveText = have.Type() == db::VarType::Text, wantText = want.Type() == db::VarType::Text;
  if (!haveText && !wantText) return have == want;
  if (haveText && wantText) return KeyMatches(have.GetText(), want.GetText(), options);
  // One side is text and the other is not: both are compared as text under the same options, so a
  // partial key of "12" also finds the number 123.
  return KeyMatches(have.AsText(), want.AsText(), options);
}

}  // namespace

// The row is kept as a position, not a copy: after an insert, delete or requery the same
// DataSetRow may show another row, or at() throws when the position is gone.
const db::Variant& DataSetRow::operator[](int fieldIndex) const {
  return dataset_->rows_.at(static_cast<size_t>(index_)).at(static_cast<size_t>(fieldIndex));
}

const db::Variant& DataSetRow::Value(std::string_view fieldName) const {
  return (*this)[dataset_->FieldByName(fieldName).Index()];
}

Tx60ADODataSet::Tx60ADODataSet(Tx11AdoConnection* connection)
    : self_(std::make_shared<Tx60ADODataSet*>(this)) {
  SetConnection(connection);
}

Tx60ADODataSet::~Tx60ADODataSet() {
  *self_ = nullptr;
  // Works on a copy because an observer may call RemoveObserver while it is being told.
  for (auto* o : std::vector<DataSetObserver*>(observers_)) o->DataSetDestroyed(*this);
  if (connection_) connection_->Detach(this);
  for (auto& f : persistent_) f->Bind(nullptr, -1);
}

void Tx60ADODataSet::SetConnection(Tx11AdoConnection* connection) {
  if (connection == connection_) return;
  // Closes while the old connection is still attached, so the close handlers run with the
  // connection the rows came from.
  if (Active()) Close();
  if (connection_) connection_->Detach(this);
  connection_ = connection;
  if (connection_) connection_->Attach(this);
}

db::Connection& Tx60ADODataSet::Database() const {
  if (!connection_) throw db::Error("Dataset " + Name + " has no connection.");
  return connection_->Database();
}

void Tx60ADODataSet::RequireActive() const {
  if (!Active()) throw db::Error("Cannot perform this operation on a closed dataset.");
}

void Tx60ADODataSet::RequireWritable() const {
  RequireActive();
  if (ReadOnly) throw db::Error("Cannot modify a read-only dataset.");
}

void Tx60ADODataSet::Fire(const Event& event) {
  if (event) event(*this);
}

template <class Fn>
void Tx60ADODataSet::Notify(Fn&& fn) {
  // The copy keeps the loop valid when an observer adds or removes one; an observer added during a
  // round is first told in the next.
  for (auto* o : std::vector<DataSetObserver*>(observers_)) fn(*o);
}

void Tx60ADODataSet::AddObserver(DataSetObserver* observer) {
  if (std::find(observers_.begin(), observers_.end(), observer) == observers_.end())
    observers_.push_back(observer);
}

void Tx60ADODataSet::RemoveObserver(DataSetObserver* observer) {
  std::erase(observers_, observer);
}

void Tx60ADODataSet::SetState(DataSetState state) {
  if (state_ == state) return;
  state_ = state;
  Notify([&](DataSetObserver& o) { o.StateChanged(*this); });
}

// ---- fields ----

void Tx60ADODataSet::AddPersistentField(std::unique_ptr<TField> field) {
  // Columns are matched to fields only in Open, so a field declared later would stay unbound.
  if (Active()) throw db::Error("Cannot add a field to an open dataset.");
  if (FindField(field->FieldName())) throw db::Error("Duplicate field name '" + field->FieldName() + "'.");
  // The raw pointer is taken before the move, which leaves field empty. Until Open, fields_ lists
  // the declared fields in the order they were added.
  fields_.push_back(field.get());
  persistent_.push_back(std::move(field));
}

TField* Tx60ADODataSet::FindField(std::string_view fieldName) const {
  for (auto* f : fields_)
    if (SameText(f->FieldName(), fieldName)) return f;
  return nullptr;
}

TField& Tx60ADODataSet::FieldByName(std::string_view fieldName) const {
  if (auto* f = FindField(fieldName)) return *f;
  throw db::Error((Name.empty() ? std::string("Dataset") : Name) + ": Field '" + std::string(fieldName) +
                  "' not found.");
}

int Tx60ADODataSet::FieldIndex(std::string_view fieldName) const {
  auto* f = FindField(fieldName);
  return f ? f->Index() : -1;
}

// Gives result column i a field with index i: the declared field of that name, or else a new
// dynamic one. rows_, buffer_ and modified_ can therefore all be indexed by field index. fields_
// is replaced only at the end, so a failure leaves the declared list in place.
void Tx60ADODataSet::BindFields(const std::vector<db::Column>& columns) {
  std::vector<TField*> ordered;
  dynamic_.clear();
  for (size_t i = 0; i < columns.size(); ++i) {
    const auto& col = columns[i];
    TField* field = nullptr;
    for (auto& p : persistent_)
      if (SameText(p->FieldName(), col.name)) field = p.get();
    if (!field) {
      dynamic_.push_back(std::make_unique<TField>(col.name, col.type));
      field = dynamic_.back().get();
    } else if (field->DataType() == db::ColumnType::Unknown) {
      // A field declared without a type takes the column's; a declared type is kept.
      field->SetDataType(col.type);
    }
    field->Bind(this, static_cast<int>(i));
    ordered.push_back(field);
  }
  for (auto& p : persistent_) {
    if (p->Index() < 0 || std::find(ordered.begin(), ordered.end(), p.get()) == ordered.end()) {
      // Unbinding comes first because ordered also points to dynamic fields, which the next line
      // destroys.
      for (auto* f : ordered) f->Bind(nullptr, -1);
      dynamic_.clear();
      throw db::Error((Name.empty() ? std::string("Dataset") : Name) + ": Field '" + p->FieldName() +
                      "' not found.");
    }
  }
  fields_ = std::move(ordered);
}

// ---- open, close, requery ----

void Tx60ADODataSet::Open() {
  if (Active()) return;
  // Runs before the statement is read, so a handler can still set CommandText or Parameters.
  Fire(BeforeOpen);
  db::Connection& db = Database();
  std::string sql = SelectText();
  // The query and the binding can throw; state_ is still Inactive here, so the dataset then stays
  // closed.
  db::Result result = db.Query(sql, Parameters);
  BindFields(result.columns);
  rows_ = std::move(result.rows);
  // The base table was worked out from the previous statement and must be found again.
  base_.reset();
  base_known_ = false;
  current_ = rows_.empty() ? -1 : 0;
  bof_ = true;
  eof_ = rows_.empty();
  state_ = DataSetState::Browse;
  Notify([&](DataSetObserver& o) { o.StateChanged(*this); });
  Notify([&](DataSetObserver& o) { o.DataSetChanged(*this); });
  Fire(AfterOpen);
  Fire(AfterScroll);
}

// A pending edit or insert is dropped, not posted; a caller that wants it kept posts first.
void Tx60ADODataSet::Close() {
  if (!Active()) return;
  Fire(BeforeClose);
  rows_.clear();
  buffer_.clear();
  modified_.clear();
  current_ = -1;
  bof_ = eof_ = true;
  base_.reset();
  base_known_ = false;
  // Fields are unbound before dynamic_ is cleared, since fields_ points into it. Pointers a caller
  // kept to dynamic fields end here; declared fields live on.
  for (auto* f : fields_) f->Bind(nullptr, -1);
  dynamic_.clear();
  fields_.clear();
  for (auto& p : persistent_) fields_.push_back(p.get());
  state_ = DataSetState::Inactive;
  Notify([&](DataSetObserver& o) { o.StateChanged(*this); });
  Notify([&](DataSetObserver& o) { o.DataSetChanged(*this); });
  Fire(AfterClose);
}

void Tx60ADODataSet::Requery() {
  RequireActive();
  CheckBrowseMode();
  // Remember the row by its key (or by all its values when the table has no key we can see).
  std::vector<std::pair<size_t, db::Variant>> where;
  if (current_ >= 0) {
    std::vector<int> keys = KeyFieldIndexes();
    if (keys.empty())
      for (int i = 0; i < FieldCount(); ++i) keys.push_back(i);
    for (int i : keys) {
      auto f = static_cast<size_t>(i);
      where.emplace_back(f, rows_[static_cast<size_t>(current_)][f]);
    }
  }
  int oldIndex = current_;
  // The old rows stay until the query has succeeded. Fields keep their bindings, so a changed
  // column list needs Close and Open instead.
  db::Result result = Database().Query(SelectText(), Parameters);
  if (result.columns.size() != fields_.size())
    throw db::Error("Requery: the statement no longer gives the same columns.");
  rows_ = std::move(result.rows);
  int found = -1;
  // Without a remembered row the search is skipped, because an empty list of conditions would
  // match the first row.
  for (size_t r = 0; r < rows_.size() && found < 0 && !where.empty(); ++r) {
    bool all = true;
    for (const auto& [f, value] : where)
      if (!LocateMatch(rows_[r][f], value, loNone)) all = false;
    if (all) found = static_cast<int>(r);
  }
  // When the row has gone the old position is kept within range: index 4 with 3 rows left becomes
  // 2.
  if (found < 0) found = rows_.empty() ? -1 : std::clamp(oldIndex, 0, static_cast<int>(rows_.size()) - 1);
  current_ = found;
  bof_ = rows_.empty() || current_ == 0;
  eof_ = rows_.empty();
  Notify([&](DataSetObserver& o) { o.DataSetChanged(*this); });
  Fire(AfterScroll);
}

// ---- navigation ----

void Tx60ADODataSet::CheckBrowseMode() {
  RequireActive();
  // If Post throws, the dataset stays in edit or insert mode and the caller's move does not
  // happen.
  if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) Post();
}

// Callers post a pending change (CheckBrowseMode) before they work out where to go.
void Tx60ADODataSet::ScrollTo(int index, bool bof, bool eof) {
  // BeforeScroll and DataSetScrolled need a real change of row, but AfterScroll fires even when
  // the cursor stays, as for Next on the last row. A BeforeScroll that throws leaves the cursor
  // where it was.
  bool moves = index != current_;
  if (moves) Fire(BeforeScroll);
  current_ = index;
  bof_ = bof;
  eof_ = eof;
  if (moves) Notify([&](DataSetObserver& o) { o.DataSetScrolled(*this); });
  Fire(AfterScroll);
}

void Tx60ADODataSet::First() {
  CheckBrowseMode();  // a posted insert moves the rows: aim after it
  ScrollTo(rows_.empty() ? -1 : 0, true, rows_.empty());
}

void Tx60ADODataSet::Last() {
  CheckBrowseMode();
  ScrollTo(static_cast<int>(rows_.size()) - 1, rows_.empty(), true);
}

void Tx60ADODataSet::Next() {
  CheckBrowseMode();
  // Eof turns true only on a Next that finds no further row. With 3 rows, a loop until Eof visits
  // indexes 0, 1 and 2, and the third Next ends it.
  if (current_ + 1 < RecordCount())
    ScrollTo(current_ + 1, false, false);
  else
    ScrollTo(current_, rows_.empty(), true);
}

void Tx60ADODataSet::Prior() {
  CheckBrowseMode();
  if (current_ > 0)
    ScrollTo(current_ - 1, false, false);
  else
    ScrollTo(current_, true, rows_.empty());
}

int Tx60ADODataSet::MoveBy(int distance) {
  CheckBrowseMode();
  if (rows_.empty() || distance == 0) return 0;
  // With 5 rows, index 3 and distance 4, the target is 4 instead of 7, the result is 1 and Eof is
  // set because 7 lies past the end.
  int target = std::clamp(current_ + distance, 0, RecordCount() - 1);
  int moved = target - current_;
  bool pastEnd = current_ + distance >= RecordCount();
  bool pastStart = current_ + distance < 0;
  ScrollTo(target, pastStart, pastEnd);
  return moved;
}

int Tx60ADODataSet::RecNo() const {
  if (state_ == DataSetState::Insert) return 0;
  return current_ < 0 ? 0 : current_ + 1;
}

void Tx60ADODataSet::SetRecNo(int recNo) {
  CheckBrowseMode();
  // An out-of-range number is ignored, though a pending change has already been posted.
  if (recNo < 1 || recNo > RecordCount()) return;
  ScrollTo(recNo - 1, false, false);
}

bool Tx60ADODataSet::Locate(std::string_view keyFields, std::span<const db::Variant> keyValues,
                            unsigned options) {
  RequireActive();
  auto names = SplitNames(keyFields);
  if (names.empty() || names.size() != keyValues.size())
    throw db::Error("Locate: " + std::to_string(names.size()) + " fields but " +
                    std::to_string(keyValues.size()) + " values.");
  std::vector<size_t> idx;
  // Names are resolved before anything is posted, so an unknown field raises its error with the
  // edit still pending.
  for (const auto& n : names) idx.push_back(static_cast<size_t>(FieldByName(n).Index()));
  CheckBrowseMode();
  for (size_t r = 0; r < rows_.size(); ++r) {
    bool all = true;
    for (size_t k = 0; k < idx.size() && all; ++k) all = LocateMatch(rows_[r][idx[k]], keyValues[k], options);
    if (all) {
      ScrollTo(static_cast<int>(r), false, false);
      return true;
    }
  }
  // The cursor has not moved, but a pending change was posted before the search.
  return false;
}

// ---- record buffer ----

const db::Variant& Tx60ADODataSet::BufferValue(int index) const {
  auto i = static_cast<size_t>(index);
  // While editing, fields read the buffer; in Browse they read the stored row. The reference holds
  // only until the buffer or rows change.
  if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return buffer_.at(i);
  if (current_ >= 0 && state_ == DataSetState::Browse) return rows_[static_cast<size_t>(current_)].at(i);
  return kNull;
}

db::Variant Tx60ADODataSet::OldBufferValue(int index) const {
  if (state_ == DataSetState::Insert || current_ < 0 || !Active()) return db::Variant::Null();
  // Edits touch only buffer_, so the stored row still gives the value from before the edit.
  return rows_[static_cast<size_t>(current_)].at(static_cast<size_t>(index));
}

void Tx60ADODataSet::SetBufferValue(int index, db::Variant value) {
  if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
    throw db::Error((Name.empty() ? std::string("Dataset") : Name) + " is not in edit or insert mode.");
  auto i = static_cast<size_t>(index);
  TField* field = fields_.at(i);
  if (field->ReadOnly) throw db::Error("Field '" + field->FieldName() + "' cannot be modified.");
  buffer_.at(i) = std::move(value);
  // Setting the same value again also counts as a change, and a single mark is enough for Post to
  // run PostUpdate.
  modified_.at(i) = true;
  Notify([&](DataSetObserver& o) { o.RecordChanged(*this, field); });
}

void Tx60ADODataSet::SetShownValue(std::string_view fieldName, db::Variant value) {
  if (state_ != DataSetState::Edit && state_ != DataSetState::Insert)
    throw db::Error((Name.empty() ? std::string("Dataset") : Name) + " is not in edit or insert mode.");
  TField& field = FieldByName(fieldName);
  // Neither sets the modified mark nor checks the field's ReadOnly. The value still enters rows_
  // with the whole buffer when the record is posted.
  buffer_.at(static_cast<size_t>(field.Index())) = std::move(value);
  Notify([&](DataSetObserver& o) { o.RecordChanged(*this, &field); });
}

// ---- changes ----

void Tx60ADODataSet::StartInsert(bool append) {
  RequireWritable();
  CheckBrowseMode();
  // Called while still in Browse, so a refusal by exception leaves rows, cursor and state as they
  // were.
  DoBeforeInsert();
  before_insert_ = current_;
  // With 5 rows and index 2 current, Insert aims at 2 and Append at 5. current_ itself stays put
  // until the post.
  insert_at_ = append || current_ < 0 ? RecordCount() : current_;
  buffer_.assign(fields_.size(), db::Variant::Null());
  modified_.assign(fields_.size(), false);
  SetState(DataSetState::Insert);
  Notify([&](DataSetObserver& o) { o.RecordChanged(*this, nullptr); });
  try {
    // The state is already Insert, so the handler can fill in default values through the fields.
    Fire(OnNewRecord);
  } catch (...) {
    buffer_.clear();
    SetState(DataSetState::Browse);
    throw;
  }
  Fire(AfterInsert);
}

void Tx60ADODataSet::Append() {
  StartInsert(true);
}
void Tx60ADODataSet::Insert() {
  StartInsert(false);
}

void Tx60ADODataSet::Edit() {
  RequireWritable();
  if (state_ == DataSetState::Edit || state_ == DataSetState::Insert) return;
  if (rows_.empty()) {
    Insert();
    return;
  }
  DoBeforeEdit();
  // A copy, so that the stored row keeps the values Cancel returns to and the posting code
  // compares with.
  buffer_ = rows_[static_cast<size_t>(current_)];
  modified_.assign(fields_.size(), false);
  SetState(DataSetState::Edit);
  Notify([&](DataSetObserver& o) { o.RecordChanged(*this, nullptr); });
  Fire(AfterEdit);
}

// The Before event and the write share one transaction (nested in the caller's, when there is one): rows a
// BeforePost handler writes, and a key it takes with GetNextID under the key lock, stand or fall with the
// record. A caller that wants AfterPost's writes in it too wraps the call in its own db::Transaction.
void Tx60ADODataSet::Post() {
  RequireActive();
  if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
  // Asked before the transaction starts, so a view that throws stops the post with nothing
  // written.
  Notify([&](DataSetObserver& o) { o.PostAsked(*this); });
  db::Transaction tx(Database());
  Fire(BeforePost);
  if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) {  // the handler cancelled the change
    // Commits what the handler wrote, although the record itself is not posted.
    tx.Commit();
    return;
  }
  if (state_ == DataSetState::Insert) {
    PostInsert();
  } else if (std::find(modified_.begin(), modified_.end(), true) != modified_.end()) {
    // An edit in which no field was marked as set writes nothing to the database but still returns
    // to Browse.
    PostUpdate();
  }
  // Memory changes only after the commit. If the write or commit throws, buffer_ and the state are
  // intact and the user can correct the record and post again.
  tx.Commit();
  if (state_ == DataSetState::Insert) {
    rows_.insert(rows_.begin() + insert_at_, std::move(buffer_));
    current_ = insert_at_;
  } else {
    rows_[static_cast<size_t>(current_)] = std::move(buffer_);
  }
  buffer_.clear();
  modified_.clear();
  bof_ = eof_ = false;
  SetState(DataSetState::Browse);
  Notify([&](DataSetObserver& o) { o.DataSetChanged(*this); });
  Fire(AfterPost);
}

void Tx60ADODataSet::Cancel() {
  if (state_ != DataSetState::Edit && state_ != DataSetState::Insert) return;
  Fire(BeforeCancel);
  bool wasInsert = state_ == DataSetState::Insert;
  buffer_.clear();
  modified_.clear();
  // Returns to the row that was current before the insert; in an empty dataset this stays -1.
  if (wasInsert) current_ = before_insert_ < RecordCount() ? before_insert_ : RecordCount() - 1;
  SetState(DataSetState::Browse);
  Notify([&](DataSetObserver& o) { o.RecordChanged(*this, nullptr); });
  Fire(AfterCancel);
}

void Tx60ADODataSet::Delete() {
  RequireWritable();
  if (state_ == DataSetState::Insert) {
    // A record being inserted has no stored row yet, so dropping the buffer is all there is to
    // delete.
    Cancel();
    return;
  }
  if (rows_.empty()) throw db::Error("Cannot perform this operation on an empty dataset.");
  db::Transaction tx(Database());  // rows a BeforeDelete handler removes go with the record, or stay with it
  DoBeforeDelete();
  Fire(BeforeScroll);
  DeleteFromBase();  // the stored row goes; a pending edit goes with it, once the row has really gone
  tx.Commit();
  if (state_ == DataSetState::Edit) {
    buffer_.clear();
    modified_.clear();
    SetState(DataSetState::Browse);
  }
  rows_.erase(rows_.begin() + current_);
  // The following row slides into the deleted one's index and becomes current, so a deleting loop
  // must not also call Next. Deleting index 2 of 3 rows steps back to 1; deleting the only row
  // gives -1.
  if (current_ >= RecordCount()) current_ = RecordCount() - 1;
  bof_ = current_ <= 0;
  eof_ = rows_.empty();
  Notify([&](DataSetObserver& o) { o.DataSetChanged(*this); });
  Fire(AfterDelete);
  Fire(AfterScroll);
}

// ---- rows without moving ----

void Tx60ADODataSet::ForEachRow(const std::function<void(const DataSetRow&)>& visit) const {
  // The visitor gets a temporary view of a position and should copy the values it wants to keep.
  for (size_t r = 0; r < rows_.size(); ++r) visit(DataSetRow(*this, static_cast<int>(r)));
}

DataSetRow Tx60ADODataSet::Row(int recNo) const {
  // Raises an error for a bad number, unlike SetRecNo, which ignores it.
  if (recNo < 1 || recNo > RecordCount())
    throw db::Error("Row " + std::to_string(recNo) + " is out of range.");
  return DataSetRow(*this, recNo - 1);
}

double Tx60ADODataSet::CalcFieldSum(std::string_view fieldName) const {
  int index = FieldIndex(fieldName);
  if (index < 0) return 0;
  double sum = 0;
  // Sums the stored rows, so a pending edit counts with its old value and a record being inserted
  // not at all.
  for (const auto& row : rows_) sum += row[static_cast<size_t>(index)].AsFloat();
  return sum;
}

std::string Tx60ADODataSet::ComposedSQL() const {
  if (IsBlank(_SQLSelect)) return {};
  std::string sql = _SQLSelect;
  // The parts are given without their keywords: "Select * From T", "Id = 1" and "Name" give
  // "Select * From T Where Id = 1 Order By Name".
  if (!IsBlank(_SQLWhere)) sql += " Where " + _SQLWhere;
  if (!IsBlank(_SQLOrder)) sql += " Order By " + _SQLOrder;
  return sql;
}

void Tx60ADODataSet::BuildSQL() {
  // A blank _SQLSelect leaves CommandText untouched. Only the text changes here; an open dataset
  // keeps its rows until the statement is run again.
  if (auto sql = ComposedSQL(); !sql.empty()) CommandText = std::move(sql);
}

}  // namespace lib
