// The PostgreSQL backend through libpq. Every statement goes through TranslateSql and is sent with
// text-format parameters (binary only for blobs); results come back as text and are parsed here. A
// statement the connection sends a second time is prepared under a name of its own, so the server parses
// and plans it once (see PreparedStatements).
#include <libpq-fe.h>

#include <algorithm>
#include <cctype>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>
#include <map>
#include <string>
#include <system_error>
#include <unordered_map>

#include "platform/db/ascii_text.h"
#include "platform/db/backends.h"
#include "platform/db/dialect.h"
#include "platform/db/error_kinds.h"
#include "platform/db/pg_statement_names.h"

namespace db {

namespace {

// Type OIDs of pg_type (fixed in every PostgreSQL installation).
enum : Oid {
  kBool = 16,
  kBytea = 17,
  kChar = 18,
  kName = 19,
  kInt8 = 20,
  kInt2 = 21,
  kInt4 = 23,
  kText = 25,
  kOid = 26,
  kFloat4 = 700,
  kFloat8 = 701,
  kUnknown = 705,
  kBpchar = 1042,
  kVarchar = 1043,
  kDate = 1082,
  kTime = 1083,
  kTimestamp = 1114,
  kTimestamptz = 1184,
  kNumeric = 1700
};

std::string Trimmed(const char* text) {
  return std::string(detail::Trim(text != nullptr ? text : ""));
}

std::string TypeName(Oid oid) {
  switch (oid) {
    case kBool:
      return "bool";
    case kBytea:
      return "bytea";
    case kChar:
      return "char";
    case kName:
      return "name";
    case kInt8:
      return "int8";
    case kInt2:
      return "int2";
    case kInt4:
      return "int4";
    case kText:
      return "text";
    case kOid:
      return "oid";
    case kFloat4:
      return "float4";
    case kFloat8:
      return "float8";
    case kUnknown:
      return "unknown";
    case kBpchar:
      return "bpchar";
    case kVarchar:
      return "varchar";
    case kDate:
      return "date";
    case kTime:
      return "time";
    case kTimestamp:
      return "timestamp";
    case kTimestamptz:
      return "timestamptz";
    case kNumeric:
      return "numeric";
    default:
      return "oid " + std::to_string(oid);
  }
}

// from_table: the column is a table's own column, not an expression; TEXT columns of tables are memos
// (the schema writes Memo as TEXT and Text(n) as VARCHAR(n)), text expressions are plain text.
// typmod: the type modifier (-1 when none); a numeric's scale is in its low 16 bits, offset by 4.
ColumnType TypeOf(Oid oid, int typmod, bool from_table) {
  switch (oid) {
    case kBool:
      return ColumnType::Bool;
    case kInt2:
      return ColumnType::SmallInt;
    case kInt4:
    case kOid:
      return ColumnType::Integer;
    case kInt8:
      return ColumnType::BigInt;
    case kFloat4:
    case kFloat8:
      return ColumnType::Float;
    case kNumeric:
      // Money is NUMERIC(19,4) (and sums of it carry no modifier); decimals of another scale are floats.
      return typmod < 4 || ((typmod - 4) & 0xFFFF) == 4 ? ColumnType::Money : ColumnType::Float;
    case kText:
      return from_table ? ColumnType::Memo : ColumnType::Text;
    case kChar:
    case kName:
    case kUnknown:
    case kBpchar:
    case kVarchar:
      return ColumnType::Text;
    case kDate:
    case kTime:
    case kTimestamp:
    case kTimestamptz:
      return ColumnType::DateTime;
    case kBytea:
      return ColumnType::Blob;
    default:
      return ColumnType::Unknown;
  }
}

double ParseFloat(std::string_view t) {
  if (t == "NaN") return std::numeric_limits<double>::quiet_NaN();
  if (t == "Infinity") return std::numeric_limits<double>::infinity();
  if (t == "-Infinity") return -std::numeric_limits<double>::infinity();
  double d = 0;
  std::from_chars(t.data(), t.data() + t.size(), d);
  return d;
}

Variant ReadValue(const PGresult* res, int row, int col, Oid oid, ColumnType type) {
  if (PQgetisnull(res, row, col)) return Variant::Null();
  const char* raw = PQgetvalue(res, row, col);
  std::string_view t(raw, static_cast<size_t>(PQgetlength(res, row, col)));
  switch (oid) {
    case kBool:
      return Variant(t == "t");
    case kInt2:
      if (type == ColumnType::Bool) return Variant(t != "0");  // a 0/1 flag column (bit01)
      [[fallthrough]];
    case kInt4:
    case kInt8:
    case kOid: {
      int64_t v = 0;
      std::from_chars(t.data(), t.data() + t.size(), v);
      return Variant(v);
    }
    case kFloat4:
    case kFloat8:
      return Variant(ParseFloat(t));
    case kNumeric: {
      if (type == ColumnType::Float) return Variant(ParseFloat(t));
      if (auto c = Currency::Parse(t)) return Variant(*c);
      return Variant(ParseFloat(t));  // NaN or beyond the range of Currency
    }
    case kDate:
    case kTimestamp:
    case kTimestamptz: {
      std::string_view s = t;
      if (oid == kTimestamptz) {
        // The session's time zone is UTC (set at connect); drop the "+00" offset.
        size_t off = s.find_last_of("+-");
        if (off != std::string_view::npos && off > 10) s = s.substr(0, off);
      }
      DateTime dt;
      if (DateTime::ParseIso(s, dt)) return Variant(dt);
      return Variant(std::string(t));  // infinity, BC dates
    }
    case kTime: {
      DateTime dt;
      if (DateTime::ParseIso("1899-12-30 " + std::string(t), dt)) return Variant(dt);
      return Variant(std::string(t));
    }
    case kBytea: {
      size_t n = 0;
      unsigned char* bytes = PQunescapeBytea(reinterpret_cast<const unsigned char*>(raw), &n);
      if (bytes == nullptr) return Variant::Null();
      std::string s(reinterpret_cast<const char*>(bytes), n);
      PQfreemem(bytes);
      return Variant(std::move(s));
    }
    default:
      return Variant(std::string(t));
  }
}

// Parameters in libpq's form. Numbers, dates and money carry their type so that PostgreSQL reads them
// as such ("amount > $1" with 1.5 must not be taken as an integer); text goes untyped and takes the
// type its context asks for, as a literal would.
class Params {
 public:
  explicit Params(std::span<const Variant> params) {
    const size_t n = params.size();
    text_.resize(n);
    values_.resize(n);
    lengths_.resize(n);
    formats_.resize(n);
    types_.resize(n);
    for (size_t i = 0; i < n; ++i) {
      const Variant& v = params[i];
      Oid type = 0;
      bool null = false;
      switch (v.Type()) {
        case VarType::Empty:
        case VarType::Null:
          null = true;
          break;
        case VarType::Bool:
          // Bit columns are SMALLINT: a Boolean goes as 0/1.
          text_[i].assign(1, v.GetBool() ? '1' : '0');
          type = kInt4;
          break;
        case VarType::Int: {
          int64_t x = v.GetInt();
          text_[i] = std::to_string(x);
          // int4 when it fits: it widens to every numeric type and suits int4-only arguments (substr).
          type = x >= std::numeric_limits<int32_t>::min() && x <= std::numeric_limits<int32_t>::max() ? kInt4
                                                                                                      : kInt8;
          break;
        }
        case VarType::Float: {
          double d = v.GetFloat();
          if (std::isnan(d)) {
            text_[i] = "NaN";
          } else if (std::isinf(d)) {
            text_[i] = d > 0 ? "Infinity" : "-Infinity";
          } else {
            char buf[64];
            auto r = std::to_chars(buf, buf + sizeof buf, d);
            text_[i].assign(buf, r.ptr);
          }
          type = kFloat8;
          break;
        }
        case VarType::Currency:
          text_[i] = v.GetCurrency().ToString();
          type = kNumeric;
          break;
        case VarType::DateTime:
          text_[i] = v.GetDateTime().ToIso();
          if (text_[i].empty())
            throw Error(failure::Kind::BadValue, "A date-time parameter is outside the years 1 to 9999.");
          type = kTimestamp;
          break;
        case VarType::Text:
          text_[i] = v.GetText();
          if (!detail::IsUtf8Text(text_[i])) {
            // Binary data: sent as raw bytes in binary format, which is how bytea is read.
            formats_[i] = 1;
            type = kBytea;
          }
          break;
      }
      values_[i] = null ? nullptr : text_[i].data();
      lengths_[i] = static_cast<int>(text_[i].size());
      types_[i] = type;
    }
  }

