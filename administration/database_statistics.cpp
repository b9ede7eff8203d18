#include "administration/database_statistics.h"

#include <algorithm>
#include <charconv>
#include <map>
#include <string>

#include "platform/db/ascii_text.h"
#include "platform/db/connection.h"
#include "platform/db/dialect.h"

namespace admin {
namespace {

// Rows ANALYZE samples per index on SQLite: estimates good enough to choose an index, in moments whatever
// the size of the books.
constexpr const char* kAnalysisLimit = "PRAGMA analysis_limit = 1000";
// A table this small is read whole whatever its statistics say.
constexpr int64_t kSmallTable = 100;

bool Sqlite(db::Connection& Conn) {
  return Conn.GetEngine() == db::Engine::SQLite;
}

// The row count each table had when its statistics were gathered (the first number of its sqlite_stat1
// rows); none for a table never analysed or analysed empty.
std::map<std::string, int64_t> AnalysedRows(db::Connection& Conn) {
  std::map<std::string, int64_t> rows;
  if (Conn.Query("Select Count(*) From sqlite_schema Where name = 'sqlite_stat1'").rows.at(0).at(0).AsInt() ==
      0)
    return rows;
  for (const db::Row& r : Conn.Query("Select tbl, stat From sqlite_stat1").rows) {
    const std::string stat = r[1].AsText();
    int64_t n = 0;
    std::from_chars(stat.data(), stat.data() + stat.size(), n);
    int64_t& at = rows[db::detail::Lower(r[0].AsText())];
    at = std::max(at, n);
  }
  return rows;
}

}  // namespace

void GatherStatistics(db::Connection& Conn) {
  if (Sqlite(Conn)) Conn.Execute(kAnalysisLimit);
  Conn.Execute("ANALYZE");
}

void RefreshStaleStatistics(db::Connection& Conn) {
  if (!Sqlite(Conn)) return;
  const std::map<std::string, int64_t> analysed = AnalysedRows(Conn);
  bool limited = false;
  for (const std::string& table : Conn.Tables()) {
    const int64_t now = Conn.Query("Select Count(*) From " + db::QuoteName(table, db::Engine::SQLite))
                            .rows.at(0)
                            .at(0)
                            .AsInt();
    const auto at = analysed.find(db::detail::Lower(table));
    const bool stale = at == analysed.end()
                           ? now >= kSmallTable
                           : now > 2 * at->second + kSmallTable || 2 * now + kSmallTable < at->second;
    if (!stale) continue;
    if (!limited) Conn.Execute(kAnalysisLimit);
    limited = true;
    Conn.Execute("ANALYZE " + db::QuoteName(table, db::Engine::SQLite));
  }
}

}  // namespace admin
