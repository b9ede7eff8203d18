/*
 * Runs a list of statements on a bare SQLite or PostgreSQL connection and reads back whatever they
 * return. Open picks the class by engine, the constructor connects and applies the session
 * settings, and Replay then takes the statements in order: find or prepare by text, bind, run,
 * read the rows, throw on the first failure. Neither class opens a transaction of its own, so
 * BEGIN and COMMIT take effect only as entries of the list.
 */
#include "bench/money/raw_replay.h"

#include <libpq-fe.h>
#include <sqlite3.h>

#include <charconv>
#include <map>
#include <string>

namespace moneybench {
namespace {

class RawSqlite final : public RawConnection {
 public:
  explicit RawSqlite(const std::string& file) {
    // NOMUTEX drops SQLite's own locking of the connection, so two threads must not use one object
    // at the same time.
    if (sqlite3_open_v2(file.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_NOMUTEX, nullptr) !=
        SQLITE_OK)
      throw db::Error("raw SQLite: cannot open " + file);
    // A lock held by another connection is waited for up to 30 seconds; without this the statement
    // would fail at once with SQLITE_BUSY.
    sqlite3_busy_timeout(db_, 30000);
    for (const char* setting :
         {"PRAGMA foreign_keys = ON", "PRAGMA journal_mode = WAL", "PRAGMA synchronous = NORMAL"})
      sqlite3_exec(db_, setting, nullptr, nullptr, nullptr);
  }
  ~RawSqlite() override {
    // Statements go before the connection, which sqlite3_close_v2 would otherwise keep alive until
    // the last of them is finalized. A null entry, left by a failed prepare, is accepted here.
    for (auto& [sql, st] : prepared_) sqlite3_finalize(st);
    sqlite3_close_v2(db_);
  }

  void Replay(const std::vector<SentStatement>& Statements) override {
    for (const SentStatement& s : Statements) {
      // A reference into the map, so the prepare below fills the cache entry itself; a text that
      // failed to prepare stays null and is tried again next time.
      sqlite3_stmt*& st = prepared_[s.sql];
      if (st == nullptr &&
          sqlite3_prepare_v2(db_, s.sql.data(), static_cast<int>(s.sql.size()), &st, nullptr) != SQLITE_OK)
        throw db::Error("raw SQLite: " + std::string(sqlite3_errmsg(db_)) + " in " + s.sql);
      sqlite3_reset(st);
      // A reset alone keeps the old bindings, and a shorter parameter list would then run with
      // values of the previous use.
      sqlite3_clear_bindings(st);
      for (int i = 0; i < static_cast<int>(s.params.size()); ++i) Bind(st, i + 1, s.params[i]);
      int rc;
      while ((rc = sqlite3_step(st)) == SQLITE_ROW) {
        // A client reads what it asked for.
        for (int c = 0, n = sqlite3_column_count(st); c < n; ++c) {
          switch (sqlite3_column_type(st, c)) {
            case SQLITE_INTEGER:
              sink_ += sqlite3_column_int64(st, c);
              break;
            case SQLITE_FLOAT:
              sink_ += static_cast<int64_t>(sqlite3_column_double(st, c));
              break;
            case SQLITE_NULL:
              break;
            default:
              sink_ += sqlite3_column_bytes(st, c);
          }
        }
      }
      if (rc != SQLITE_DONE) {
        // Copied before the reset, since later calls on the connection may overwrite SQLite's
        // message buffer.
        const std::string message = sqlite3_errmsg(db_);
        sqlite3_reset(st);
        throw db::Error("raw SQLite: " + message + " in " + s.sql);
      }
      sqlite3_reset(st);
    }
  }

 private:
  static void Bind(sqlite3_stmt* st, int at, const db::Variant& v) {
    switch (v.Type()) {
      case db::VarType::Empty:
      case db::VarType::Null:
        sqlite3_bind_null(st, at);
        break;
      case db::VarType::Bool:
        sqlite3_bind_int64(st, at, v.GetBool() ? 1 : 0);
        break;
      case db::VarType::Int:
        sqlite3_bind_int64(st, at, v.GetInt());
        break;
      case db::VarType::Float:
        sqlite3_bind_double(st, at, v.GetFloat());
        break;
      case db::VarType::Currency:
        // SQLite has no decimal storage class, so money is bound as a double.
        sqlite3_bind_double(st, at, v.GetCurrency().ToDouble());
        break;
      case db::VarType::DateTime: {
        const std::string iso = v.GetDateTime().ToIso();
        // SQLITE_TRANSIENT makes SQLite copy the bytes: iso is gone before the statement is
        // stepped.
        sqlite3_bind_text(st, at, iso.data(), static_cast<int>(iso.size()), SQLITE_TRANSIENT);
        break;
      }
      case db::VarType::Text:
        sqlite3_bind_text(st, at, v.GetText().data(), static_cast<int>(v.GetText().size()), SQLITE_TRANSIENT);
        break;
    }
  }