  int count() const { return static_cast<int>(values_.size()); }
  const Oid* types() const { return types_.data(); }
  // The parameter types as text: a named statement is prepared for one set of them.
  std::string typeKey() const {
    std::string key;
    for (size_t i = 0; i < types_.size(); ++i) key += std::to_string(types_[i]) + (formats_[i] ? "b," : ",");
    return key;
  }
  const char* const* values() const { return values_.data(); }
  const int* lengths() const { return lengths_.data(); }
  const int* formats() const { return formats_.data(); }

 private:
  std::vector<std::string> text_;
  std::vector<const char*> values_;
  std::vector<int> lengths_;
  std::vector<int> formats_;
  std::vector<Oid> types_;
};

struct ResultDeleter {
  void operator()(PGresult* r) const { PQclear(r); }
};
using ResultPtr = std::unique_ptr<PGresult, ResultDeleter>;

// FNV-1a of the lower-cased name: the same name always takes the same lock, in every process. The locks are
// PostgreSQL's advisory locks of one 64-bit key, a key space apart from the two-key ones (the schema
// upgrade's).
int64_t LockId(std::string_view name) {
  uint64_t h = 1469598103934665603ULL;
  for (char c : name) {
    h ^= static_cast<unsigned char>(std::tolower(static_cast<unsigned char>(c)));
    h *= 1099511628211ULL;
  }
  return static_cast<int64_t>(h);
}

// A statement kept by ExecuteLater (or a lock, or the BEGIN of a transaction) until the next one is sent.
struct KeptStatement {
  std::string sql;
  std::vector<Variant> params;
  std::string locks;  // a statement of advisory locks: their modes in order, 'S' shared, 'X' exclusive
};

// The advisory locks of Modes, taken in that order by one statement: a CASE evaluates its branches in order,
// and a lock's answer (void) reads as empty text. One lock is the plain call.
std::string LocksSql(std::string_view Modes) {
  auto call = [&](size_t i) {
    return std::string(Modes[i] == 'S' ? "pg_advisory_xact_lock_shared($" : "pg_advisory_xact_lock($") +
           std::to_string(i + 1) + ")";
  };
  if (Modes.size() == 1) return "SELECT " + call(0);
  std::string sql = "SELECT ";
  for (size_t i = 0; i + 1 < Modes.size(); ++i) sql += "CASE WHEN " + call(i) + "::text = '' THEN ";
  sql += call(Modes.size() - 1) + "::text";
  for (size_t i = 0; i + 1 < Modes.size(); ++i) sql += " END";
  return sql;
}

// What the catalog says of a table's column beyond what a result row description carries.
struct ColumnMeta {
  std::string declared_type;
  ColumnType type = ColumnType::Unknown;
  bool nullable = true;
  bool primary_key = false;
};

class PgConnection final : public Connection {
 public:
  explicit PgConnection(const ConnectionParams& params) {
    conn_ = PQconnectdb(params.target.c_str());
    if (conn_ == nullptr || PQstatus(conn_) != CONNECTION_OK) {
      std::string msg = conn_ != nullptr ? Trimmed(PQerrorMessage(conn_)) : "out of memory";
      PQfinish(conn_);
      // Whatever libpq says (no server on the socket, a refused login, no such database), the database
      // cannot be reached from here.
      throw Error(failure::Kind::Unreachable, "Cannot connect to the PostgreSQL database: " + msg);
    }
    // Notices (a DROP ... IF EXISTS of nothing) are not errors and must not reach stderr.
    PQsetNoticeProcessor(
        conn_, [](void*, const char*) {}, nullptr);
    try {
      if (PQsetClientEncoding(conn_, "UTF8") != 0)
        throw Error(failure::Kind::Unreachable, Trimmed(PQerrorMessage(conn_)));
      // CURRENT_TIMESTAMP in UTC, as SQLite gives it.
      Run("SET TIME ZONE 'UTC'", {});
    } catch (...) {
      PQfinish(conn_);
      throw;
    }
  }

