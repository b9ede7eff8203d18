// One connection interface over the two database engines: SQLite (the embedded default) and PostgreSQL.
//
// SQL given here is in the house form (see dialect.h): portable standard SQL, "?" parameter markers,
// optional [Name] brackets and dbo. routine prefixes; each backend translates it for its engine.
// Every failure throws db::Error carrying the engine's message and its kind; nothing is swallowed here.
#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <span>
#include <stdexcept>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/variant.h"
#include "platform/failure/failure.h"

namespace db {

enum class Engine : uint8_t { SQLite, PostgreSQL };
std::string_view EngineName(Engine e);  // "SQLite", "PostgreSQL"

// Carries the engine's message (for the log) and the kind of failure (for the user): a lost or refused
// connection, a full disk, a read-only database, a busy lock, a broken key or reference, a value the
// column cannot keep; anything else is Unexpected.
class Error : public failure::Error {
 public:
  using failure::Error::Error;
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

// Shown each statement as the engine receives it (after translation), with its parameters: benchmarks
// replay an action's SQL against the engine alone with it.
class StatementObserver {
 public:
  virtual ~StatementObserver() = default;
  virtual void Sent(std::string_view sql, std::span<const Variant> params) = 0;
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
  // Runs one statement whose count nobody reads. Inside a transaction PostgreSQL keeps it until the next
  // statement that answers (or the commit) and sends them together, in one round trip; its failure is then
  // raised there, and the transaction cannot commit either way. Outside a transaction, and on SQLite, it
  // runs at once.
  virtual void ExecuteLater(std::string_view sql, std::span<const Variant> params = {}) {
    Execute(sql, params);
  }
  // Runs one query and returns all its rows; column types come from the declared types where known.
  virtual Result Query(std::string_view sql, std::span<const Variant> params = {}) = 0;
  // The columns a query would return, without fetching rows.
  virtual std::vector<Column> Describe(std::string_view sql) = 0;

  // User tables (system tables excluded) and the columns of one table, with declared types and keys.
  // Columns() of a table that does not exist is empty. A table's columns are read from the catalogue once
  // and kept until the schema changes (DDL through any connection of this process, or the rollback of a
  // transaction that ran DDL); a change made by another process is seen after the next such event or on
  // a new connection, which is how schema upgrades run: at start, before the screens use the tables.
  virtual std::vector<std::string> Tables() = 0;
  std::vector<Column> Columns(std::string_view table);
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
  // Marks the open level as holding a failed step, as a failed statement does: it cannot be committed.
  void MarkFailed() { StatementFailed(); }

  // Statements sent to the engine so far: queries, writes, transaction control and catalogue look-ups
  // alike. What a user action costs is counted by it (benchmarks, tests that guard a save's statements).
  uint64_t StatementCount() const { return statements_; }
  // Shows every later statement to Observer (nullptr: to none); the caller keeps it alive meanwhile.
  void ObserveStatements(StatementObserver* Observer) { observer_ = Observer; }

  // A lock by name, held until the outermost transaction ends and seen by every connection to the same
  // database: key allocation ("largest + 1") on a table takes the table's name, a series of keys or the rows
  // an action writes take names of their callers' choosing. Shared holders exclude only an exclusive one.
  // Must be called inside a transaction; a lock the transaction holds already is not asked for again.
  enum class LockMode : uint8_t { Exclusive, Shared };
  virtual void LockKeys(std::string_view name, LockMode mode = LockMode::Exclusive) = 0;
  // The same lock, asked for with the next statement sent (PostgreSQL: in the same round trip, and the
  // statements after it run once it is granted), for an action that sends one anyway before it relies on it.
  virtual void LockKeysLater(std::string_view name, LockMode mode = LockMode::Exclusive) {
    LockKeys(name, mode);
  }

  // True when the connection can no longer serve (its server went away): a pool closes it instead of
  // lending it again.
  virtual bool Broken() const { return false; }

 protected:
  Connection() = default;
  virtual void BeginOutermost() = 0;
  virtual void CommitOutermost() = 0;
  virtual void RollbackOutermost() = 0;
  // Statements kept by ExecuteLater that belong to the savepoint being rolled back: dropped unsent (every
  // statement kept before the savepoint was sent with it).
  virtual void DropKeptStatements() {}
  // The catalogue's answer behind Columns().
  virtual std::vector<Column> LoadColumns(std::string_view table) = 0;
  // Backends call this after a statement that changed the schema: every connection of the process then
  // reads the catalogue afresh. SchemaGeneration() counts these changes, for the backends' own caches of
  // catalogue facts.
  void SchemaChanged();
  static uint64_t SchemaGeneration();
  // Backends call this when a statement fails, so that a transaction around it cannot be committed.
  void StatementFailed() {
    if (depth_ > 0 && (failed_level_ == 0 || depth_ < failed_level_)) failed_level_ = depth_;
  }
  // Backends call this for every statement they send to the engine, with the text the engine receives.
  void Sending(std::string_view sql, std::span<const Variant> params) {
    ++statements_;
    if (observer_ != nullptr) observer_->Sent(sql, params);
  }

 private:
  int depth_ = 0;
  int failed_level_ = 0;  // the outermost transaction level holding a failed statement; 0 = none
  uint64_t statements_ = 0;
  StatementObserver* observer_ = nullptr;
  bool schema_changed_in_transaction_ = false;  // a rollback of it must drop the cached catalogue too
  uint64_t columns_generation_ = 0;
  std::map<std::string, std::vector<Column>, std::less<>> columns_;  // by lower-case table name
  void RolledBack();
};

// Begins on construction; rolls back on destruction unless committed. Nests like the connection does.
//
// Joined: inside an open transaction it opens no level of its own (no savepoint, two statements fewer):
// its work belongs to the caller's level, and leaving it uncommitted spoils that level (MarkFailed), so
// the caller cannot commit half of it. For the short steps of an action (a ledger posting, a new key)
// whose every failure undoes the whole action anyway. Outside a transaction it is an ordinary one.
class Transaction {
 public:
  enum Nesting : uint8_t { Savepoint, Joined };
  explicit Transaction(Connection& c, Nesting n = Savepoint)
      : c_(c), joined_(n == Joined && c.TransactionDepth() > 0) {
    if (!joined_) c_.Begin();
  }
  ~Transaction();
  void Commit();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;

 private:
  Connection& c_;
  bool joined_;
  bool done_ = false;
};

}  // namespace db
