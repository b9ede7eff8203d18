// The SQLite backend: one database file (or ":memory:") through the SQLite C API.
#include <sqlite3.h>

#include <cctype>
#include <cstdlib>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>
#include <utility>

#include "platform/db/ascii_text.h"
#include "platform/db/backends.h"
#include "platform/db/dialect.h"
#include "platform/db/error_kinds.h"
#include "platform/db/sqlite_checkpointer.h"
#include "platform/db/sqlite_file_layer.h"

namespace db {

namespace {

using detail::Upper;

// The connection's last failure, with the kind its result code tells.
Error LastError(sqlite3* db) {
  return Error(KindOfSqliteCode(sqlite3_extended_errcode(db)), sqlite3_errmsg(db));
}

// Writers wait this long for another connection's write transaction instead of failing at once.
constexpr int kBusyTimeoutMs = 30000;

// The column kind of a declared type as the schema writes it ("NUMERIC(19,4)", "NVARCHAR(50)", "BIT");
// unknown spellings fall back on SQLite's own affinity rules.
ColumnType ColumnTypeFromDeclared(std::string_view declared) {
  std::string d = Upper(declared);
  size_t paren = d.find('(');
  const std::string base(detail::Trim(std::string_view(d).substr(0, paren)));
  if (base.empty()) return ColumnType::Unknown;
  if (base == "MONEY" || base == "SMALLMONEY" || base == "CURRENCY") return ColumnType::Money;
  if (base == "NUMERIC" || base == "DECIMAL") {
    // Money is NUMERIC(19,4); decimals of another scale are read as floating point.
    size_t comma = d.find(',', paren == std::string::npos ? d.size() : paren);
    if (comma == std::string::npos) return paren == std::string::npos ? ColumnType::Money : ColumnType::Float;
    return std::atoi(d.c_str() + comma + 1) == 4 ? ColumnType::Money : ColumnType::Float;
  }
  if (base == "BIT" || base == "BOOLEAN" || base == "BOOL" || base == "YESNO") return ColumnType::Bool;
  if (base == "TINYINT" || base == "SMALLINT" || base == "INT2") return ColumnType::SmallInt;
  if (base == "INT" || base == "INTEGER" || base == "MEDIUMINT" || base == "INT4") return ColumnType::Integer;
  if (base == "BIGINT" || base == "INT8") return ColumnType::BigInt;
  if (base == "REAL" || base == "FLOAT" || base == "DOUBLE" || base == "DOUBLE PRECISION")
    return ColumnType::Float;
  if (base == "TEXT" || base == "MEMO" || base == "NTEXT" || base == "CLOB") return ColumnType::Memo;
  if (base == "DATETIME" || base == "DATE" || base == "TIMESTAMP" || base == "SMALLDATETIME") {
    return ColumnType::DateTime;
  }
  if (base == "BLOB" || base == "IMAGE" || base == "BINARY" || base == "VARBINARY" || base == "BYTEA") {
    return ColumnType::Blob;
  }
  if (base.find("CHAR") != std::string::npos) return ColumnType::Text;
  if (base.find("INT") != std::string::npos) return ColumnType::Integer;
  if (base.find("CLOB") != std::string::npos || base.find("TEXT") != std::string::npos)
    return ColumnType::Text;
  if (base.find("BLOB") != std::string::npos) return ColumnType::Blob;
  if (base.find("REAL") != std::string::npos || base.find("FLOA") != std::string::npos ||
      base.find("DOUB") != std::string::npos) {
    return ColumnType::Float;
  }
  return ColumnType::Unknown;
}

// Binds every parameter of a prepared statement; the count must match.
void BindParams(sqlite3* db, sqlite3_stmt* stmt, std::span<const Variant> params) {
  int expected = sqlite3_bind_parameter_count(stmt);
  if (expected != static_cast<int>(params.size())) {
    throw Error("The statement expects " + std::to_string(expected) + " parameter(s) but " +
                std::to_string(params.size()) + " were given.");
  }
  for (int i = 0; i < expected; ++i) {
    const Variant& v = params[i];
    int rc = SQLITE_OK;
    switch (v.Type()) {
      case VarType::Empty:
      case VarType::Null:
        rc = sqlite3_bind_null(stmt, i + 1);
        break;
      case VarType::Bool:
        rc = sqlite3_bind_int64(stmt, i + 1, v.GetBool() ? 1 : 0);
        break;
      case VarType::Int:
        rc = sqlite3_bind_int64(stmt, i + 1, v.GetInt());
        break;
      case VarType::Float:
        rc = sqlite3_bind_double(stmt, i + 1, v.GetFloat());
        break;
      case VarType::Currency:
        rc = sqlite3_bind_double(stmt, i + 1, v.GetCurrency().ToDouble());
        break;
      case VarType::DateTime: {
        std::string iso = v.GetDateTime().ToIso();
        if (iso.empty())
          throw Error(failure::Kind::BadValue, "A date-time parameter is outside the years 1 to 9999.");
        // Whole seconds are written as SQLite's own date functions and CURRENT_TIMESTAMP write them,
        // so equal times compare equal as text.
        if (iso.ends_with(".000")) iso.resize(iso.size() - 4);
        rc = sqlite3_bind_text(stmt, i + 1, iso.data(), static_cast<int>(iso.size()), SQLITE_TRANSIENT);
        break;
      }
      case VarType::Text: {
        const std::string& t = v.GetText();
        rc = detail::IsUtf8Text(t)
                 ? sqlite3_bind_text(stmt, i + 1, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT)
                 : sqlite3_bind_blob(stmt, i + 1, t.data(), static_cast<int>(t.size()), SQLITE_TRANSIENT);
        break;
      }
    }
    if (rc != SQLITE_OK) throw LastError(db);
  }
}

// Steps once: true on a row, false when done; throws on an error.
bool StepOnce(sqlite3* db, sqlite3_stmt* stmt) {
  int rc = sqlite3_step(stmt);
  if (rc == SQLITE_ROW) return true;
  if (rc == SQLITE_DONE) return false;
  throw LastError(db);
}

class Statement {
 public:
  Statement(sqlite3* db, std::string_view sql) : db_(db) {
    const char* tail = nullptr;
    if (sqlite3_prepare_v2(db, sql.data(), static_cast<int>(sql.size()), &stmt_, &tail) != SQLITE_OK) {
      throw LastError(db);
    }
    // One statement per call: a second one in the text would silently not run.
    if (tail != nullptr && tail < sql.data() + sql.size()) {
      sqlite3_stmt* next = nullptr;
      std::string_view rest(tail, sql.data() + sql.size() - tail);
      int rc = sqlite3_prepare_v2(db, rest.data(), static_cast<int>(rest.size()), &next, nullptr);
      sqlite3_finalize(next);
      if (rc != SQLITE_OK || next != nullptr) {
        sqlite3_finalize(stmt_);
        throw Error("Only one SQL statement can be run at a time: " + std::string(sql));
      }
    }
  }
  ~Statement() { sqlite3_finalize(stmt_); }
  Statement(const Statement&) = delete;
  Statement& operator=(const Statement&) = delete;

