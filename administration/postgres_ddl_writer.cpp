// PostgreSQL's schema changes: columns are altered and dropped in place.
#include "administration/ddl_writer.h"

#include "platform/db/dialect.h"

namespace admin {

namespace {

// Each change is sent to the connection at once as SQL. Table and column names pass through Name,
// which quotes them for PostgreSQL, while the index name is bound as a parameter.
class PostgresDdlWriter final : public DdlWriter {
 public:
  explicit PostgresDdlWriter(db::Connection& conn) : DdlWriter(conn) {}

  // The Bit columns' domain, made the way the creation of a whole schema makes it.
  void Prepare() override {
    // CREATE DOMAIN has no IF NOT EXISTS, so the block swallows duplicate_object; running this
    // again is harmless, and other errors still come through.
    conn_.Execute(
        "DO $$ BEGIN CREATE DOMAIN bit01 AS SMALLINT; EXCEPTION WHEN duplicate_object THEN NULL; END $$");
  }

  bool IndexExists(std::string_view index) override {
    // A named variable, because the span passed below only points to it.
    const db::Variant name{index};
    const auto r = conn_.Query(
        "SELECT COUNT(*) FROM pg_indexes WHERE schemaname = current_schema() AND lower(indexname) = lower(?)",
        std::span(&name, 1));
    // COUNT(*) gives one row even when nothing matches, so at(0) is present.
    return r.rows.at(0).at(0).AsInt() > 0;
  }

  void AlterColumnType(const db::schema::TableDef& table, const db::schema::ColumnDef& column) override {
    const std::string prefix = "ALTER TABLE " + Name(table.name) + " ALTER COLUMN " + Name(column.name);
    const std::string type = db::schema::ColumnTypeSql(column, db::Engine::PostgreSQL);
    // The default is dropped before the type changes and set after it. One transaction holds these
    // steps together, so a value that fails the cast does not leave the column without its
    // default.
    db::Transaction tx(conn_);
    // An old default of the old type may not convert by itself (a 0 of a flag turned into text).
    conn_.Execute(prefix + " DROP DEFAULT");
    // The explicit USING is needed where PostgreSQL has no automatic conversion, such as text to
    // integer. Existing rows are cast too, and one bad value fails the statement.
    conn_.Execute(prefix + " TYPE " + type + " USING CAST(" + Name(column.name) + " AS " + type + ")");
    // A column whose definition has no default ends up with none, whatever it had before.
    if (!column.default_value.IsEmpty()) {
      const bool text = column.type == db::schema::Type::Text || column.type == db::schema::Type::Memo;
      std::string literal = column.default_value.AsText();
      if (text) {
        std::string quoted = "'";
        // Quotes are doubled to keep the literal whole: O'Neil becomes 'O''Neil'.
        for (char c : literal) quoted += c == '\'' ? std::string("''") : std::string(1, c);
        literal = quoted + "'";
      }
      conn_.Execute(prefix + " SET DEFAULT " + literal);
    }
    tx.Commit();
  }

  // There is no CASCADE, so PostgreSQL refuses the drop while a view still depends on the column.
  void DropColumn(const db::schema::TableDef& table, std::string_view column) override {
    conn_.Execute("ALTER TABLE " + Name(table.name) + " DROP COLUMN " + Name(column));
  }

 protected:
  // The type as format_type() writes it in the catalogue.
  std::string CatalogueType(const db::schema::ColumnDef& c) const override {
    using db::schema::Type;
    // The spelling must match the catalogue's, not the DDL's: a Text of size 50 is "character
    // varying(50)", and an AutoInc reads as a plain integer because its numbering is not part of
    // the type.
    switch (c.type) {
      case Type::Int:
        return "integer";
      case Type::SmallInt:
      case Type::TinyInt:
        return "smallint";
      case Type::Bit:
        return "bit01";
      case Type::BigInt:
        return "bigint";
      case Type::AutoInc:
        return "integer";
      case Type::Float:
        return "double precision";
      case Type::Money:
        return "numeric(19,4)";
      case Type::Text:
        return c.size > 0 ? "character varying(" + std::to_string(c.size) + ")" : "character varying";
      case Type::Memo:
        return "text";
      case Type::DateTime:
        return "timestamp(3) without time zone";
      case Type::Blob:
        return "bytea";
      case Type::Decimal:
        return "numeric(" + std::to_string(c.size > 0 ? c.size : 19) + "," + std::to_string(c.scale) + ")";
    }
    return "";
  }

 private:
  std::string Name(std::string_view name) const { return db::QuoteName(name, db::Engine::PostgreSQL); }
};

}  // namespace

std::unique_ptr<DdlWriter> MakePostgresDdlWriter(db::Connection& conn) {
  return std::make_unique<PostgresDdlWriter>(conn);
}

}  // namespace admin
