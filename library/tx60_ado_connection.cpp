/*
 * Finds and opens the program's SQLite file, then offers look-ups, statements, stored options and
 * per-user rights on it. Most entry points call Ready first, so the first use of any of them may
 * open the database and ask the user for its folder. Opening also registers the functions in
 * SecList, which the Tx60AdoSecurity objects join through SetConnection; ReadPermissions later
 * fills their rights. Database errors are mostly shown in a box and turned into a neutral result
 * such as false, 0 or null, so a caller cannot tell a failure from an empty answer by the result
 * alone.
 */
#include "library/tx60_ado_connection.h"

#include <algorithm>
#include <exception>
#include <filesystem>
#include <system_error>

#include "library/base64.h"
#include "library/field.h"
#include "library/ini_file.h"
#include "library/message_boxes.h"
#include "library/options_rights_records.h"
#include "library/program_paths.h"
#include "library/text_routines.h"
#include "library/trace_log.h"
#include "library/tx60_ado_dataset.h"
#include "platform/db/dialect.h"

namespace lib {

namespace {

namespace fs = std::filesystem;

constexpr size_t kTableNameLength = 64;

// An empty folder stays empty, because a lone slash would turn it into the root folder.
std::string WithSlash(std::string folder) {
  if (!folder.empty() && folder.back() != '/') folder += '/';
  return folder;
}

// The brackets keep criteria such as "a = 1 Or b = 2" together as one condition. The text starts
// with a space because callers append it straight after the table name.
std::string Where(std::string_view criteria) {
  return IsBlank(criteria) ? std::string() : " Where (" + std::string(criteria) + ")";
}

}  // namespace

// --- Tx60AdoSecurity ---

Tx60AdoSecurity::~Tx60AdoSecurity() {
  // Leaves the connection's SecList, which would otherwise keep a pointer to a destroyed object.
  SetConnection(nullptr);
}

// Keeps both sides in step: an object is in the SecList of the connection it points to and in no
// other. Setting the same connection again returns early, so it is not listed twice.
void Tx60AdoSecurity::SetConnection(Tx60AdoConnection* connection) {
  if (connection_ == connection) return;
  if (connection_) std::erase(connection_->SecList, this);
  connection_ = connection;
  if (connection_) connection_->SecList.push_back(this);
}

// --- properties ---

Tx60AdoConnection::Tx60AdoConnection() : ProgramFolder(StartupAppPath()), ProgramIniFile(StartupIniFile()) {
  Name = "Tx60AdoConnection";
}

Tx60AdoConnection::~Tx60AdoConnection() {
  // The options dataset was created on this connection, so it is released while the connection is
  // still whole.
  dbOpt_.reset();
  // Clears the pointers directly, since SetConnection(nullptr) would erase from SecList during
  // this loop. The security objects may outlive the connection, and their destructors then find
  // nothing to leave.
  for (Tx60AdoSecurity* s : SecList) s->connection_ = nullptr;
}

void Tx60AdoConnection::Set_DataPassword(std::string_view password) {
  password_base64_ = Base64Encode(password);
}

std::string Tx60AdoConnection::_DataPassword() const {
  return Base64Decode(password_base64_);
}

// A name over 64 bytes is cut without a message before it is checked. The four table setters store
// what the check returns.
std::string Tx60AdoConnection::EditTableName(std::string_view name) const {
  std::string cut(name.substr(0, std::min(name.size(), kTableNameLength)));
  return db::CheckIdentifier(cut);
}

void Tx60AdoConnection::Set_TableOptions(std::string_view name) {
  table_options_ = EditTableName(name);
  dbOpt_.reset();  // opened again on the new table
}
void Tx60AdoConnection::Set_TableFunctions(std::string_view name) {
  table_functions_ = EditTableName(name);
}
void Tx60AdoConnection::Set_TableUsers(std::string_view name) {
  table_users_ = EditTableName(name);
}
void Tx60AdoConnection::Set_TablePerm(std::string_view name) {
  table_perm_ = EditTableName(name);
}

// This is the key in the "App" section under which the data folder is kept. It has to be set
// before OpenDatabase or RelocateData to affect where they look.
void Tx60AdoConnection::Set_Identifier(std::string_view key) {
  identifier_ = IsBlank(key) ? "Data path" : std::string(key);
}

// --- opening ---

bool Tx60AdoConnection::OpenDatabase() {
  if (Connected()) return true;
  // The fallback is joined to ProgramFolder without a separator, so ProgramFolder has to end in
  // one.
  DataPath = WithSlash(ReadIniValue(ProgramIniFile, "App", identifier_, ProgramFolder + "Data/"));
  std::string lastChoice;
  while (_DatabaseFile.empty() || !fs::is_regular_file(DataPath + _DatabaseFile)) {
    const std::string chosen = OnChooseDatabaseFile ? OnChooseDatabaseFile(DataPath + _DatabaseFile) : "";
    // Giving up, or choosing the same missing file again, ends the search.
    if (chosen.empty() || chosen == lastChoice) return false;
    lastChoice = chosen;
    // Only the folder of the chosen file is used; the file name stays _DatabaseFile. Choosing
    // D:/Books/other.db sets D:/Books/ and the loop then looks for _DatabaseFile there.
    DataPath = WithSlash(fs::path(chosen).parent_path().string());
  }
  try {
    WriteIniValue(ProgramIniFile, "App", identifier_, DataPath);
  } catch (const std::system_error& e) {
    FailureBox(e, e.what());  // the folder is still used for this opening
  }
  ConnectionParams = db::ConnectionParams{db::Engine::SQLite, DataPath + _DatabaseFile, false};
  try {
    Open();
  } catch (const std::exception& e) {
    FailureBox(e, e.what());
    return false;
  }
  // Needs the open connection. Its errors are shown there and not passed on, so the opening still
  // counts as successful.
  RegisterFunctions();
  return true;
}

// Saves the new folder first, so a cancelled choice or a failed write leaves the present
// connection open. OpenDatabase then reads the folder back from the ini file.
bool Tx60AdoConnection::RelocateData() {
  const std::string chosen = OnChooseDatabaseFile ? OnChooseDatabaseFile(DataPath + _DatabaseFile) : "";
  if (chosen.empty()) return false;
  try {
    WriteIniValue(ProgramIniFile, "App", identifier_, WithSlash(fs::path(chosen).parent_path().string()));
  } catch (const std::system_error& e) {
    FailureBox(e, e.what());
    return false;
  }
  // The cached options belong to the old database, so they are dropped before it closes. Close has
  // to come before OpenDatabase, which returns at once while connected.
  dbOpt_.reset();
  Close();
  return OpenDatabase();
}

// After a failed opening the next call tries again, and may ask the user again.
bool Tx60AdoConnection::Ready() {
  return Connected() || OpenDatabase();
}

void Tx60AdoConnection::ShowStatementError(const std::exception& e, std::string_view sql) {
  FailureBox(e, std::string(e.what()) + "\r\n" + std::string(sql));
}

// A function is registered with all four rights for every user, once: its row in the functions table (the
// table's first five columns, whatever their names: id, type, Arabic and English descriptions, owner) and
// one permissions row per user.
void Tx60AdoConnection::RegisterFunctions() {
  // With no security objects attached there is nothing to register. Objects attached after the
  // opening are not registered by it.
  if (SecList.empty()) return;
  // Holds the statement being run, so that the handler at the end can show it beside the error.
  std::string sql;
  try {
    db::Connection& db = Database();
    const std::vector<db::Column> columns = db.Columns(table_functions_);
    if (columns.size() < 5)
      throw db::Error("The table " + table_functions_ + " does not have the five columns of a function.");
    std::string names;
    for (size_t i = 0; i < 5; ++i) names += (i ? ", " : "") + db::CheckIdentifier(columns[i].name);
    // One transaction covers the whole list: if any insert fails, the functions added before it in
    // this run are undone too.
    db::Transaction tx(db);
    sql = UserNumbersSql(table_users_);
    // Read once for all functions, because the list of users does not change inside the loop.
    const db::Result users = db.Query(sql);
    for (const Tx60AdoSecurity* s : SecList) {
      sql = FunctionCountSql(table_functions_, db::CheckIdentifier(columns[0].name));
      // A known function is skipped together with its permission rows, so rights already changed
      // are not reset. A user added later therefore gets no rows here for it. Two objects with the
      // same Func_id insert only one function, as the second finds the row of the first.
      if (db.Query(sql, db::Row{s->Func_id}).rows[0][0].AsInt() > 0) continue;
      sql = InsertFunctionSql(table_functions_, names);
      db.Execute(sql,
                 db::Row{s->Func_id, static_cast<int64_t>(s->Func_type), s->Desc_a, s->Desc_e, s->OwnerName});
      sql = InsertFullRightsSql(table_perm_);
      for (const db::Row& user : users.rows) db.Execute(sql, db::Row{user[0], s->Func_id});
    }
    tx.Commit();
  } catch (const std::exception& e) {
    ShowStatementError(e, sql);
  }
}

// --- look-ups ---

db::Variant Tx60AdoConnection::Aggregate(std::string_view expression, std::string_view tableName,
                                         std::string_view criteria, db::Variant neutral,
                                         std::string_view order) {
  if (!Ready()) return neutral;
  // The expression, table name and criteria go into the statement as SQL text, so callers must
  // pass valid SQL with values already quoted. The order text has to bring its own leading space.
  const std::string sql = "Select " + std::string(expression) + " From " + std::string(tableName) +
                          Where(criteria) + std::string(order) + ";";
  try {
    const db::Result r = Database().Query(sql);
    // Max, Min and Sum over no rows return one row holding null, so the value is tested as well as
    // the row count.
    if (!r.rows.empty() && !r.rows[0].empty() && !r.rows[0][0].IsEmptyOrNull()) return r.rows[0][0];
  } catch (const std::exception& e) {
    ShowStatementError(e, sql);
  }
  return neutral;
}

db::Variant Tx60AdoConnection::DLookup(std::string_view tableName, std::string_view fieldName,
                                       std::string_view criteria) {
  // The neutral value is 0, so a missing row, a null field and a stored 0 look the same to the
  // caller.
  return Aggregate(fieldName, tableName, criteria, db::Variant(0), " Limit 1");
}

int64_t Tx60AdoConnection::DCount(std::string_view tableName, std::string_view fieldName,
                                  std::string_view criteria) {
  return Aggregate("Count (" + std::string(fieldName) + ")", tableName, criteria, db::Variant(0)).AsInt();
}

int64_t Tx60AdoConnection::DCount(std::string_view tableName, const TField& field) {
  if (!Ready()) return 0;
  // The value is bound as a parameter and needs no quoting. A null field counts nothing, since "=
  // NULL" is never true in SQL.
  const std::string sql = "Select Count(*) From " + std::string(tableName) + " Where (" +
                          db::CheckIdentifier(field.FieldName()) + " = ?);";
  try {
    return Database().Query(sql, db::Row{field.Value()}).rows[0][0].AsInt();
  } catch (const std::exception& e) {
    ShowStatementError(e, sql);
    return 0;
  }
}

db::Variant Tx60AdoConnection::DMax(std::string_view tableName, std::string_view fieldName,
                                    std::string_view criteria) {
  return Aggregate("Max(" + std::string(fieldName) + ")", tableName, criteria, db::Variant(0));
}

db::Variant Tx60AdoConnection::DMin(std::string_view tableName, std::string_view fieldName,
                                    std::string_view criteria) {
  return Aggregate("Min(" + std::string(fieldName) + ")", tableName, criteria, db::Variant(0));
}

db::Variant Tx60AdoConnection::DSum(std::string_view tableName, std::string_view fieldName,
                                    std::string_view criteria) {
  return Aggregate("Sum(" + std::string(fieldName) + ")", tableName, criteria, db::Variant(0));
}

// SQLite has no First and Last aggregates: the stored order is the order of the row ids.
db::Variant Tx60AdoConnection::DFirst(std::string_view tableName, std::string_view fieldName,
                                      std::string_view criteria) {
  return Aggregate(std::string(fieldName) + " As The_First_Rec", tableName, criteria, db::Variant(0),
                   " Order By RowId Limit 1");
}

db::Variant Tx60AdoConnection::DLast(std::string_view tableName, std::string_view fieldName,
                                     std::string_view criteria) {
  return Aggregate(std::string(fieldName) + " As The_Last_Rec", tableName, criteria, db::Variant(0),
                   " Order By RowId Desc Limit 1");
}

bool Tx60AdoConnection::DExist(std::string_view tableName, const TField& field, std::string_view criteria) {
  // An unchanged value is not looked up: the record being edited is already in the table and would
  // be reported as its own duplicate.
  if (field.Value() == field.OldValue()) return false;
  if (!Ready()) return false;
  const std::string column = db::CheckIdentifier(field.FieldName());
  std::string sql =
      "Select [" + column + "] From [" + std::string(tableName) + "] Where (" + column + " = ?)";
  // The extra criteria can only narrow the search, as they are joined with And inside their own
  // brackets.
  if (!IsBlank(criteria)) sql += " And (" + std::string(criteria) + ")";
  try {
    return !Database().Query(sql + " Limit 1", db::Row{field.Value()}).rows.empty();
  } catch (const std::exception& e) {
    ShowStatementError(e, sql);
    return false;
  }
}

bool Tx60AdoConnection::DValid(std::string_view tableName, const std::vector<const TField*>& fields) {
  // With no fields the statement would end in an empty Where clause.
  if (fields.empty()) ErrorBoxAbort("DValid error: no specified fields.");
  if (!Ready()) return false;
  std::string where;
  std::vector<db::Variant> values;
  for (const TField* f : fields) {
    where += (where.empty() ? "" : " And ") + ("(" + db::CheckIdentifier(f->FieldName()) + " = ?)");
    // Values are added in the same order as the question marks, which are matched by position.
    values.push_back(f->Value());
  }
  const std::string sql = "Select Count(*) From " + std::string(tableName) + " Where " + where + ";";
  try {
    return Database().Query(sql, values).rows[0][0].AsInt() > 0;
  } catch (const std::exception& e) {
    ShowStatementError(e, sql);
    return false;
  }
}

std::string Tx60AdoConnection::FieldValueAsString(const TField& field) {
  const db::ColumnType type = field.DataType();
  // Apostrophes are doubled so that the text stays one SQL literal: O'Brien becomes 'O''Brien'.
  if (db::IsTextType(type)) return "'" + StrReplace(field.AsString(), "'", "''", rfReplaceAll) + "'";
  switch (type) {
    case db::ColumnType::SmallInt:
    case db::ColumnType::Integer:
    case db::ColumnType::BigInt:
    case db::ColumnType::AutoIncrement:
    case db::ColumnType::Float:
    case db::ColumnType::Money:
      return field.Value().AsText();
    case db::ColumnType::Bool:
      return field.AsBoolean() ? "True" : "False";
    default:
      // Types outside the list, such as dates, have no literal form here and end in an abort.
      ErrorBoxAbort("FieldValueAsString: Unsupported field data type for (" + field.FieldName() + ").");
  }
}

// --- statements ---

bool Tx60AdoConnection::Exec(std::string_view sql, bool rollBack) {
  if (!Ready()) return false;
  db::Connection& db = Database();
  std::unique_ptr<db::Transaction> tx;
  // Without rollBack, statements that ran before a failing one are not undone here.
  if (rollBack) tx = std::make_unique<db::Transaction>(db);
  // Runs the statements one at a time, so the error box shows just the one that failed; those
  // after it are not run.
  for (const std::string& statement : db::SplitStatements(sql)) {
    try {
      db.Execute(statement);
    } catch (const std::exception& e) {
      ShowStatementError(e, statement);
      return false;  // the transaction, when there is one, is rolled back as it goes
    }
  }
  if (tx) tx->Commit();
  return true;
}

// Passes the whole text to Execute in one call, without the splitting or the optional transaction
// of Exec.
bool Tx60AdoConnection::ExecSql(std::string_view sql) {
  if (!Ready()) return false;
  try {
    Database().Execute(sql);
    return true;
  } catch (const std::exception& e) {
    ShowStatementError(e, sql);
    return false;
  }
}

// The caller owns the returned dataset and must test for null, which means that the database or
// the query could not be opened.
std::unique_ptr<Tx60ADODataSet> Tx60AdoConnection::OpenRecordSet(std::string_view sql, bool readOnly) {
  if (!Ready()) return nullptr;
  auto dataset = std::make_unique<Tx60ADODataSet>(this);
  dataset->CommandText = std::string(sql);
  dataset->ReadOnly = readOnly;
  try {
    dataset->Open();
    return dataset;
  } catch (const std::exception& e) {
    const std::string text = "OpenRecordset: " + std::string(e.what()) + "\r\n" + std::string(sql);
    FailureBox(e, text);
    try {
      AppendLogLine(StartupLogFile(), text);
    } catch (const std::exception&) {
      // The box has told the user; a log that cannot be written is not a second error.
    }
    return nullptr;
  }
}

bool Tx60AdoConnection::FieldExists(std::string_view tableName, std::string_view fieldName) {
  // The class name in the call selects the inherited check; without it the method would call
  // itself. False can also mean that the database did not open.
  return Ready() && Tx11AdoConnection::FieldExists(tableName, fieldName);
}

bool Tx60AdoConnection::TableExists(std::string_view tableName) {
  return Ready() && Tx11AdoConnection::TableExists(tableName);
}

// --- options ---

Tx60ADODataSet* Tx60AdoConnection::OptionsTable() {
  // The open dataset is kept and shared by ReadOption and SaveOption. The pointer stays owned by
  // dbOpt_ and is no longer valid after Set_TableOptions or RelocateData.
  if (dbOpt_ && dbOpt_->Active()) return dbOpt_.get();
  if (!Ready()) return nullptr;
  dbOpt_ = std::make_unique<Tx60ADODataSet>(this);
  dbOpt_->CommandText = AllOptionsSql(table_options_);
  try {
    dbOpt_->Open();
    return dbOpt_.get();
  } catch (const std::exception& e) {
    FailureBox(e, "OpenOptionsTable: " + std::string(e.what()));
    dbOpt_.reset();
    return nullptr;
  }
}

std::string Tx60AdoConnection::ReadOption(std::string_view optionName, std::string_view defaultValue,
                                          int32_t userId) {
  Tx60ADODataSet* opt = OptionsTable();
  if (!opt) return std::string(defaultValue);
  // Key values follow the order of the field names passed to Locate: option name, then user id.
  const db::Variant key[] = {db::Variant(std::string(optionName)), db::Variant(userId)};
  // The default stands in only when the table cannot be opened or no row matches; a row that is
  // found wins, whatever its data.
  if (!opt->Locate("Option_name;User_id", std::span<const db::Variant>(key), loCaseInsensitive))
    return std::string(defaultValue);
  return opt->FieldByName("Option_data").AsString();
}

bool Tx60AdoConnection::SaveOption(std::string_view optionName, const db::Variant& optionData,
                                   int32_t userId) {
  Tx60ADODataSet* opt = OptionsTable();
  if (!opt) return false;
  try {
    const db::Variant key[] = {db::Variant(std::string(optionName)), db::Variant(userId)};
    // Locate moves to the matching row, which Edit then changes. A new row also needs its two key
    // fields, or later searches would not find it.
    if (opt->Locate("Option_name;User_id", std::span<const db::Variant>(key), loCaseInsensitive)) {
      opt->Edit();
    } else {
      opt->Append();
      opt->FieldByName("User_id").SetAsInteger(userId);
      opt->FieldByName("Option_name").SetAsString(optionName);
    }
    opt->FieldByName("Option_data").SetAsString(VarToText(optionData));
    opt->Post();
    return true;
  } catch (const std::exception& e) {
    // An error between Edit or Append and Post can leave a half-written row. It is dropped because
    // later calls use the same dataset.
    if (opt->State() != DataSetState::Browse) opt->Cancel();
    FailureBox(e, e.what());
    return false;
  }
}

bool Tx60AdoConnection::CopyUserOptions(int32_t sourceUserId, int32_t destUserId) {
  if (!Ready()) return false;
  const bool done = ExecSql(CopyUserOptionsSql(table_options_, sourceUserId, destUserId));
  if (dbOpt_ && dbOpt_->Active()) dbOpt_->Requery();  // the copied rows are read from now on
  return done;
}

// --- rights ---

void Tx60AdoConnection::ReadPermissions(int32_t userId) {
  // The empty check matters: with no security objects every function would look unknown below and
  // be deleted.
  if (SecList.empty() || !Ready()) return;
  std::string sql = UserRightsSql(table_perm_, userId);
  try {
    const db::Result rows = Database().Query(sql);
    // Each row holds a function id followed by its four rights. An attached object without a row
    // keeps the rights it already has.
    for (const db::Row& row : rows.rows) {
      const int64_t funcId = row[0].AsInt();
      auto it = std::find_if(SecList.begin(), SecList.end(),
                             [&](const Tx60AdoSecurity* s) { return s->Func_id == funcId; });
      // Every security object has to be attached before this runs, since a function without one
      // loses its own row and its rows in the permissions table. The search stops at the first
      // match, so with a repeated Func_id only the first object receives the rights.
      if (it == SecList.end()) {
        // A function no part of the program registers any more.
        const std::string id = std::to_string(funcId);
        sql = DeleteFunctionSql(table_functions_, id);
        Database().Execute(sql);
        sql = DeleteFunctionRightsSql(table_perm_, id);
        Database().Execute(sql);
        continue;
      }
      (*it)->SetRights(row[1].AsBool(), row[2].AsBool(), row[3].AsBool(), row[4].AsBool());
    }
  } catch (const std::exception& e) {
    ShowStatementError(e, sql);
  }
}

bool Tx60AdoConnection::CopyUserPerm(int32_t sourceUserId, int32_t destUserId) {
  // Runs in a transaction, so a failure does not leave the target user with part of the copied
  // rights.
  return Exec(CopyUserRightsSql(table_perm_, sourceUserId, destUserId), true);
}

}  // namespace lib