  ~PgConnection() override { PQfinish(conn_); }

  bool Broken() const override { return PQstatus(conn_) != CONNECTION_OK; }

  Engine GetEngine() const override { return Engine::PostgreSQL; }

  int64_t Execute(std::string_view sql, std::span<const Variant> params) override {
    ResultPtr res = Run(Translated(sql), params);
    const char* n = PQcmdTuples(res.get());
    int64_t count = 0;
    if (n != nullptr) std::from_chars(n, n + std::strlen(n), count);
    return count;
  }

  void ExecuteLater(std::string_view sql, std::span<const Variant> params) override {
    if (TransactionDepth() == 0) {
      Execute(sql, params);
      return;
    }
    Keep(Translated(sql), params);
  }

  Result Query(std::string_view sql, std::span<const Variant> params) override {
    return ReadResult(Run(Translated(sql), params).get(), true);
  }

  std::vector<Column> Describe(std::string_view sql) override {
    const std::string text = Translated(sql);
    SendKept();
    Sending(text, {});
    Check(ResultPtr(PQprepare(conn_, "", text.c_str(), 0, nullptr)));
    ResultPtr res = Check(ResultPtr(PQdescribePrepared(conn_, "")));
    return ColumnsOf(res.get(), true);
  }

  std::vector<std::string> Tables() override {
    Result r = CatalogQuery(
        "SELECT c.relname FROM pg_class c JOIN pg_namespace n ON n.oid = c.relnamespace "
        "WHERE n.nspname = 'public' AND c.relkind IN ('r', 'p') ORDER BY c.relname",
        {});
    std::vector<std::string> names;
    for (const auto& row : r.rows) names.push_back(row[0].AsText());
    return names;
  }

