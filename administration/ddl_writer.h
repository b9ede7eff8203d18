// Schema changes of the upgrade chain, written for one engine. What both engines share (create, add, copy,
// rename) lives in DdlWriter; what differs (changing a column's type, dropping a column, reading index and
// type catalogues) is given by the engine's writer. SQLite cannot alter a column: it rebuilds the table
// (new table, copy, drop, rename) inside one transaction.
//
// Names are compared without regard to letter case, as both engines treat unquoted names.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/db/connection.h"
#include "platform/db/schema.h"

namespace admin {

class DdlWriter {
 public:
  static std::unique_ptr<DdlWriter> For(db::Connection& conn);
  virtual ~DdlWriter() = default;
  DdlWriter(const DdlWriter&) = delete;
  DdlWriter& operator=(const DdlWriter&) = delete;

  // Types the engine needs before the first table that uses them (PostgreSQL's 0/1 domain of Bit columns).
  virtual void Prepare() {}

  bool TableExists(std::string_view table) { return conn_.TableExists(table); }
  bool ColumnExists(std::string_view table, std::string_view column) {
    return conn_.ColumnExists(table, column);
  }
  virtual bool IndexExists(std::string_view index) = 0;
  // The column exists with the type the description gives it.
  bool ColumnHasType(std::string_view table, const db::schema::ColumnDef& column);

  // The table with its indexes and seed rows.
  void CreateTable(const db::schema::TableDef& table);
  void CreateIndex(const db::schema::TableDef& table, const db::schema::IndexDef& index);
  // A column the description marks not null without a default is added with an empty default (0 or ''),
  // since rows already in the table need a value.
  void AddColumn(std::string_view table, const db::schema::ColumnDef& column);
  void DropTable(std::string_view table);
  void DropIndex(std::string_view index);
  // Gives the existing table the described form: the rows are kept in the columns both forms have; columns
  // that are new take their defaults. Used where a key changes and, on SQLite, wherever a column changes.
  void RebuildTable(const db::schema::TableDef& table);
  virtual void AlterColumnType(const db::schema::TableDef& table, const db::schema::ColumnDef& column) = 0;
  // The described form no longer has the column.
  virtual void DropColumn(const db::schema::TableDef& table, std::string_view column) = 0;

  // Inserts seed rows given in the table's seed columns.
  void InsertRows(const db::schema::TableDef& table, const std::vector<std::vector<db::Variant>>& rows);
  // A seed row whose key is already in the table.
  bool RowExists(const db::schema::TableDef& table, const std::vector<db::Variant>& seed_row);

 protected:
  explicit DdlWriter(db::Connection& conn) : conn_(conn) {}
  // The declared type as the engine's catalogue reports it.
  virtual std::string CatalogueType(const db::schema::ColumnDef& column) const = 0;

  db::Connection& conn_;
};

std::unique_ptr<DdlWriter> MakeSqliteDdlWriter(db::Connection& conn);
std::unique_ptr<DdlWriter> MakePostgresDdlWriter(db::Connection& conn);

}  // namespace admin
