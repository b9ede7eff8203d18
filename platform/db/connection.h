// One connection interface over the two database engines: SQLite (the embedded default) and PostgreSQL.
//
// SQL given here is in the house form (see dialect.h): portable standard SQL, "?" parameter markers,
// optional [Name] brackets and dbo. routine prefixes; each backend translates it for its engine.
// Every failure throws db::Error carrying the engine's message; nothing is swallowed here.
#pragma once

#include <cstdint>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/variant.h"

namespace db {

enum class Engine : uint8_t { SQLite, PostgreSQL };
std::string_view EngineName(Engine e);  // "SQLite", "PostgreSQL"

class Error : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The kinds of column the data layer tells apart; fields, GetNextID and the schema mechanism use it.
enum class ColumnType : uint8_t {
  Unknown,
  Bool,
  SmallInt,
  Integer,
  BigInt,
  AutoIncrement,
  Float,
  Money,
  Text,
  Memo,
  DateTime,
  Blob
};
bool IsTextType(ColumnType t);
bool IsNumericType(ColumnType t);  // SmallInt, Integer, BigInt, Float, Money (not AutoIncrement)

struct Column {
  std::string name;           // as the engine reports it (PostgreSQL folds unquoted names to lower case)
  std::string declared_type;  // e.g. "NUMERIC(19,4)", "INTEGER", "int4"
  ColumnType type = ColumnType::Unknown;
  bool nullable = true;
  bool primary_key = false;
};

using Row = std::vector<Variant>;

// A result held whole in memory (a client-side cursor).
struct Result {
  std::vector<Column> columns;
  std::vector<Row> rows;
  // Index of a column by name, compared case-insensitively; -1 when absent.
  int ColumnIndex(std::string_view name) const;
};

struct ConnectionParams {
  Engine engine = Engine::SQLite;
  // SQLite: the database file path (":memory:" for a private in-memory database).
  // PostgreSQL: a libpq connection string ("host=/tmp/x port=5432 dbname=clinic user=postgres").
  std::string target;
  // SQLite only: create the file when it does not exist.
  bool create = false;
};

class Connection {
 public:
  virtual ~Connection() = default;
  Connection(const Connection&) = delete;
  Connection& operator=(const Connection&) = delete;

  static std::unique_ptr<Connection> Open(const ConnectionParams& params);

  virtual Engine GetEngine() const = 0;

  // Runs one statement; returns the number of rows it changed.
  virtual int64_t Execute(std::string_view sql, std::span<const Variant> params = {}) = 0;
  // Runs one query and returns all its rows; column types come from the declared types where known.
  virtual Result Query(std::string_view sql, std::span<const Variant> params = {}) = 0;
  // The columns a query would return, without fetching rows.
  virtual std::vector<Column> Describe(std::string_view sql) = 0;

  // User tables (system tables excluded) and the columns of one table, with declared types and keys.
  // Columns() of a table that does not exist is empty.
  virtual std::vector<std::string> Tables() = 0;
  virtual std::vector<Column> Columns(std::string_view table) = 0;
  bool TableExists(std::string_view table);                            // case-insensitive
  bool ColumnExists(std::string_view table, std::string_view column);  // case-insensitive

  // Nestable transactions: the outermost Begin starts a write transaction (SQLite BEGIN IMMEDIATE),
  // inner ones are savepoints. Commit of an inner level releases its savepoint; Rollback of an inner
  // level undoes only that level.
  // A statement that fails inside a transaction spoils its level, on both engines alike (PostgreSQL
  // cannot go on after an error): roll that level back (a Transaction going out of scope does) and the
  // enclosing level goes on. Commit of a spoilt level throws instead: an inner level is rolled back and
  // spoils the level around it; the outermost rolls the whole transaction back.
  void Begin();
  void Commit();
  void Rollback();
  int TransactionDepth() const { return depth_; }

  // Serialises key allocation ("largest + 1") on a table across every connection to the same database,
  // until the outermost transaction ends. Must be called inside a transaction.
  virtual void LockKeys(std::string_view table) = 0;

  // True when the connection can no longer serve (its server went away): a pool closes it instead of
  // lending it again.
  virtual bool Broken() const { return false; }

 protected:
  Connection() = default;
  virtual void BeginOutermost() = 0;
  virtual void CommitOutermost() = 0;
  virtual void RollbackOutermost() = 0;
  // Backends call this when a statement fails, so that a transaction around it cannot be committed.
  void StatementFailed() {
    if (depth_ > 0 && (failed_level_ == 0 || depth_ < failed_level_)) failed_level_ = depth_;
  }

 private:
  int depth_ = 0;
  int failed_level_ = 0;  // the outermost transaction level holding a failed statement; 0 = none
};

// Begins on construction; rolls back on destruction unless committed. Nests like the connection does.
class Transaction {
 public:
  explicit Transaction(Connection& c) : c_(c) { c_.Begin(); }
  ~Transaction();
  void Commit();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

 private:
  Connection& c_;
  bool done_ = false;
};

}  // namespace db