  sqlite3_stmt* get() const { return stmt_; }
  bool empty() const { return stmt_ == nullptr; }  // the text held only comments or white space
  // Hands the prepared statement over to the caller, who finalizes it.
  sqlite3_stmt* release() { return std::exchange(stmt_, nullptr); }

  void Bind(std::span<const Variant> params) {
    if (stmt_ != nullptr) BindParams(db_, stmt_, params);
  }
  bool Step() { return StepOnce(db_, stmt_); }

 private:
  sqlite3* db_;
  sqlite3_stmt* stmt_ = nullptr;
};

Variant StorageValue(sqlite3_stmt* st, int i) {
  switch (sqlite3_column_type(st, i)) {
    case SQLITE_INTEGER:
      return Variant(static_cast<int64_t>(sqlite3_column_int64(st, i)));
    case SQLITE_FLOAT:
      return Variant(sqlite3_column_double(st, i));
    case SQLITE_TEXT:
    case SQLITE_BLOB: {
      // Blobs travel as Text holding the raw bytes.
      const void* p = sqlite3_column_blob(st, i);
      int n = sqlite3_column_bytes(st, i);
      return Variant(std::string(static_cast<const char*>(p), static_cast<size_t>(n)));
    }
    default:
      return Variant::Null();
  }
}

ColumnType StorageType(int storage) {
  switch (storage) {
    case SQLITE_INTEGER:
      return ColumnType::BigInt;
    case SQLITE_FLOAT:
      return ColumnType::Float;
    case SQLITE_TEXT:
      return ColumnType::Text;
    case SQLITE_BLOB:
      return ColumnType::Blob;
    default:
      return ColumnType::Unknown;
  }
}

// A cell read by its column's declared kind; a value whose storage does not fit that kind (SQLite lets
// any column hold anything) is given as it is stored.
Variant ReadValue(sqlite3_stmt* st, int i, ColumnType type) {
  int storage = sqlite3_column_type(st, i);
  if (storage == SQLITE_NULL) return Variant::Null();
  const bool number = storage == SQLITE_INTEGER || storage == SQLITE_FLOAT;
  switch (type) {
    case ColumnType::Bool:
      if (number) return Variant(sqlite3_column_double(st, i) != 0);
      break;
    case ColumnType::Money:
      if (storage == SQLITE_INTEGER)
        return Variant(Variant(static_cast<int64_t>(sqlite3_column_int64(st, i))).AsCurrency());
      if (storage == SQLITE_FLOAT) return Variant(Currency::FromDouble(sqlite3_column_double(st, i)));
      if (storage == SQLITE_TEXT) {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        if (auto c = Currency::Parse(t)) return Variant(*c);
      }
      break;
    case ColumnType::Float:
      if (number) return Variant(sqlite3_column_double(st, i));
      break;
    case ColumnType::DateTime:
      if (storage == SQLITE_TEXT) {
        DateTime dt;
        if (DateTime::ParseIso(reinterpret_cast<const char*>(sqlite3_column_text(st, i)), dt))
          return Variant(dt);
      }
      break;
    case ColumnType::Text:
    case ColumnType::Memo:
      if (storage != SQLITE_BLOB) {
        const char* t = reinterpret_cast<const char*>(sqlite3_column_text(st, i));
        return Variant(std::string(t, static_cast<size_t>(sqlite3_column_bytes(st, i))));
      }
      break;
    default:
      break;
  }
  return StorageValue(st, i);
}

class SqliteConnection final : public Connection {
 public:
  explicit SqliteConnection(const ConnectionParams& params) {
    int flags = SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX | (params.create ? SQLITE_OPEN_CREATE : 0);
    int rc = sqlite3_open_v2(params.target.c_str(), &db_, flags, detail::SqliteFileLayer());
    if (rc != SQLITE_OK) {
      std::string msg = db_ != nullptr ? sqlite3_errmsg(db_) : "out of memory";
      const failure::Kind kind = KindOfSqliteCode(rc);
      sqlite3_close(db_);
      db_ = nullptr;
      // A database that cannot be opened cannot be reached, whatever the reason the engine gives.
      throw Error(kind == failure::Kind::Unexpected ? failure::Kind::Unreachable : kind,
                  "Cannot open the SQLite database file \"" + params.target + "\": " + msg);
    }
    sqlite3_extended_result_codes(db_, 0);
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    try {
      // Foreign keys are enforced as PostgreSQL enforces them, so both engines accept the same writes.
      Exec("PRAGMA foreign_keys = ON");
      const bool in_memory = params.target.empty() || params.target == ":memory:";
      if (!in_memory) {
        // WAL lets readers go on while one connection writes; NORMAL sync is crash-safe in WAL mode.
        Exec("PRAGMA journal_mode = WAL");
        Exec("PRAGMA synchronous = NORMAL");
        // The log is copied into the file on a thread of its own, not by whichever save fills it.
        checkpointer_ = detail::SqliteCheckpointer::For(params.target);
        checkpointer_->Watch(db_);
      }
    } catch (...) {
      sqlite3_close(db_);
      throw;
    }
  }

