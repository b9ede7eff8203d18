/*
 * Carries out schema changes by turning table descriptions into SQL and running it on the one
 * connection the writer holds. For picks the engine's writer; the methods here are the common part
 * and call that writer's IndexExists and CatalogueType where the engines differ. CreateTable and
 * RebuildTable wrap their steps in a transaction that is committed only after the last one, while
 * the other methods here open none of their own.
 */
#include "administration/ddl_writer.h"

#include <algorithm>
#include <cctype>

#include "platform/db/ascii_text.h"
#include "platform/db/dialect.h"

namespace admin {

namespace {

using db::detail::Lower;

bool SameName(std::string_view a, std::string_view b) {
  return Lower(a) == Lower(b);
}

// A table holding only the columns and key (the indexes are made after the rename, under their own names).
db::schema::TableDef Bare(const db::schema::TableDef& t, std::string name) {
  db::schema::TableDef bare;
  bare.name = std::move(name);
  bare.columns = t.columns;
  bare.primary_key = t.primary_key;
  return bare;
}

}  // namespace

std::unique_ptr<DdlWriter> DdlWriter::For(db::Connection& conn) {
  return conn.GetEngine() == db::Engine::SQLite ? MakeSqliteDdlWriter(conn) : MakePostgresDdlWriter(conn);
}

// The first column whose name matches decides. Letter case and blanks are dropped from both types
// before they are compared, so "NUMERIC(18, 4)" equals "numeric(18,4)". A missing column gives
// false, the same answer as a wrong type.
bool DdlWriter::ColumnHasType(std::string_view table, const db::schema::ColumnDef& column) {
  for (const db::Column& c : conn_.Columns(table)) {
    if (!SameName(c.name, column.name)) continue;
    std::string have = Lower(c.declared_type), want = Lower(CatalogueType(column));
    std::erase(have, ' ');
    std::erase(want, ' ');
    return have == want;
  }
  return false;
}

void DdlWriter::CreateTable(const db::schema::TableDef& table) {
  db::Transaction tx(conn_);
  for (const std::string& statement : db::schema::CreateTableSql(table, conn_.GetEngine()))
    conn_.Execute(statement);
  InsertRows(table, table.seed_rows);
  tx.Commit();
}

void DdlWriter::CreateIndex(const db::schema::TableDef& table, const db::schema::IndexDef& index) {
  // Describes the table with this one index only, so that the generator's second statement is the
  // index wanted; its first is not run, since the table already exists.
  db::schema::TableDef one = Bare(table, table.name);
  one.indexes = {index};
  const auto statements = db::schema::CreateTableSql(one, conn_.GetEngine());
  conn_.Execute(statements.at(1));  // the table statement comes first, then the index
}

void DdlWriter::AddColumn(std::string_view table, const db::schema::ColumnDef& column) {
  db::schema::ColumnDef c = column;
  // Works on a copy, so the description itself keeps its missing default. Text and Memo columns
  // get '', every other type 0.
  if (c.not_null && c.default_value.IsEmpty()) {
    const bool text = c.type == db::schema::Type::Text || c.type == db::schema::Type::Memo;
    c.default_value = text ? db::Variant("") : db::Variant(0);
  }
  conn_.Execute(db::schema::AddColumnSql(table, c, conn_.GetEngine()));
}

void DdlWriter::DropTable(std::string_view table) {
  conn_.Execute("DROP TABLE " + db::QuoteName(table, conn_.GetEngine()));
}

void DdlWriter::DropIndex(std::string_view index) {
  conn_.Execute("DROP INDEX " + db::QuoteName(index, conn_.GetEngine()));
}

void DdlWriter::RebuildTable(const db::schema::TableDef& table) {
  const db::Engine engine = conn_.GetEngine();
  const std::string old_name = db::QuoteName(table.name, engine);
  const std::string new_name = table.name + "_rebuild";

  std::string columns;
  // Only columns found in both forms are copied. Going from (id, name, old) to (id, name, added)
  // copies id and name; old is lost with the old table, and added is left out of the insert.
  const std::vector<db::Column> existing = conn_.Columns(table.name);
  for (const auto& c : table.columns) {
    const bool kept = std::any_of(existing.begin(), existing.end(),
                                  [&](const db::Column& e) { return SameName(e.name, c.name); });
    if (!kept) continue;
    if (!columns.empty()) columns += ", ";
    columns += db::QuoteName(c.name, engine);
  }

  db::Transaction tx(conn_);
  // A rebuild that stopped half-way earlier leaves its new table behind; it holds nothing the old one lacks.
  if (conn_.TableExists(new_name)) DropTable(new_name);
  conn_.Execute(db::schema::CreateTableSql(Bare(table, new_name), engine).at(0));
  if (!columns.empty()) {
    conn_.Execute("INSERT INTO " + db::QuoteName(new_name, engine) + " (" + columns + ") SELECT " + columns +
                  " FROM " + old_name);
  }
  // The rows must be copied before this drop, and the old name must be free before the rename.
  DropTable(table.name);
  conn_.Execute("ALTER TABLE " + db::QuoteName(new_name, engine) + " RENAME TO " + old_name);
  // Dropping the old table took its indexes with it, so their names can be used again; a name that
  // still exists is skipped.
  for (const auto& index : table.indexes) {
    if (!IndexExists(index.name)) CreateIndex(table, index);
  }
  tx.Commit();
}

void DdlWriter::InsertRows(const db::schema::TableDef& table,
                           const std::vector<std::vector<db::Variant>>& rows) {
  if (rows.empty()) return;
  const db::Engine engine = conn_.GetEngine();
  std::string names, marks;
  // Names and marks grow together, one mark for each seed column, so every row must hold its
  // values in seed_columns order.
  for (const auto& c : table.seed_columns) {
    names += (names.empty() ? "" : ", ") + db::QuoteName(c, engine);
    marks += marks.empty() ? "?" : ", ?";
  }
  const std::string insert =
      "INSERT INTO " + db::QuoteName(table.name, engine) + " (" + names + ") VALUES (" + marks + ")";
  for (const auto& row : rows) conn_.Execute(insert, row);
}

bool DdlWriter::RowExists(const db::schema::TableDef& table, const std::vector<db::Variant>& seed_row) {
  const db::Engine engine = conn_.GetEngine();
  std::string where;
  std::vector<db::Variant> values;
  for (const auto& key : table.primary_key) {
    // Finds where the key column sits among the seed columns, because the row's values follow that
    // order and not the key's. With seed columns (name, id) and key id, the match is at 1 and
    // seed_row.at(1) is bound.
    for (size_t i = 0; i < table.seed_columns.size(); ++i) {
      if (!SameName(table.seed_columns[i], key)) continue;
      where += (where.empty() ? "" : " AND ") + db::QuoteName(key, engine) + " = ?";
      values.push_back(seed_row.at(i));
    }
  }
  // A row that seeds no key column cannot be looked up and counts as absent.
  if (where.empty()) return false;
  const auto r =
      conn_.Query("SELECT COUNT(*) FROM " + db::QuoteName(table.name, engine) + " WHERE " + where, values);
  return r.rows.at(0).at(0).AsInt() > 0;
}

}  // namespace admin