  std::vector<Column> LoadColumns(std::string_view table) override {
    Variant name{std::string(table)};
    Result r = CatalogQuery(std::string(kAttributeSql) +
                                " JOIN pg_namespace n ON n.oid = c.relnamespace"
                                " WHERE n.nspname = 'public' AND c.relkind IN ('r', 'p', 'v', 'm')"
                                " AND lower(c.relname) = lower(?) ORDER BY a.attnum",
                            std::span(&name, 1));
    std::vector<Column> cols;
    for (const auto& row : r.rows) {
      ColumnMeta m = MetaOf(row);
      Column c;
      c.name = row[1].AsText();
      c.declared_type = m.declared_type;
      c.type = m.type;
      c.nullable = m.nullable;
      c.primary_key = m.primary_key;
      cols.push_back(std::move(c));
    }
    return cols;
  }

  void LockKeys(std::string_view name, LockMode mode) override {
    if (KeepLock(name, mode)) SendKept();
  }
  void LockKeysLater(std::string_view name, LockMode mode) override { KeepLock(name, mode); }

 protected:
  // BEGIN goes with the transaction's first statement; a transaction that sent nothing is never begun.
  void BeginOutermost() override {
    held_locks_.clear();
    Keep("BEGIN", {}, true);
    begin_kept_ = true;
  }
  void CommitOutermost() override {
    if (begin_kept_ && only_locks_kept_) {
      // Nothing was sent, nothing kept but the BEGIN and locks: nothing to commit, nothing held.
      kept_.clear();
      begin_kept_ = false;
      held_locks_.clear();
      return;
    }
    ResultPtr res = Run("COMMIT", {});
    // COMMIT of a transaction spoilt by a failed statement answers ROLLBACK instead of an error.
    if (std::string_view(PQcmdStatus(res.get())) == "ROLLBACK") {
      throw Error("The transaction was rolled back because a statement in it failed.");
    }
  }
  void RollbackOutermost() override {
    // What was kept is undone by never being sent.
    const bool begun = !begin_kept_;
    kept_.clear();
    begin_kept_ = false;
    held_locks_.clear();
    if (begun) Run("ROLLBACK", {});
  }
  void DropKeptStatements() override { kept_.clear(); }