  ~SqliteConnection() override {
    for (auto& [sql, p] : prepared_) sqlite3_finalize(p.stmt);
    sqlite3_close_v2(db_);
  }

  Engine GetEngine() const override { return Engine::SQLite; }

  // A connection that SQLite opened read-only (the file was write-protected at that moment) stays so even
  // once the file may be written again, and one whose file failed under it may keep failing: the pool
  // closes either and opens a fresh one, instead of lending it until the server restarts.
  bool Broken() const override { return broken_ || sqlite3_db_readonly(db_, "main") == 1; }

  int64_t Execute(std::string_view sql, std::span<const Variant> params) override {
    return Guarded([&] { return DoExecute(sql, params); });
  }

  Result Query(std::string_view sql, std::span<const Variant> params) override {
    return Guarded([&] { return DoQuery(sql, params); });
  }

  std::vector<Column> Describe(std::string_view sql) override {
    return Guarded([&] { return DoDescribe(sql); });
  }

  std::vector<std::string> Tables() override {
    Result r = Query(
        "SELECT name FROM sqlite_schema WHERE type = 'table' AND name NOT LIKE 'sqlite\\_%' ESCAPE '\\' "
        "ORDER BY name",
        {});
    std::vector<std::string> names;
    for (const auto& row : r.rows) names.push_back(row[0].AsText());
    return names;
  }

