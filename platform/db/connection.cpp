#include "platform/db/connection.h"

#include <cctype>
#include <string>

#include "platform/db/ascii_text.h"
#include "platform/db/backends.h"

namespace db {

namespace {

using detail::EqualsIgnoreCase;

constexpr const char* kSpoiltMessage = "The transaction was rolled back because a statement in it failed.";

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
      throw;
    }
    return;
  }
  --depth_;
  const std::string sp = SavepointName(depth_);
  if (failed_level_ > depth_) {
    // This level holds a failed statement: its work is undone instead, and the enclosing level, which
    // counted on it, cannot commit either.
    try {
      Execute("ROLLBACK TO SAVEPOINT " + sp);
      Execute("RELEASE SAVEPOINT " + sp);
    } catch (const Error&) {
    }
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
    RollbackOutermost();
    return;
  }
  const std::string sp = SavepointName(depth_);
  Execute("ROLLBACK TO SAVEPOINT " + sp);
  Execute("RELEASE SAVEPOINT " + sp);
}

Transaction::~Transaction() {
  if (done_) return;
  try {
    c_.Rollback();
  } catch (...) {
    // A destructor must not throw; the error that brought us here is already on its way to the caller.
  }
}

void Transaction::Commit() {
  done_ = true;
  c_.Commit();
}

}  // namespace db
