// SQLite's schema changes: it has no ALTER COLUMN, so a changed or dropped column rebuilds the table.
#include "administration/ddl_writer.h"

namespace admin {

namespace {

class SqliteDdlWriter final : public DdlWriter {
 public:
  explicit SqliteDdlWriter(db::Connection& conn) : DdlWriter(conn) {}

  bool IndexExists(std::string_view index) override {
    const db::Variant name{index};
    const auto r =
        conn_.Query("SELECT COUNT(*) FROM sqlite_master WHERE type = 'index' AND lower(name) = lower(?)",
                    std::span(&name, 1));
    return r.rows.at(0).at(0).AsInt() > 0;
  }

  void AlterColumnType(const db::schema::TableDef& table, const db::schema::ColumnDef&) override {
    RebuildTable(table);
  }

  void DropColumn(const db::schema::TableDef& table, std::string_view) override { RebuildTable(table); }

 protected:
  // SQLite keeps the declared type as written.
  std::string CatalogueType(const db::schema::ColumnDef& column) const override {
    return db::schema::ColumnTypeSql(column, db::Engine::SQLite);
  }
};

}  // namespace

std::unique_ptr<DdlWriter> MakeSqliteDdlWriter(db::Connection& conn) {
  return std::make_unique<SqliteDdlWriter>(conn);
}

}  // namespace admin