  std::vector<Column> LoadColumns(std::string_view table) override {
    Variant name{std::string(table)};
    Result r = Query("SELECT name, type, \"notnull\", pk FROM pragma_table_info(?)", std::span(&name, 1));
    // The table's own spelling, for the metadata call below.
    Result t =
        Query("SELECT name FROM sqlite_schema WHERE type IN ('table', 'view') AND name = ? COLLATE NOCASE",
              std::span(&name, 1));
    std::string real = t.rows.empty() ? std::string(table) : t.rows[0][0].AsText();
    std::vector<Column> cols;
    for (const auto& row : r.rows) {
      Column c;
      c.name = row[0].AsText();
      c.declared_type = row[1].AsText();
      c.type = ColumnTypeFromDeclared(c.declared_type);
      c.nullable = row[2].AsInt() == 0;
      c.primary_key = row[3].AsInt() != 0;
      if (c.primary_key && IsAutoIncrement(real.c_str(), c.name.c_str())) c.type = ColumnType::AutoIncrement;
      cols.push_back(std::move(c));
    }
    return cols;
  }

  void LockKeys(std::string_view, LockMode) override {
    // The outermost transaction already holds SQLite's single write lock (BEGIN IMMEDIATE), which
    // serialises every writer of the file; nothing more is needed than being inside it.
    if (TransactionDepth() == 0) throw Error("LockKeys needs an open transaction.");
  }

 protected:
  void BeginOutermost() override { Exec("BEGIN IMMEDIATE"); }
  void CommitOutermost() override { Exec("COMMIT"); }
  void RollbackOutermost() override {
    // Some errors (a full disk, I/O) end the transaction by themselves; ROLLBACK would then fail.
    if (!sqlite3_get_autocommit(db_)) Exec("ROLLBACK");
  }

 private:
  // A failed statement spoils the transaction around it, as on PostgreSQL (see Connection). A failure of
  // the file itself (write-protected, unreadable, damaged) marks the connection broken.
  template <typename Fn>
  auto Guarded(Fn fn) -> decltype(fn()) {
    try {
      return fn();
    } catch (const Error&) {
      StatementFailed();
      NoteFileFailure(sqlite3_errcode(db_));
      throw;
    }
  }

  void NoteFileFailure(int rc) {
    switch (rc & 0xFF) {
      case SQLITE_READONLY:
      case SQLITE_IOERR:
      case SQLITE_CORRUPT:
      case SQLITE_NOTADB:
      case SQLITE_CANTOPEN:
        broken_ = true;
        break;
      default:
        break;
    }
  }

  // A statement prepared once per connection and kept by its text: a screen's statements come again and
  // again, and translating and preparing them is a good part of what a small statement costs. DDL is never
  // kept. Each use resets it, so a kept statement holds no lock between uses.
  struct PreparedText {
    std::string text;              // translated for SQLite
    sqlite3_stmt* stmt = nullptr;  // null when the text held only comments or white space
    bool busy = false;             // in use (a statement run from inside its own run gets a fresh one)
    std::vector<Column> columns;   // of its result, valid for columnsGeneration and columnsPrepares
    uint64_t columnsGeneration = 0;
    int columnsPrepares = -1;
  };
  static constexpr size_t kMaxPrepared = 400;

  struct StringHash {
    using is_transparent = void;
    size_t operator()(std::string_view v) const { return std::hash<std::string_view>{}(v); }
  };

