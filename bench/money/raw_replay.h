// Statements run straight through the engine's own client library (SQLite's C API, libpq), as the smallest
// program that writes a set of rows would run them: the baseline an action of the program is measured
// against. Each distinct text is prepared once per connection and reused, every row read is read whole.
#pragma once

#include <memory>
#include <span>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/db/connection.h"

namespace moneybench {

struct SentStatement {
  std::string sql;  // in the engine's own dialect: "?" markers for SQLite, "$1".. for PostgreSQL
  std::vector<db::Variant> params;
};

// Records what a connection sends while it is attached (RAII).
class StatementRecorder : public db::StatementObserver {
 public:
  explicit StatementRecorder(db::Connection& Conn) : conn_(Conn) { conn_.ObserveStatements(this); }
  ~StatementRecorder() override { conn_.ObserveStatements(nullptr); }
  StatementRecorder(const StatementRecorder&) = delete;
  StatementRecorder& operator=(const StatementRecorder&) = delete;

  void Sent(std::string_view sql, std::span<const db::Variant> params) override {
    statements.push_back({std::string(sql), std::vector<db::Variant>(params.begin(), params.end())});
  }
  // Hands over what was recorded so far and starts again.
  std::vector<SentStatement> Take() { return std::exchange(statements, {}); }

  std::vector<SentStatement> statements;

 private:
  db::Connection& conn_;
};

// A bare client connection of the engine, set up as the data layer sets up its own (SQLite: busy timeout,
// foreign keys, WAL; PostgreSQL: UTF-8, UTC).
class RawConnection {
 public:
  static std::unique_ptr<RawConnection> Open(const db::ConnectionParams& Params);
  virtual ~RawConnection() = default;
  // Runs each statement in order with its parameters, reading every row; throws db::Error on a failure.
  // Statements without parameters ("BEGIN", "COMMIT") run as they are; the others are prepared once.
  virtual void Replay(const std::vector<SentStatement>& Statements) = 0;
};

}  // namespace moneybench