 private:
  // pg_attribute rows: attnum, name, declared type, base type OID (through domains), not null,
  // primary key, generated key (identity or serial), type modifier, a 0/1 flag column (domain bit01).
  static constexpr const char* kAttributeSql =
      "SELECT a.attnum, a.attname, format_type(a.atttypid, a.atttypmod),"
      " (CASE WHEN t.typtype = 'd' THEN t.typbasetype ELSE a.atttypid END)::int8, a.attnotnull,"
      " EXISTS (SELECT 1 FROM pg_index i WHERE i.indrelid = c.oid AND i.indisprimary"
      "         AND a.attnum = ANY (i.indkey)),"
      " a.attidentity <> '' OR COALESCE(pg_get_expr(d.adbin, d.adrelid) LIKE 'nextval(%', false),"
      " a.atttypmod, t.typname = 'bit01'"
      " FROM pg_class c"
      " JOIN pg_attribute a ON a.attrelid = c.oid AND a.attnum > 0 AND NOT a.attisdropped"
      " JOIN pg_type t ON t.oid = a.atttypid"
      " LEFT JOIN pg_attrdef d ON d.adrelid = c.oid AND d.adnum = a.attnum";

  static ColumnMeta MetaOf(const Row& row) {
    ColumnMeta m;
    m.declared_type = row[2].AsText();
    if (row[8].AsBool()) {
      m.type = ColumnType::Bool;
    } else if (row[6].AsBool()) {
      m.type = ColumnType::AutoIncrement;
    } else {
      m.type = TypeOf(static_cast<Oid>(row[3].AsInt()), static_cast<int>(row[7].AsInt()), true);
    }
    m.nullable = !row[4].AsBool();
    m.primary_key = row[5].AsBool();
    return m;
  }

  // The catalog facts of one column of a table, loaded once per table and connection (reloaded after
  // DDL run through this connection).
  const ColumnMeta* TableColumn(Oid table, int attnum) {
    if (meta_generation_ != SchemaGeneration()) {
      meta_.clear();
      meta_generation_ = SchemaGeneration();
    }
    auto it = meta_.find(table);
    if (it == meta_.end() || it->second.find(attnum) == it->second.end()) {
      Variant arg(static_cast<int64_t>(table));
      Result r = CatalogQuery(std::string(kAttributeSql) + " WHERE c.oid = ?::oid", std::span(&arg, 1));
      auto& cols = meta_[table];
      cols.clear();
      for (const auto& row : r.rows) cols[static_cast<int>(row[0].AsInt())] = MetaOf(row);
      it = meta_.find(table);
    }
    auto col = it->second.find(attnum);
    return col == it->second.end() ? nullptr : &col->second;
  }

  std::vector<Column> ColumnsOf(const PGresult* res, bool with_meta) {
    const int n = PQnfields(res);
    std::vector<Column> cols(n);
    for (int c = 0; c < n; ++c) {
      Column& col = cols[c];
      col.name = PQfname(res, c);
      const Oid oid = PQftype(res, c);
      const Oid table = PQftable(res, c);
      col.declared_type = TypeName(oid);
      col.type = TypeOf(oid, PQfmod(res, c), table != InvalidOid);
      const int attnum = PQftablecol(res, c);
      if (!with_meta || table == InvalidOid || attnum <= 0) continue;
      if (const ColumnMeta* m = TableColumn(table, attnum)) {
        col.declared_type = m->declared_type;
        col.type = m->type;
        col.nullable = m->nullable;
        col.primary_key = m->primary_key;
      }
    }
    return cols;
  }