  sqlite3* db_ = nullptr;
  std::map<std::string, sqlite3_stmt*> prepared_;
  int64_t sink_ = 0;
};

class RawPostgres final : public RawConnection {
 public:
  explicit RawPostgres(const std::string& target) : conn_(PQconnectdb(target.c_str())) {
    if (PQstatus(conn_) != CONNECTION_OK)
      throw db::Error("raw PostgreSQL: " + std::string(PQerrorMessage(conn_)));
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
    PQsetClientEncoding(conn_, "UTF8");
    PQclear(PQexec(conn_, "SET TIME ZONE 'UTC'"));
  }
  ~RawPostgres() override { PQfinish(conn_); }

  void Replay(const std::vector<SentStatement>& Statements) override {
    std::vector<std::string> text;
    std::vector<const char*> values;
    for (const SentStatement& s : Statements) {
      const size_t n = s.params.size();
      text.assign(n, {});
      // A null pointer is SQL NULL to libpq. Empty and Null parameters jump to the next one with
      // continue and so keep it.
      values.assign(n, nullptr);
      for (size_t i = 0; i < n; ++i) {
        const db::Variant& v = s.params[i];
        switch (v.Type()) {
          case db::VarType::Empty:
          case db::VarType::Null:
            continue;
          case db::VarType::Bool:
            text[i] = v.GetBool() ? "1" : "0";
            break;
          case db::VarType::Int:
            text[i] = std::to_string(v.GetInt());
            break;
          case db::VarType::Float: {
            char buf[64];
            // Gives the shortest digits that read back as the same double, 0.1 as "0.1", where
            // std::to_string would cut to six decimals. No terminator is written, hence the end
            // pointer.
            auto r = std::to_chars(buf, buf + sizeof buf, v.GetFloat());
            text[i].assign(buf, r.ptr);
            break;
          }
          case db::VarType::Currency:
            text[i] = v.GetCurrency().ToString();
            break;
          case db::VarType::DateTime:
            text[i] = v.GetDateTime().ToIso();
            break;
          case db::VarType::Text:
            text[i] = v.GetText();
            break;
        }
        // The text vector already has its full size, so its strings do not move and the pointer
        // holds until the statement has run.
        values[i] = text[i].c_str();
      }
      PGresult* r;
      if (n == 0) {
        r = PQexec(conn_, s.sql.c_str());
      } else {
        // The name comes from the map's size before insertion: raw0, then raw1. It is used only
        // when the text is new.
        auto [at, fresh] = prepared_.try_emplace(s.sql, "raw" + std::to_string(prepared_.size()));
        if (fresh) {
          // Each parameter takes the type of the column it goes into.
          PGresult* p = PQprepare(conn_, at->second.c_str(), s.sql.c_str(), static_cast<int>(n), nullptr);
          const bool ok = PQresultStatus(p) == PGRES_COMMAND_OK;
          const std::string msg = PQresultErrorMessage(p);
          PQclear(p);
          if (!ok) {
            // Without this the next use would take the text for prepared and call a name the
            // server does not know.
            prepared_.erase(at);
            throw db::Error("raw PostgreSQL: " + msg + " in " + s.sql);
          }
        }
        r = PQexecPrepared(conn_, at->second.c_str(), static_cast<int>(n), values.data(), nullptr, nullptr,
                           0);
      }
      const ExecStatusType st = PQresultStatus(r);
      if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && st != PGRES_EMPTY_QUERY) {
        std::string msg = PQresultErrorMessage(r);
        PQclear(r);
        throw db::Error("raw PostgreSQL: " + msg + " in " + s.sql);
      }
      for (int row = 0, rows = PQntuples(r); row < rows; ++row)
        for (int c = 0, cols = PQnfields(r); c < cols; ++c) sink_ += PQgetlength(r, row, c);
      PQclear(r);
    }
  }

 private:
  PGconn* conn_;
  std::map<std::string, std::string> prepared_;  // statement text -> its prepared name
  int64_t sink_ = 0;
};

}  // namespace

// Each engine other than SQLite is opened through libpq. The target is a file path for SQLite and
// a connection string for PostgreSQL; a failed connection throws db::Error.
std::unique_ptr<RawConnection> RawConnection::Open(const db::ConnectionParams& Params) {
  if (Params.engine == db::Engine::SQLite) return std::make_unique<RawSqlite>(Params.target);
  return std::make_unique<RawPostgres>(Params.target);
}

}  // namespace moneybench