  // The kept statement for Sql, prepared now when new; null when it must not be kept (DDL) or is in use.
  PreparedText* Prepared(std::string_view sql) {
    auto it = prepared_.find(sql);
    if (it != prepared_.end()) return it->second.busy ? nullptr : &it->second;
    std::string text = TranslateSql(sql, Engine::SQLite);
    if (IsSchemaChange(text)) return nullptr;
    Statement fresh(db_, text);
    if (prepared_.size() >= kMaxPrepared) {
      // Rarely reached: the program's statements are a few hundred texts. Start again with the idle ones.
      for (auto at = prepared_.begin(); at != prepared_.end();) {
        if (at->second.busy) {
          ++at;
        } else {
          sqlite3_finalize(at->second.stmt);
          at = prepared_.erase(at);
        }
      }
    }
    PreparedText& p = prepared_[std::string(sql)];
    p.text = std::move(text);
    p.stmt = fresh.release();
    return &p;
  }

  // The statement for one run of Sql: the kept one, marked in use and reset (its bindings cleared) when the
  // run ends; or, where Sql may not be kept or its kept one is in use, one prepared for this run alone.
  class Run {
   public:
    Run(SqliteConnection& c, std::string_view sql) : kept_(c.Prepared(sql)) {
      if (kept_ == nullptr) {
        translated_ = TranslateSql(sql, Engine::SQLite);
        fresh_.emplace(c.db_, translated_);
      } else {
        kept_->busy = true;
      }
    }
    ~Run() {
      if (kept_ == nullptr) return;
      kept_->busy = false;
      if (kept_->stmt == nullptr) return;  // a text of only comments: nothing was prepared
      sqlite3_reset(kept_->stmt);
      sqlite3_clear_bindings(kept_->stmt);
    }
    Run(const Run&) = delete;
    Run& operator=(const Run&) = delete;

    sqlite3_stmt* stmt() const { return kept_ ? kept_->stmt : fresh_->get(); }  // null: nothing to run
    const std::string& text() const { return kept_ ? kept_->text : translated_; }
    PreparedText* kept() const { return kept_; }

   private:
    PreparedText* kept_;
    std::string translated_;
    std::optional<Statement> fresh_;
  };

  int64_t DoExecute(std::string_view sql, std::span<const Variant> params) {
    Run run(*this, sql);
    sqlite3_stmt* st = run.stmt();
    if (st == nullptr) return 0;
    Sending(run.text(), params);
    BindParams(db_, st, params);
    const int64_t before = sqlite3_total_changes64(db_);
    while (StepOnce(db_, st)) {
    }
    if (!run.kept() && IsSchemaChange(run.text())) SchemaChanged();
    // changes() keeps the count of the last INSERT/UPDATE/DELETE; a statement that changed nothing
    // (DDL, SELECT) must not report that stale count.
    return sqlite3_total_changes64(db_) != before ? sqlite3_changes64(db_) : 0;
  }

  Result DoQuery(std::string_view sql, std::span<const Variant> params) {
    Run run(*this, sql);
    sqlite3_stmt* st = run.stmt();
    Result r;
    if (st == nullptr) return r;
    Sending(run.text(), params);
    BindParams(db_, st, params);
    // The columns after the first step: a kept statement whose tables changed is prepared anew inside it
    // (a "*" then names the columns the table has now).
    bool more = StepOnce(db_, st);
    r.columns = run.kept() ? KeptColumns(*run.kept()) : ColumnsOf(st);
    const int n = static_cast<int>(r.columns.size());
    std::vector<bool> typed(n);
    for (int i = 0; i < n; ++i) typed[i] = r.columns[i].type != ColumnType::Unknown;
    for (; more; more = StepOnce(db_, st)) {
      Row row;
      row.reserve(n);
      for (int i = 0; i < n; ++i) {
        if (!typed[i]) {
          // An expression column takes the kind of its first non-null value.
          int storage = sqlite3_column_type(st, i);
          if (storage != SQLITE_NULL) {
            r.columns[i].type = StorageType(storage);
            typed[i] = true;
          }
          row.push_back(StorageValue(st, i));
        } else {
          row.push_back(ReadValue(st, i, r.columns[i].type));
        }
      }
      r.rows.push_back(std::move(row));
    }
    if (!run.kept() && IsSchemaChange(run.text())) SchemaChanged();
    return r;
  }