  Result ReadResult(const PGresult* res, bool with_meta) {
    Result r;
    r.columns = ColumnsOf(res, with_meta);
    const int rows = PQntuples(res);
    const int cols = static_cast<int>(r.columns.size());
    std::vector<Oid> oids(cols);
    for (int c = 0; c < cols; ++c) oids[c] = PQftype(res, c);
    r.rows.reserve(rows);
    for (int i = 0; i < rows; ++i) {
      Row row;
      row.reserve(cols);
      for (int c = 0; c < cols; ++c) row.push_back(ReadValue(res, i, c, oids[c], r.columns[c].type));
      r.rows.push_back(std::move(row));
    }
    return r;
  }

  // A statement's text in PostgreSQL's dialect, translated once per connection: the same statements come
  // again and again, and translating a long one costs more than sending it. Text that never comes back
  // (values written into it) is forgotten once the cache is full.
  const std::string& Translated(std::string_view sql) {
    auto found = translations_.find(sql);
    if (found != translations_.end()) return found->second;
    if (translations_.size() >= kTranslationsKept) translations_.clear();
    return translations_.emplace(std::string(sql), TranslateSql(sql, Engine::PostgreSQL)).first->second;
  }

  // Queries of the system catalog itself: plain columns, no catalog look-ups of their own.
  Result CatalogQuery(const std::string& sql, std::span<const Variant> params) {
    return ReadResult(Run(Translated(sql), params).get(), false);
  }

  ResultPtr Check(ResultPtr res) {
    ExecStatusType st = res ? PQresultStatus(res.get()) : PGRES_FATAL_ERROR;
    if (st == PGRES_COMMAND_OK || st == PGRES_TUPLES_OK || st == PGRES_EMPTY_QUERY) return res;
    std::string msg = res ? Trimmed(PQresultErrorMessage(res.get())) : "";
    if (msg.empty()) msg = Trimmed(PQerrorMessage(conn_));
    if (msg.empty()) msg = "PostgreSQL statement failed.";
    // A connection lost under the statement (the server stopped or restarted) tells no SQLSTATE of its own.
    const char* state = res ? PQresultErrorField(res.get(), PG_DIAG_SQLSTATE) : nullptr;
    failure::Kind kind = PQstatus(conn_) != CONNECTION_OK ? failure::Kind::Unreachable
                                                          : KindOfSqlState(state != nullptr ? state : "");
    StatementFailed();
    throw Error(kind, msg);
  }

  // A transaction-level advisory lock: held until the outermost transaction ends, seen by every connection
  // to the database, in any server process. Kept to go with the next statement sent; false when the
  // transaction holds it already.
  bool KeepLock(std::string_view name, LockMode mode) {
    if (TransactionDepth() == 0) throw Error("LockKeys needs an open transaction.");
    const int64_t id = LockId(name);
    auto held = held_locks_.find(id);
    if (held != held_locks_.end() && (held->second == LockMode::Exclusive || mode == LockMode::Shared))
      return false;
    const char asked = mode == LockMode::Shared ? 'S' : 'X';
    if (!kept_.empty() && !kept_.back().locks.empty()) {
      // Locks asked one after another go in one statement, in the order asked.
      KeptStatement& locks = kept_.back();
      locks.locks += asked;
      locks.params.emplace_back(id);
      locks.sql = LocksSql(locks.locks);
    } else {
      const Variant arg(id);
      const std::string modes(1, asked);
      Keep(LocksSql(modes), std::span(&arg, 1), true);
      kept_.back().locks = modes;
    }
    held_locks_[id] = mode;
    return true;
  }

  // Keeps a statement for the next round trip (it is counted as sent when it goes).
  void Keep(std::string sql, std::span<const Variant> params, bool lockOrBegin = false) {
    if (kept_.empty()) only_locks_kept_ = true;
    only_locks_kept_ = only_locks_kept_ && lockOrBegin;
    kept_.push_back({std::move(sql), std::vector<Variant>(params.begin(), params.end()), {}});
  }

