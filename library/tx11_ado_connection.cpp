/*
 * Runs a session's database work over either a connection of its own (db_) or one borrowed from a
 * pool (lease_), and Database() hides which of the two is in use. The look-up and aggregate
 * functions build a SELECT and go through LookupExpression, which runs it under Guarded and turns
 * a failure into ErrorMessage and ErrorKind through KeepError. Key numbering takes a lock first,
 * reads the largest key and adds one, all in one transaction. Settings go through a single dataset
 * that is opened on first use. Datasets are tracked by plain pointers, so closing and destruction
 * have to walk that list before the connection goes.
 */
#include "library/tx11_ado_connection.h"

#include <algorithm>
#include <cctype>
#include <exception>

#include "library/message_boxes.h"
#include "library/options_rights_records.h"
#include "library/text_routines.h"
#include "library/trace_log.h"
#include "library/tx60_ado_dataset.h"
#include "platform/db/dialect.h"

namespace lib {

namespace {

// "[dbo].[Cust]" or "dbo.Cust" -> "Cust": the name the catalogue knows the table by.
std::string BareName(std::string_view name) {
  std::string s;
  for (char c : name)
    if (c != '[' && c != ']') s += c;
  while (!s.empty() && s.front() == ' ') s.erase(s.begin());
  while (!s.empty() && s.back() == ' ') s.pop_back();
  // Cutting at the last dot also drops longer prefixes: "a.b.Cust" gives "Cust".
  if (auto dot = s.rfind('.'); dot != std::string::npos) s.erase(0, dot + 1);
  return s;
}

// The leading space lets the result follow a table name directly, and blank criteria select every
// row.
std::string WhereClause(std::string_view criteria) {
  if (IsBlank(criteria)) return {};
  return " Where (" + std::string(criteria) + ")";
}

// A statement that fails inside a transaction spoils it (on both engines: PostgreSQL cannot go on after an
// error). The domain functions swallow their errors, so inside a transaction they run under a savepoint and a
// failure undoes only themselves; the caller's transaction goes on.
template <class Fn>
void Guarded(db::Connection& db, Fn&& fn) {
  if (db.TransactionDepth() > 0) {
    db::Transaction savepoint(db);
    fn();
    // Commit is reached only when fn returns; an exception from fn passes it by and travels on to
    // the caller's catch after the savepoint is undone.
    savepoint.Commit();
  } else {
    fn();
  }
}

// Text keys: the numeric tail counts, not the alphabet ('10' beats '9', 'A10' beats 'A9').
struct TextKeyOrder {
  // The digits at the end of the key, "10" for 'A10' and empty for 'X'. The result is a view into
  // key, so key must outlive it.
  static std::string_view Tail(std::string_view key) {
    size_t i = key.size();
    while (i > 0 && std::isdigit(static_cast<unsigned char>(key[i - 1]))) --i;
    return key.substr(i);
  }
  // Drops leading zeros but keeps the last digit, so "007" gives "7" and "000" gives "0".
  static std::string_view Significant(std::string_view digits) {
    size_t i = 0;
    while (i + 1 < digits.size() && digits[i] == '0') ++i;
    return digits.substr(i);
  }
  bool operator()(std::string_view a, std::string_view b) const {  // a < b
    auto ta = Significant(Tail(a)), tb = Significant(Tail(b));
    // Without leading zeros the longer tail is the larger number, and tails of equal length
    // compare digit by digit as text. No conversion to an integer takes place, so a tail of any
    // length works without overflow. A key without digits has an empty tail and sorts below every
    // key that has one.
    if (ta.size() != tb.size()) return ta.size() < tb.size();
    if (ta != tb) return ta < tb;
    // Equal numbers fall back to the whole key, which keeps the order definite: 'A9' comes before
    // 'B9'.
    return a < b;
  }
};

// Adds one to the numeric tail, carrying ('9' -> '10', 'A09' -> 'A10', 'X' -> 'X1').
std::string CarryTextKey(std::string key) {
  size_t start = key.size() - TextKeyOrder::Tail(key).size();
  if (start == key.size()) return key + "1";
  // Runs from the last digit to the left: a 9 becomes 0 and passes the carry on, any other digit
  // takes it and ends the work. In 'A09' the 9 turns to 0 and the 0 to 1, giving 'A10'.
  for (size_t i = key.size(); i-- > start;) {
    if (key[i] != '9') {
      ++key[i];
      return key;
    }
    key[i] = '0';
  }
  // Reached only when the tail was all nines: 'A99' has become 'A00' by now, and the 1 in front of
  // the digits makes it 'A100'. The key grows by one character here.
  key.insert(start, "1");
  return key;
}

}  // namespace

Tx11AdoConnection::Tx11AdoConnection() = default;

Tx11AdoConnection::Tx11AdoConnection(db::ConnectionParams params) : ConnectionParams(std::move(params)) {}

Tx11AdoConnection::~Tx11AdoConnection() {
  // The settings dataset belongs to this object and goes first, so the loop below meets only
  // datasets owned by others.
  dbOpt_.reset();
  // The loop walks a copy because closing a dataset can run event code that attaches or detaches
  // datasets, which would invalidate iterators into datasets_.
  for (auto* ds : std::vector<Tx60ADODataSet*>(datasets_)) {
    try {
      ds->Close();
    } catch (...) {  // a closing dataset's After event must not stop the connection going away
    }
    // These datasets may outlive the connection, so their pointer to it is cleared rather than
    // left dangling.
    ds->connection_ = nullptr;
  }
  datasets_.clear();
}

void Tx11AdoConnection::PhysicalOpen(const db::ConnectionParams& params) {
  // When the engine cannot connect, the exception leaves before the count goes up, so a failed
  // open adds no user.
  db_ = db::Connection::Open(params);
  ++total_users_;
}

void Tx11AdoConnection::Open() {
  if (Connected()) {
    ++total_users_;
    return;
  }
  PhysicalOpen(ConnectionParams);
}

// When the connection is already open the user and password are not looked at; the call only
// counts one more user.
void Tx11AdoConnection::Open(std::string_view userId, std::string_view password) {
  if (Connected()) {
    ++total_users_;
    return;
  }
  // The credentials go into a local copy, so ConnectionParams does not keep them and a later plain
  // Open connects without them.
  db::ConnectionParams params = ConnectionParams;
  if (params.engine == db::Engine::PostgreSQL) {
    // libpq quoting: single quotes around the value, backslash before "'" and "\".
    auto quote = [](std::string_view v) {
      std::string q = "'";
      // The value o'b becomes 'o\'b', so a quote or a space in a password cannot end the value
      // early.
      for (char c : v) {
        if (c == '\'' || c == '\\') q += '\\';
        q += c;
      }
      return q + "'";
    };
    if (!userId.empty()) params.target += " user=" + quote(userId);
    if (!password.empty()) params.target += " password=" + quote(password);
  }
  PhysicalOpen(params);
}

void Tx11AdoConnection::Close() {
  if (!Connected()) return;
  // Datasets are closed while the connection is still there. Unlike in the destructor they stay
  // attached and keep their pointer, so they can be opened again once the connection is.
  for (auto* ds : std::vector<Tx60ADODataSet*>(datasets_)) {
    try {
      ds->Close();
    } catch (...) {  // see the destructor
    }
  }
  dbOpt_.reset();
  // The borrowed connection goes back while pool_ still keeps the pool alive; pool_ may be its
  // last owner.
  lease_.release();
  pool_.reset();
  db_.reset();
  if (total_users_ > 0) --total_users_;
}

void Tx11AdoConnection::SetConnected(bool connected) {
  if (Connected()) ++total_users_;
  if (connected && !Connected()) PhysicalOpen(ConnectionParams);
  if (!connected && Connected()) Close();
}

db::Connection& Tx11AdoConnection::Database() const {
  if (db_) return *db_;
  if (!pool_) throw db::Error("The database connection is closed.");
  // Borrowing waits until a statement needs the connection. Later calls get the same lease until
  // it is released, which is what keeps a transaction and its statements on one connection. lease_
  // is mutable so that this const method can fill it.
  if (!lease_) lease_ = pool_->Borrow();
  return *lease_;
}

void Tx11AdoConnection::UsePool(std::shared_ptr<db::ConnectionPool> pool) {
  // Close comes first because it also drops the pool and lease of an earlier UsePool call. The new
  // pool must not be null, and its parameters are read before the pointer is moved away.
  Close();
  ConnectionParams = pool->Params();
  pool_ = std::move(pool);
  ++total_users_;
}

void Tx11AdoConnection::ReleaseLease() {
  // A connection opened directly has no lease, so for it this call does nothing and an open
  // transaction stays as it is.
  if (!lease_) return;
  if (lease_->TransactionDepth() > 0) {
    if (KeepTransactionAcrossEvents) return;
    try {
      TraceLog(Name + ": a transaction was still open at the end of the event; it is rolled back.");
    } catch (const std::exception&) {  // the log is a witness only; the connection goes back all the same
    }
  }
  lease_.release();
}

// The list holds plain pointers and owns nothing, so a dataset has to be detached before it is
// destroyed.
void Tx11AdoConnection::Attach(Tx60ADODataSet* dataset) {
  datasets_.push_back(dataset);
}

void Tx11AdoConnection::Detach(Tx60ADODataSet* dataset) {
  std::erase(datasets_, dataset);
}

db::Variant Tx11AdoConnection::LookupExpression(std::string_view tableName, std::string_view selectExpression,
                                                std::string_view criteria, Params params) {
  if (!Connected()) return {};
  // Starting from integer 0 gives a missing row, a null column and a failed statement the same
  // result. A caller that must tell a failure apart clears ErrorMessage before the call and tests
  // it afterwards.
  db::Variant result(0);
  std::string sql = "Select " + std::string(selectExpression) + " From " + std::string(tableName) +
                    WhereClause(criteria) + " LIMIT 1";
  try {
    // Database() is evaluated inside the try, so a failure to borrow from the pool is kept in
    // ErrorMessage like a failing statement.
    Guarded(Database(), [&] {
      db::Result r = Database().Query(sql, params);
      if (!r.rows.empty() && !r.rows[0].empty() && !r.rows[0][0].IsEmptyOrNull()) result = r.rows[0][0];
    });
  } catch (const std::exception& e) {
    KeepError(e);
  }
  return result;
}

db::Variant Tx11AdoConnection::DLookup(std::string_view tableName, std::string_view fieldName,
                                       std::string_view criteria) {
  return LookupExpression(tableName, fieldName, criteria, {});
}
db::Variant Tx11AdoConnection::DLookup(std::string_view tableName, std::string_view fieldName,
                                       std::string_view criteria, Params params) {
  return LookupExpression(tableName, fieldName, criteria, params);
}

bool Tx11AdoConnection::DLookup(std::string_view sqlSelect, std::span<db::Variant> data) {
  return DLookup(sqlSelect, data, {});
}

bool Tx11AdoConnection::DLookup(std::string_view sqlSelect, std::span<db::Variant> data, Params params) {
  // Clearing first means that a false return leaves no values of an earlier call in data.
  std::fill(data.begin(), data.end(), db::Variant());
  if (!Connected()) return false;
  db::Result r;
  try {
    Guarded(Database(), [&] { r = Database().Query(sqlSelect, params); });
  } catch (const std::exception& e) {
    KeepError(e, sqlSelect);
    return false;
  }
  if (r.rows.empty()) return false;
  // The width is compared only once a row exists, so an empty result returns false without the
  // box. The check also keeps the copy below from writing past the end of data.
  if (r.columns.size() != data.size()) {
    ShowError("DLookup: number of fields not the same as output array.");
    return false;
  }
  std::copy(r.rows[0].begin(), r.rows[0].end(), data.begin());
  return true;
}

int64_t Tx11AdoConnection::DCount(std::string_view tableName, std::string_view criteria) {
  return DCount(tableName, criteria, {});
}
int64_t Tx11AdoConnection::DCount(std::string_view tableName, std::string_view criteria, Params params) {
  // A failed count gives 0, just like a table without matching rows; ErrorMessage is what tells
  // them apart.
  return LookupExpression(tableName, "Count (*) As The_Total_Count", criteria, params).AsInt();
}

db::Variant Tx11AdoConnection::DMax(std::string_view tableName, std::string_view fieldName,
                                    std::string_view criteria) {
  return DMax(tableName, fieldName, criteria, {});
}
db::Variant Tx11AdoConnection::DMax(std::string_view tableName, std::string_view fieldName,
                                    std::string_view criteria, Params params) {
  // Max over no rows is a single null, which LookupExpression turns into 0. That is also why key
  // numbering does not use this function: a failure would look like an empty series.
  return LookupExpression(tableName, "Max (" + std::string(fieldName) + ") As The_Max_Value", criteria,
                          params);
}

db::Variant Tx11AdoConnection::DMin(std::string_view tableName, std::string_view fieldName,
                                    std::string_view criteria) {
  return DMin(tableName, fieldName, criteria, {});
}
db::Variant Tx11AdoConnection::DMin(std::string_view tableName, std::string_view fieldName,
                                    std::string_view criteria, Params params) {
  return LookupExpression(tableName, "Min (" + std::string(fieldName) + ") As The_Min_Value", criteria,
                          params);
}

db::Variant Tx11AdoConnection::DSum(std::string_view tableName, std::string_view fieldName,
                                    std::string_view criteria) {
  return DSum(tableName, fieldName, criteria, {});
}
db::Variant Tx11AdoConnection::DSum(std::string_view tableName, std::string_view fieldName,
                                    std::string_view criteria, Params params) {
  // Tested here because LookupExpression would return an empty variant for a closed connection,
  // not the text "0".
  if (!Connected()) return db::Variant("0");
  return LookupExpression(tableName, "Sum (" + std::string(fieldName) + ") As The_Sum_Amount", criteria,
                          params);
}

db::Variant Tx11AdoConnection::GetNextID(std::string_view tableName, std::string_view fieldName,
                                         std::string_view criteria) {
  return GetNextID(tableName, fieldName, criteria, {});
}

db::Variant Tx11AdoConnection::GetNextID(std::string_view tableName, std::string_view fieldName,
                                         std::string_view criteria, Params params) {
  if (!Connected()) return {};
  // The key column's type comes from the catalogue; a table or column that is not there is a program
  // error and is raised.
  std::string table = BareName(tableName);
  db::ColumnType type = db::ColumnType::Unknown;
  bool found = false;
  // The catalogue is read outside the try below, so its errors reach the caller instead of ending
  // up in ErrorMessage.
  for (const auto& c : Database().Columns(table)) {
    if (SameText(c.name, fieldName)) {
      type = c.type;
      found = true;
    }
  }
  if (!found) throw db::Error("GetNextID: table " + table + " has no column " + std::string(fieldName) + ".");
  bool text = db::IsTextType(type);
  if (!text && !db::IsNumericType(type)) {
    ErrorMessage = "GetNextID error: Unsupported field data type.";
    ErrorKind = failure::Kind::Unexpected;
    ShowError(ErrorMessage);
    return {};
  }
  // A failed maximum must not come back as "1": that would hand out a key that is probably taken. Inside a
  // caller's transaction the key is taken in it (its lock then holds until that ends), and a failure here
  // leaves that transaction unable to commit.
  try {
    db::Variant next;
    // Joined uses the caller's transaction when one is open and otherwise starts one that ends at
    // the Commit below. In the second case the lock is gone before the caller inserts its row.
    db::Transaction tx(Database(), db::Transaction::Joined);
    // The lock has to be requested before the largest key is read; otherwise two sessions could
    // read the same maximum and hand out the same key.
    LockSeries(table, criteria, params);
    next = text ? NextTextKey(tableName, fieldName, criteria, params)
                : NextNumericKey(tableName, fieldName, criteria, params, type);
    tx.Commit();
    return next;
  } catch (const std::exception& e) {
    KeepError(e);
    return {};
  }
}

// Builds the lock's name from the bare table name, the criteria and the values: table Bills with
// "Kind = ?" and the value 3 gives "Bills(Kind = ?)|3". The name is compared as text, so code
// numbering the same series must pass the same criteria wording and values, or it takes a
// different lock. With blank criteria the values are left out.
void Tx11AdoConnection::LockSeries(std::string_view tableName, std::string_view criteria, Params params) {
  std::string name = BareName(tableName);
  if (!IsBlank(criteria)) {
    // Whatever tells one series from another: the criteria's text and the values bound to it.
    name.append("(").append(criteria).append(")");
    for (const db::Variant& v : params) name.append("|").append(v.AsText());
  }
  // With the statement that reads the series' largest key, or checks a typed one.
  Database().LockKeysLater(name);
}

db::Variant Tx11AdoConnection::NextNumericKey(std::string_view tableName, std::string_view fieldName,
                                              std::string_view criteria, Params params, db::ColumnType type) {
  std::string sql =
      "Select Max (" + std::string(fieldName) + ") From " + std::string(tableName) + WhereClause(criteria);
  // The query is not caught here: an error must reach GetNextID, which returns an empty result in
  // place of a key.
  db::Result r = Database().Query(sql, params);
  db::Variant max = r.rows.empty() || r.rows[0].empty() ? db::Variant::Null() : r.rows[0][0];
  bool whole =
      type == db::ColumnType::SmallInt || type == db::ColumnType::Integer || type == db::ColumnType::BigInt;
  // Whole-number columns are counted in 64-bit integers, since a double loses exactness above
  // 2^53. The other numeric types go through a double, so 2.5 is followed by 3.5.
  if (whole) return db::Variant(max.IsEmptyOrNull() ? int64_t{1} : max.AsInt() + 1);
  return db::Variant(max.IsEmptyOrNull() ? 1.0 : max.AsFloat() + 1.0);
}

db::Variant Tx11AdoConnection::NextTextKey(std::string_view tableName, std::string_view fieldName,
                                           std::string_view criteria, Params params) {
  // SQL's Max would order text alphabetically and rank '9' above '10', so the distinct keys are
  // fetched and compared here by TextKeyOrder. The cost grows with the number of keys in the
  // series.
  std::string sql =
      "Select Distinct " + std::string(fieldName) + " From " + std::string(tableName) + WhereClause(criteria);
  db::Result r = Database().Query(sql, params);
  std::string best;
  bool any = false;
  TextKeyOrder less;
  for (const auto& row : r.rows) {
    if (row.empty() || row[0].IsEmptyOrNull()) continue;
    std::string key = row[0].AsText();
    if (IsBlank(key)) continue;
    // From '9', 'A10' and 'B2' the best is 'A10' and the next key 'A11': the prefix decides only
    // between equal numbers. Null and blank keys have been skipped above.
    if (!any || less(best, key)) best = std::move(key);
    any = true;
  }
  return db::Variant(any ? CarryTextKey(std::move(best)) : std::string("1"));
}

std::string Tx11AdoConnection::NameLookup(std::string_view tableName, std::string_view criteria,
                                          BiDiMode biDiMode, std::string_view arabicField,
                                          std::string_view englishField) {
  return NameLookup(tableName, criteria, biDiMode, arabicField, englishField, {});
}

std::string Tx11AdoConnection::NameLookup(std::string_view tableName, std::string_view criteria,
                                          BiDiMode biDiMode, std::string_view arabicField,
                                          std::string_view englishField, Params params) {
  if (!Connected()) return {};
  std::string_view field = biDiMode == BiDiMode::RightToLeft ? arabicField : englishField;
  // Only the column that will be read is tested, though the message names both. The language of
  // the message follows the program's direction, not biDiMode.
  if (!FieldExists(tableName, field)) {
    ShowErrorAbort(IsProgramRightToLeft() ? "ربما أحد أو كلا الحقلين [" + std::string(arabicField) + "] و [" +
                                                std::string(englishField) + "] غير موجود."
                                          : "Either [" + std::string(arabicField) + "] or [" +
                                                std::string(englishField) + "] field doesn't exist.");
  }
  std::string text = LookupExpression(tableName, field, criteria, params).AsText();
  // LookupExpression reports "nothing found" as integer 0, whose text is "0"; it becomes an empty
  // name here. A name stored as "0" therefore also reads as empty.
  return text == "0" ? std::string() : text;
}

// Overwrites the message and the kind together, so that LastError can rebuild a matching error
// from the two.
void Tx11AdoConnection::KeepError(const std::exception& e, std::string_view statement) {
  ErrorMessage = e.what();
  if (!statement.empty()) ErrorMessage += "\r\n" + std::string(statement);
  ErrorKind = failure::KindOf(e);
}

db::Error Tx11AdoConnection::LastError() const {
  return db::Error(ErrorKind, ErrorMessage);
}

bool Tx11AdoConnection::Exec(std::string_view sql) {
  if (!Connected()) return false;
  try {
    // Each piece gets its own Guarded call, so inside a transaction a failing piece is undone
    // alone and the pieces before it remain.
    for (const auto& piece : db::SplitStatements(sql))
      Guarded(Database(), [&] { Database().Execute(piece); });
  } catch (const std::exception& e) {
    KeepError(e);
    return false;
  }
  return true;
}

// The text is not split at ";" here, as the parameters belong to one statement.
bool Tx11AdoConnection::Exec(std::string_view sql, Params params) {
  if (!Connected()) return false;
  try {
    Guarded(Database(), [&] { Database().Execute(sql, params); });
  } catch (const std::exception& e) {
    KeepError(e);
    return false;
  }
  return true;
}

std::unique_ptr<Tx60ADODataSet> Tx11AdoConnection::OpenRecordSet(std::string_view sql, bool readOnly) {
  return OpenRecordSet(sql, readOnly, {});
}

std::unique_ptr<Tx60ADODataSet> Tx11AdoConnection::OpenRecordSet(std::string_view sql, bool readOnly,
                                                                 Params params) {
  if (!Connected()) return nullptr;
  auto ds = std::make_unique<Tx60ADODataSet>(this);
  ds->CommandText = std::string(sql);
  ds->ReadOnly = readOnly;
  // The values are copied into the dataset, so the caller's span need not live longer than this
  // call.
  ds->Parameters.assign(params.begin(), params.end());
  try {
    Guarded(Database(), [&] { ds->Open(); });
  } catch (const std::exception& e) {
    KeepError(e, sql);
    // The dataset that failed to open is destroyed on return and does not stay with the
    // connection.
    return nullptr;
  }
  return ds;
}

// False can also mean a closed connection or a failed catalogue query; after a failure
// ErrorMessage holds the reason.
bool Tx11AdoConnection::FieldExists(std::string_view tableName, std::string_view fieldName) {
  if (!Connected()) return false;
  try {
    return Database().ColumnExists(BareName(tableName), fieldName);
  } catch (const std::exception& e) {
    KeepError(e);
    return false;
  }
}

bool Tx11AdoConnection::TableExists(std::string_view tableName) {
  if (!Connected()) return false;
  try {
    return Database().TableExists(BareName(tableName));
  } catch (const std::exception& e) {
    KeepError(e);
    return false;
  }
}

void Tx11AdoConnection::OpenSettingsTable() {
  // A dataset that failed to open is inactive, so the next call replaces it and tries again.
  if (dbOpt_ && dbOpt_->Active()) return;
  dbOpt_ = std::make_unique<Tx60ADODataSet>(this);
  dbOpt_->Name = "dbOpt";
  dbOpt_->CommandText = kSettingsSql;
  try {
    // A failure is logged and not raised. It leaves dbOpt_ set but inactive, which is why
    // ReadSetting and SaveSetting test Active() after this call.
    dbOpt_->Open();
  } catch (const std::exception& e) {
    try {
      TraceLog("ERROR: " + Name + ".OpenSettingsTable\r\n" + e.what());
    } catch (const std::exception&) {  // an unwritable log must not turn a missing table into a crash
    }
  }
}

db::Variant Tx11AdoConnection::ReadSetting(int settingId, const db::Variant& pDefault) {
  db::Variant result = pDefault;
  if (!Connected()) return result;
  OpenSettingsTable();
  if (!dbOpt_->Active()) throw db::Error("Cannot perform this operation on a closed dataset.");
  if (dbOpt_->Locate("Setting_id", db::Variant(settingId))) {
    result = dbOpt_->FieldByName("Setting_value").AsVariant();
  } else {
    // The new row gets a blank name because none is known here; SaveSetting fills it in when it is
    // later called with one. An error while creating the row reaches the caller of ReadSetting.
    SaveSetting(settingId, "", pDefault);
  }
  if (result.IsEmptyOrNull() || (result.Type() == db::VarType::Text && result.GetText().empty()))
    return pDefault;
  return result;
}

void Tx11AdoConnection::SaveSetting(int settingId, std::string_view settingName, const db::Variant& value) {
  OpenSettingsTable();
  if (!dbOpt_->Active()) throw db::Error("Cannot perform this operation on a closed dataset.");
  try {
    if (dbOpt_->Locate("Setting_id", db::Variant(settingId))) {
      dbOpt_->Edit();
    } else {
      dbOpt_->Append();
      dbOpt_->FieldByName("Setting_id").SetAsInteger(settingId);
      dbOpt_->FieldByName("Setting_name").SetAsString(settingName);
    }
    TField& name = dbOpt_->FieldByName("Setting_name");
    // Only a blank name is filled in; a name already stored is left as it is, whatever settingName
    // says.
    if (IsBlank(name.AsString())) name.SetAsString(settingName);
    dbOpt_->FieldByName("Setting_value")
        .SetAsString(value.IsEmptyOrNull() ? std::string() : VarToText(value));
    dbOpt_->Post();
  } catch (...) {
    // The settings dataset stays usable: the failed change is dropped and, since another connection may
    // have changed the row, the rows are read again for the next call. The error still reaches the caller.
    try {
      dbOpt_->Cancel();
      dbOpt_->Requery();
    } catch (const std::exception&) {  // the original error is the one worth reporting
    }
    throw;
  }
}

void Tx11AdoConnection::Refresh() {
  for (auto* ds : std::vector<Tx60ADODataSet*>(datasets_)) {
    // A dataset in the middle of an edit or an insert is not in Browse state and is passed over,
    // so a refresh does not disturb the user's entry.
    if (!ds->Active() || ds->State() != DataSetState::Browse) continue;
    try {
      ds->Requery();
    } catch (...) {  // one failing dataset does not stop the others being refreshed
    }
  }
}

}  // namespace lib
