// Tx60ADODataSet: the dataset of every screen. It runs its CommandText on a Tx11AdoConnection, holds the
// rows in memory (a client-side cursor), moves over them, and posts inserts, edits and deletes back to the
// base table of a simple "SELECT ... FROM table ..." text by its primary key.
//
// Posting is optimistic: an UPDATE or DELETE matches the key AND the values the row had when it was read, so
// a row changed or deleted by another user in between is reported as an error (the edit stays pending,
// nothing is lost) instead of being overwritten. Values always travel as bound parameters.
//
// Post runs BeforePost and the write in one transaction (nested in the caller's): a screen takes a new row's
// key in BeforePost with GetNextID, so the key lock holds until the row is in. Delete does the same with
// BeforeDelete. When a caller's own outer transaction is rolled back after a post, the dataset still shows
// the posted row: Requery it.
//
// Design-time switches (_AllowAdd, _Security, _PostedField, _CheckMode, _ConfirmDel, ...) can refuse an
// insert, edit or delete before the dataset's own Before events run. A refusal is a web::SilentAbort,
// sometimes after a message box; the same goes for a Before event that throws it: the operation is
// cancelled and the exception propagates to the event handler that started it.
//
// Data-source notifications: a grid, an edit or a navigator binds to a dataset by implementing
// DataSetObserver and calling AddObserver; it must call RemoveObserver before it goes away (or it is told
// DataSetDestroyed when the dataset goes first). The calls, all made after the change has happened:
//   StateChanged     the state moved between Inactive, Browse, Edit and Insert (enable Save/Cancel, ...)
//   DataSetChanged   the rows as a whole changed: opened, closed, requeried, a row posted or deleted
//                    (redraw the grid)
//   DataSetScrolled  the current record moved to another row (move the grid's selection, reload edits)
//   RecordChanged    a field of the current record changed while editing (field given), or the whole
//                    record buffer was replaced (field null: Edit, Insert, Cancel)
#pragma once

#include <cstdint>
#include <functional>
#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <vector>

#include "library/bidi_mode.h"
#include "library/field.h"
#include "platform/db/connection.h"
#include "platform/db/variant.h"

namespace lib {

class Tx11AdoConnection;
class Tx60Security;
class Tx60ADODataSet;

enum class DataSetState : uint8_t { Inactive, Browse, Edit, Insert };
enum class Tx60CheckModeType : uint8_t { cm_None, cm_Delete, cm_Edit, cm_All };

// Locate options, combined with "|".
enum LocateOptions : unsigned { loNone = 0, loCaseInsensitive = 1, loPartialKey = 2 };

class DataSetObserver {
 public:
  virtual ~DataSetObserver() = default;
  virtual void StateChanged(Tx60ADODataSet&) {}
  virtual void DataSetChanged(Tx60ADODataSet&) {}
  virtual void DataSetScrolled(Tx60ADODataSet&) {}
  virtual void RecordChanged(Tx60ADODataSet&, TField*) {}
  virtual void DataSetDestroyed(Tx60ADODataSet&) {}
  // Before anything of a Post runs: a view may refuse it by throwing (a box showing a value its field
  // refused, which the record does not hold, would be saved as the other value it does hold).
  virtual void PostAsked(Tx60ADODataSet&) {}
};

// One stored row seen without moving the cursor (posted values only, not a pending edit).
class DataSetRow {
 public:
  DataSetRow(const Tx60ADODataSet& dataset, int index) : dataset_(&dataset), index_(index) {}
  int RecNo() const { return index_ + 1; }
  const db::Variant& operator[](int fieldIndex) const;
  // The value of a field by name (case-insensitive); raises db::Error for an unknown name.
  const db::Variant& Value(std::string_view fieldName) const;

 private:
  const Tx60ADODataSet* dataset_;
  int index_;
};

class Tx60ADODataSet {
 public:
  explicit Tx60ADODataSet(Tx11AdoConnection* connection = nullptr);
  virtual ~Tx60ADODataSet();
  Tx60ADODataSet(const Tx60ADODataSet&) = delete;
  Tx60ADODataSet& operator=(const Tx60ADODataSet&) = delete;

  Tx11AdoConnection* Connection() const { return connection_; }
  void SetConnection(Tx11AdoConnection* connection);

