#include "platform/db/connection.h"

#include <atomic>
#include <cctype>
#include <string>

#include "platform/db/ascii_text.h"
#include "platform/db/backends.h"

namespace db {

namespace {

using detail::EqualsIgnoreCase;

constexpr const char* kSpoiltMessage = "The transaction was rolled back because a statement in it failed.";

// Schema changes made through any connection of the process.
std::atomic<uint64_t> schema_generation{1};

std::string SavepointName(int level) {
  return "sp_" + std::to_string(level);
}

}  // namespace

std::string_view EngineName(Engine e) {
  return e == Engine::PostgreSQL ? "PostgreSQL" : "SQLite";
}

bool IsTextType(ColumnType t) {
  return t == ColumnType::Text || t == ColumnType::Memo;
}

bool IsNumericType(ColumnType t) {
  switch (t) {
    case ColumnType::SmallInt:
    case ColumnType::Integer:
    case ColumnType::BigInt:
    case ColumnType::Float:
    case ColumnType::Money:
      return true;
    default:
      return false;
  }
}

int Result::ColumnIndex(std::string_view name) const {
  for (size_t i = 0; i < columns.size(); ++i) {
    if (EqualsIgnoreCase(columns[i].name, name)) return static_cast<int>(i);
  }
  return -1;
}

std::unique_ptr<Connection> Connection::Open(const ConnectionParams& params) {
  switch (params.engine) {
    case Engine::SQLite:
      return detail::OpenSqlite(params);
    case Engine::PostgreSQL:
      return detail::OpenPostgres(params);
  }
  throw Error("Unknown database engine.");
}

bool Connection::TableExists(std::string_view table) {
  for (const auto& t : Tables()) {
    if (EqualsIgnoreCase(t, table)) return true;
  }
  return false;
}

std::vector<Column> Connection::Columns(std::string_view table) {
  const uint64_t generation = SchemaGeneration();
  if (generation != columns_generation_) {
    columns_.clear();
    columns_generation_ = generation;
  }
  std::string key = detail::Lower(table);
  if (auto it = columns_.find(key); it != columns_.end()) return it->second;
  std::vector<Column> cols = LoadColumns(table);
  // A table that is not there is asked again: it may be made by another process.
  if (!cols.empty()) columns_.emplace(std::move(key), cols);
  return cols;
}

void Connection::SchemaChanged() {
  schema_generation.fetch_add(1, std::memory_order_acq_rel);
  if (depth_ > 0) schema_changed_in_transaction_ = true;
}

uint64_t Connection::SchemaGeneration() {
  return schema_generation.load(std::memory_order_acquire);
}

void Connection::RolledBack() {
  // Whatever the undone DDL made may sit in a cache by now.
  if (schema_changed_in_transaction_) SchemaChanged();
  if (depth_ == 0) schema_changed_in_transaction_ = false;
}

bool Connection::ColumnExists(std::string_view table, std::string_view column) {
  for (const auto& c : Columns(table)) {
    if (EqualsIgnoreCase(c.name, column)) return true;
  }
  return false;
}

void Connection::Begin() {
  if (depth_ == 0) {
    BeginOutermost();
  } else {
    Execute("SAVEPOINT " + SavepointName(depth_));
  }
  ++depth_;
}

void Connection::Commit() {
  if (depth_ == 0) throw Error("Commit without an open transaction.");
  if (depth_ == 1) {
    // Whatever happens, the transaction is over: a failed COMMIT leaves nothing open to commit later.
    const bool spoilt = failed_level_ != 0;
    depth_ = 0;
    failed_level_ = 0;
    try {
      if (spoilt) throw Error(kSpoiltMessage);
      CommitOutermost();
    } catch (...) {
      try {
        RollbackOutermost();
      } catch (...) {
      }
      RolledBack();
      throw;
    }
    schema_changed_in_transaction_ = false;
    return;
  }
  --depth_;
  const std::string sp = SavepointName(depth_);
  if (failed_level_ > depth_) {
    // This level holds a failed statement: its work is undone instead, and the enclosing level, which
    // counted on it, cannot commit either.
    try {
      DropKeptStatements();
      Execute("ROLLBACK TO SAVEPOINT " + sp);
      Execute("RELEASE SAVEPOINT " + sp);
    } catch (const Error&) {
    }
    RolledBack();
    failed_level_ = depth_;
    throw Error(kSpoiltMessage);
  }
  Execute("RELEASE SAVEPOINT " + sp);
}

void Connection::Rollback() {
  if (depth_ == 0) throw Error("Rollback without an open transaction.");
  if (failed_level_ >= depth_) failed_level_ = 0;  // everything that failed is undone with this level
  --depth_;
  if (depth_ == 0) {
    try {
      RollbackOutermost();
    } catch (...) {
      RolledBack();
      throw;
    }
    RolledBack();
    return;
  }
  const std::string sp = SavepointName(depth_);
  DropKeptStatements();
  Execute("ROLLBACK TO SAVEPOINT " + sp);
  Execute("RELEASE SAVEPOINT " + sp);
  RolledBack();
}

Transaction::~Transaction() {
  if (done_) return;
  if (joined_) {
    c_.MarkFailed();
    return;
  }
  try {
    c_.Rollback();
  } catch (...) {
    // A destructor must not throw; the error that brought us here is already on its way to the caller.
  }
}

void Transaction::Commit() {
  done_ = true;
  if (!joined_) c_.Commit();
}

}  // namespace db