  // The result columns of a kept statement, described again only after the schema changed or SQLite
  // prepared the statement anew.
  const std::vector<Column>& KeptColumns(PreparedText& p) {
    const int prepares = sqlite3_stmt_status(p.stmt, SQLITE_STMTSTATUS_REPREPARE, 0);
    if (p.columnsGeneration != SchemaGeneration() || p.columnsPrepares != prepares) {
      p.columns = ColumnsOf(p.stmt);
      p.columnsGeneration = SchemaGeneration();
      p.columnsPrepares = prepares;
    }
    return p.columns;
  }

  std::vector<Column> DoDescribe(std::string_view sql) {
    std::string text = TranslateSql(sql, Engine::SQLite);
    Statement st(db_, text);
    if (st.empty()) return {};
    Sending(text, {});
    return ColumnsOf(st.get());
  }

  void Exec(const char* sql) {
    Sending(sql, {});
    char* err = nullptr;
    if (const int rc = sqlite3_exec(db_, sql, nullptr, nullptr, &err); rc != SQLITE_OK) {
      NoteFileFailure(rc);
      std::string msg = err != nullptr ? err : sqlite3_errmsg(db_);
      sqlite3_free(err);
      throw Error(KindOfSqliteCode(sqlite3_extended_errcode(db_)), msg);
    }
  }

  bool IsAutoIncrement(const char* table, const char* column) {
    int notnull = 0, pk = 0, autoinc = 0;
    if (sqlite3_table_column_metadata(db_, nullptr, table, column, nullptr, nullptr, &notnull, &pk,
                                      &autoinc) != SQLITE_OK) {
      return false;
    }
    return autoinc != 0;
  }

  // What the schema says of a table's column beyond its declared type.
  struct ColumnFacts {
    bool known = false;  // the column was found
    bool nullable = true, primary_key = false, autoincrement = false;
  };

  // Facts of the column a result column comes from, kept per table and column until the schema changes:
  // asking SQLite for them on every result column of every query is a good part of a query's cost.
  const ColumnFacts& FactsOf(const char* database, const char* table, const char* column) {
    if (facts_generation_ != SchemaGeneration()) {
      facts_.clear();
      facts_generation_ = SchemaGeneration();
    }
    std::string key = database != nullptr ? database : "";
    key.append(1, '\0').append(table).append(1, '\0').append(column);
    auto it = facts_.find(key);
    if (it != facts_.end()) return it->second;
    ColumnFacts f;
    int notnull = 0, pk = 0, autoinc = 0;
    if (sqlite3_table_column_metadata(db_, database, table, column, nullptr, nullptr, &notnull, &pk,
                                      &autoinc) == SQLITE_OK) {
      f = ColumnFacts{true, notnull == 0, pk != 0, autoinc != 0};
    }
    return facts_.emplace(std::move(key), f).first->second;
  }

  std::vector<Column> ColumnsOf(sqlite3_stmt* st) {
    const int n = sqlite3_column_count(st);
    std::vector<Column> cols(n);
    for (int i = 0; i < n; ++i) {
      Column& c = cols[i];
      const char* name = sqlite3_column_name(st, i);
      c.name = name != nullptr ? name : "";
      const char* decl = sqlite3_column_decltype(st, i);
      c.declared_type = decl != nullptr ? decl : "";
      c.type = ColumnTypeFromDeclared(c.declared_type);
      const char* table = sqlite3_column_table_name(st, i);
      const char* origin = sqlite3_column_origin_name(st, i);
      if (table != nullptr && origin != nullptr) {
        const ColumnFacts& f = FactsOf(sqlite3_column_database_name(st, i), table, origin);
        if (f.known) {
          c.nullable = f.nullable;
          c.primary_key = f.primary_key;
          if (f.autoincrement) c.type = ColumnType::AutoIncrement;
        }
      }
    }
    return cols;
  }

  sqlite3* db_ = nullptr;
  // Released after db_ is closed (the destructor's body), so that the checkpointer's own connection is the
  // file's last and takes the whole log in when it closes.
  std::shared_ptr<detail::SqliteCheckpointer> checkpointer_;
  bool broken_ = false;
  std::unordered_map<std::string, PreparedText, StringHash, std::equal_to<>> prepared_;  // by the SQL given
  std::unordered_map<std::string, ColumnFacts> facts_;  // by database, table and column name
  uint64_t facts_generation_ = 0;
};

}  // namespace

namespace detail {

std::unique_ptr<Connection> OpenSqlite(const ConnectionParams& params) {
  return std::make_unique<SqliteConnection>(params);
}

}  // namespace detail

}  // namespace db