  // What a finished statement tells beyond its rows.
  void Noted(const PGresult* res) {
    std::string_view status = PQcmdStatus(const_cast<PGresult*>(res));
    // Locks end with the transaction; a rollback to a savepoint gives up those taken after it, so any
    // rollback forgets them all (a lock asked for again is only one more statement).
    if (status == "COMMIT" || status == "ROLLBACK") held_locks_.clear();
    // The catalogue may have changed under the cached column facts (a DO block may hold DDL).
    if (status.starts_with("CREATE") || status.starts_with("ALTER") || status.starts_with("DROP") ||
        status == "DO")
      SchemaChanged();
  }

  ResultPtr Run(const std::string& sql, std::span<const Variant> params) {
    RefreshNames();
    // With kept statements the pipeline names them all in the order they go, so a statement is never sent
    // by a name whose prepare comes after it.
    if (!kept_.empty()) return Pipeline(&sql, params, nullptr);
    Params p(params);
    PgStatementNames::Use use = UseFor(sql, p);
    if (use.PrepareFirst) return Pipeline(&sql, params, &use);
    Sending(sql, params);
    ResultPtr res = Check(ResultPtr(
        use.Name.empty()
            ? PQexecParams(conn_, sql.c_str(), p.count(), p.types(), p.values(), p.lengths(), p.formats(), 0)
            : PQexecPrepared(conn_, use.Name.c_str(), p.count(), p.values(), p.lengths(), p.formats(), 0)));
    Noted(res.get());
    return res;
  }

  // Sends what was kept, alone.
  void SendKept() {
    if (kept_.empty()) return;
    RefreshNames();
    Pipeline(nullptr, {}, nullptr);
  }

  // How a statement goes: by name while the schema the names were prepared under stands.
  PgStatementNames::Use UseFor(const std::string& sql, const Params& p) {
    if (names_generation_ != SchemaGeneration()) return {};
    return names_.For(sql, p.typeKey());
  }

  // After a change of the schema a named statement's result columns may no longer be the table's: the
  // names are dropped, between transactions (until then statements go unnamed).
  void RefreshNames() {
    if (names_generation_ == SchemaGeneration()) return;
    if (!names_.Empty()) {
      if (PQtransactionStatus(conn_) != PQTRANS_IDLE || !kept_.empty()) return;
      Check(ResultPtr(PQexec(conn_, "DEALLOCATE ALL")));
      names_.Clear();
    }
    names_generation_ = SchemaGeneration();
  }