  // Component names (used in configuration messages) and the owning form's reading direction.
  std::string Name;
  std::string OwnerName;
  BiDiMode BiDi = ProgramBiDiMode();

  std::string CommandText;
  // Values for the "?" markers of CommandText.
  std::vector<db::Variant> Parameters;
  // Read-only lock: Append, Edit and Delete are refused.
  bool ReadOnly = false;

  std::string About() const { return "v7.2013-10-25"; }

  // Switches that refuse a change before the Before events (defaults: everything allowed, nothing checked).
  std::weak_ptr<Tx60Security> _Security;
  bool _ConfirmDel = false;
  std::string _ConfirmFieldA, _ConfirmFieldE;
  Tx60CheckModeType _CheckMode = Tx60CheckModeType::cm_None;
  std::string _CheckSQL;     // body of an EXISTS sub-query that finds related rows
  std::string _CheckFields;  // key columns of the current row, separated by ";"
  std::string _CheckTable;   // table counted by the related-data check
  std::string _PostedField;  // a Boolean column: a row whose value is True is frozen
  std::string _PostedMsg_a, _PostedMsg_e;
  std::string _SQLSelect, _SQLWhere, _SQLOrder;
  bool _AllowAdd = true, _AllowEdit = true, _AllowDel = true;

  using Event = std::function<void(Tx60ADODataSet&)>;
  Event BeforeOpen, AfterOpen, BeforeClose, AfterClose;
  Event BeforeInsert, OnNewRecord, AfterInsert;
  Event BeforeEdit, AfterEdit;
  Event BeforePost, AfterPost;
  Event BeforeCancel, AfterCancel;
  Event BeforeDelete, AfterDelete;
  Event BeforeScroll, AfterScroll;

  // Opening runs the statement; its errors (db::Error) reach the caller and leave the dataset closed.
  void Open();
  void Close();
  bool Active() const { return state_ != DataSetState::Inactive; }
  void SetActive(bool active) { active ? Open() : Close(); }
  DataSetState State() const { return state_; }
  // Runs the statement again (posting a pending edit first) and goes back to the same row by its key, or to
  // the same position when the row has gone.
  void Requery();

  // Persistent fields: declared before Open, a field takes over the column of its name (a Tx11DateField
  // for an integer date column, say). A declared field whose column the statement does not return makes
  // Open fail. Fields created by Open for the other columns are plain TFields and go away on Close.
  template <class F, class... Args>
  F& AddField(Args&&... args) {
    auto field = std::make_unique<F>(std::forward<Args>(args)...);
    F& ref = *field;
    AddPersistentField(std::move(field));
    return ref;
  }
  void AddPersistentField(std::unique_ptr<TField> field);
  int FieldCount() const { return static_cast<int>(fields_.size()); }
  TField& Fields(int index) const { return *fields_.at(static_cast<size_t>(index)); }
  // Case-insensitive; FindField gives null for an unknown name, FieldByName raises db::Error.
  TField* FindField(std::string_view fieldName) const;
  TField& FieldByName(std::string_view fieldName) const;
  int FieldIndex(std::string_view fieldName) const;

  // Navigation. Moving while editing posts the pending change first.
  void First();
  void Last();
  void Next();
  void Prior();
  int MoveBy(int distance);  // the number of rows actually moved (negative backwards)
  int RecNo() const;         // 1-based; 0 when there is no current row
  // Where the record being inserted will stand once posted (1-based); 0 when no record is being inserted.
  int InsertRecNo() const { return state_ == DataSetState::Insert ? insert_at_ + 1 : 0; }
  void SetRecNo(int recNo);
  int RecordCount() const { return static_cast<int>(rows_.size()); }
  bool Bof() const { return bof_; }
  bool Eof() const { return eof_; }
  bool IsEmpty() const { return rows_.empty(); }

  // Finds the first row whose columns (names separated by ";") hold the values and makes it current.
  bool Locate(std::string_view keyFields, std::span<const db::Variant> keyValues, unsigned options = loNone);
  bool Locate(std::string_view keyField, const db::Variant& keyValue, unsigned options = loNone) {
    return Locate(keyField, std::span<const db::Variant>(&keyValue, 1), options);
  }