  // The kept statements and then Sql (when given; sent as Last says when given) in one round trip (libpq's
  // pipeline mode): the server runs them in order, each with its own snapshot, as if sent one by one; after a
  // failure it skips the rest. A statement named for the first time is prepared in the same trip. Returns
  // Sql's result; the first failure is thrown, of the kind its SQLSTATE tells.
  ResultPtr Pipeline(const std::string* sql, std::span<const Variant> params,
                     const PgStatementNames::Use* last) {
    std::vector<KeptStatement> batch = std::move(kept_);
    kept_.clear();
    begin_kept_ = false;
    if (sql != nullptr) batch.push_back({*sql, std::vector<Variant>(params.begin(), params.end()), {}});
    for (const KeptStatement& st : batch) Sending(st.sql, st.params);
    std::vector<PgStatementNames::Use> uses(batch.size());
    std::string failure;
    failure::Kind kind = failure::Kind::Unexpected;
    auto failed = [&](std::string message, const PGresult* res) {
      if (!failure.empty()) return;
      failure = std::move(message);
      const char* state = res != nullptr ? PQresultErrorField(res, PG_DIAG_SQLSTATE) : nullptr;
      kind = PQstatus(conn_) != CONNECTION_OK ? failure::Kind::Unreachable
                                              : KindOfSqlState(state != nullptr ? state : "");
    };
    if (PQenterPipelineMode(conn_) != 1) failed(Trimmed(PQerrorMessage(conn_)), nullptr);
    size_t sent = 0;
    for (; failure.empty() && sent < batch.size(); ++sent) {
      Params p(batch[sent].params);
      PgStatementNames::Use& use = uses[sent];
      use = last != nullptr && sent + 1 == batch.size() ? *last : UseFor(batch[sent].sql, p);
      if (use.PrepareFirst &&
          PQsendPrepare(conn_, use.Name.c_str(), batch[sent].sql.c_str(), p.count(), p.types()) != 1) {
        names_.Prepared(use.Key, false);
        failed(Trimmed(PQerrorMessage(conn_)), nullptr);
        break;
      }
      const int ok = use.Name.empty() ? PQsendQueryParams(conn_, batch[sent].sql.c_str(), p.count(),
                                                          p.types(), p.values(), p.lengths(), p.formats(), 0)
                                      : PQsendQueryPrepared(conn_, use.Name.c_str(), p.count(), p.values(),
                                                            p.lengths(), p.formats(), 0);
      if (ok != 1) {
        if (use.PrepareFirst) names_.Prepared(use.Key, false);
        failed(Trimmed(PQerrorMessage(conn_)), nullptr);
        break;
      }
    }
    ResultPtr lastResult;
    if (sent > 0 && PQpipelineSync(conn_) != 1) failed(Trimmed(PQerrorMessage(conn_)), nullptr);
    // One result of a statement (or of its prepare), then the null that ends it; nothing when the
    // connection was lost.
    auto next = [&]() -> ResultPtr {
      ResultPtr res(PQgetResult(conn_));
      if (!res) {
        failed("The connection to the database was lost.", nullptr);
        return res;
      }
      while (PGresult* more = PQgetResult(conn_)) PQclear(more);
      return res;
    };
    for (size_t i = 0; i < sent; ++i) {
      if (uses[i].PrepareFirst) {
        ResultPtr prepared = next();
        if (!prepared) break;
        const ExecStatusType st = PQresultStatus(prepared.get());
        names_.Prepared(uses[i].Key, st == PGRES_COMMAND_OK);
        if (st != PGRES_COMMAND_OK && st != PGRES_PIPELINE_ABORTED)
          failed(Trimmed(PQresultErrorMessage(prepared.get())), prepared.get());
      }
      ResultPtr res = next();
      if (!res) break;
      const ExecStatusType st = PQresultStatus(res.get());
      if (st == PGRES_PIPELINE_ABORTED) continue;  // skipped after an earlier failure
      if (st != PGRES_COMMAND_OK && st != PGRES_TUPLES_OK && st != PGRES_EMPTY_QUERY) {
        failed(Trimmed(PQresultErrorMessage(res.get())), res.get());
        continue;
      }
      Noted(res.get());
      if (i + 1 == batch.size()) lastResult = std::move(res);
    }
    // The end of the pipeline, then back to one statement at a time.
    for (int guard = 0; sent > 0 && guard < 8; ++guard) {
      ResultPtr res(PQgetResult(conn_));
      if (!res || PQresultStatus(res.get()) == PGRES_PIPELINE_SYNC) break;
    }
    if (PQexitPipelineMode(conn_) != 1) failed(Trimmed(PQerrorMessage(conn_)), nullptr);
    if (!failure.empty()) {
      StatementFailed();
      throw Error(kind, failure);
    }
    return lastResult;
  }

  PGconn* conn_ = nullptr;
  std::map<Oid, std::map<int, ColumnMeta>> meta_;
  uint64_t meta_generation_ = 0;
  std::map<int64_t, LockMode> held_locks_;  // locks the open transaction holds (or has kept to take)
  std::vector<KeptStatement> kept_;         // to go with the next statement sent
  bool begin_kept_ = false;                 // the open transaction's BEGIN is among them
  bool only_locks_kept_ = true;             // and nothing but it and locks
  struct TextHash {
    using is_transparent = void;
    size_t operator()(std::string_view s) const { return std::hash<std::string_view>{}(s); }
  };
  static constexpr size_t kTranslationsKept = 512;
  std::unordered_map<std::string, std::string, TextHash, std::equal_to<>> translations_;
  PgStatementNames names_;         // the statements prepared under names of their own
  uint64_t names_generation_ = 0;  // the schema generation they were prepared under
};

}  // namespace

namespace detail {

std::unique_ptr<Connection> OpenPostgres(const ConnectionParams& params) {
  return std::make_unique<PgConnection>(params);
}

}  // namespace detail

}  // namespace db