  // Changes. Append adds at the end, Insert before the current row; Edit on an empty dataset inserts.
  void Append();
  void Insert();
  void Edit();
  void Post();
  void Cancel();
  void Delete();

  // Rows without moving the cursor.
  void ForEachRow(const std::function<void(const DataSetRow&)>& visit) const;
  DataSetRow Row(int recNo) const;  // 1-based
  // Sum of a column over all stored rows as floating point (null counts 0); 0 for an unknown column.
  double CalcFieldSum(std::string_view fieldName) const;
  // CommandText := _SQLSelect [" Where " _SQLWhere] [" Order By " _SQLOrder], when _SQLSelect is set.
  virtual void BuildSQL();

  void AddObserver(DataSetObserver* observer);
  void RemoveObserver(DataSetObserver* observer);

  // The current record buffer, for TField.
  const db::Variant& BufferValue(int index) const;
  db::Variant OldBufferValue(int index) const;
  void SetBufferValue(int index, db::Variant value);
  // A value shown with the record being edited that is no column of its table (a name or telephone number
  // looked up beside it, as a lookup field shows one): it is not marked changed, so a post never writes it,
  // and a cancel puts the stored one back.
  void SetShownValue(std::string_view fieldName, db::Variant value);

 protected:
  // The statement Open runs (Tx60AdoQuery keeps it as lines).
  virtual std::string SelectText() const { return CommandText; }
  // _SQLSelect [" Where " _SQLWhere] [" Order By " _SQLOrder]; empty when _SQLSelect is blank.
  std::string ComposedSQL() const;
  virtual void DoBeforeInsert();
  virtual void DoBeforeEdit();
  virtual void DoBeforeDelete();

 private:
  friend class DataSetRow;
  friend class Tx11AdoConnection;  // detaches datasets when it goes away

  // The table a post writes to, found from the statement on first need.
  struct BaseTable {
    std::string name;
    std::vector<db::Column> columns;  // the table's own columns
    std::vector<int> field_column;    // per field: its column in the table, -1 when not a table column
  };

  db::Connection& Database() const;
  void RequireActive() const;
  void RequireWritable() const;
  void CheckBrowseMode();
  void BindFields(const std::vector<db::Column>& columns);
  const BaseTable* Base() const;
  // Field indexes of the table's primary key when every key column is among the fields, else empty.
  std::vector<int> KeyFieldIndexes() const;
  void StartInsert(bool append);
  void SetState(DataSetState state);
  void ScrollTo(int index, bool bof, bool eof);
  void Fire(const Event& event);
  template <class Fn>
  void Notify(Fn&& fn);

  // Posting to the base table (tx60_ado_dataset_post.cpp).
  void PostInsert();
  void PostUpdate();
  void DeleteFromBase();
  const BaseTable& RequireBaseTable() const;
  void AppendRowMatch(const db::Row& old, std::string& where, std::vector<db::Variant>& params) const;
  void StoreReturned(const db::Result& returned, db::Row& target) const;

  // The switches (tx60_ado_dataset_guards.cpp).
  bool CheckRelatedData();
  void CheckPosted();
  bool ConfirmDelete();
  void SecurityGuard(bool (Tx60Security::*right)());

  Tx11AdoConnection* connection_ = nullptr;
  DataSetState state_ = DataSetState::Inactive;
  std::vector<std::unique_ptr<TField>> persistent_;  // declared before Open, kept across Close
  std::vector<std::unique_ptr<TField>> dynamic_;     // created by Open
  std::vector<TField*> fields_;                      // in column order
  std::vector<db::Row> rows_;
  int current_ = -1;
  bool bof_ = true, eof_ = true;
  db::Row buffer_;              // the record being edited or inserted
  std::vector<bool> modified_;  // per field, while editing
  int insert_at_ = -1;          // where an inserted row goes when posted
  int before_insert_ = -1;      // the current row before Insert, for Cancel
  mutable std::unique_ptr<BaseTable> base_;
  mutable bool base_known_ = false;
  bool delete_confirmed_ = false;
  std::shared_ptr<Tx60ADODataSet*> self_;  // lets a pending delete question find out the dataset is gone
  std::vector<DataSetObserver*> observers_;
};

}  // namespace lib
