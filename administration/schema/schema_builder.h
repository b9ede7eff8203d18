// Short hands for writing the clinic schema as data: one line per column, one call per table.
//
//   Table("LClinic", {SmallInt("Item_id").NotNull(), VarChar("Name_a", 50).NotNull(), ...},
//         {"Item_id"}, {Index("LClinic_Key_1", {"Item_id"})})
//
// The types are the clinic's own vocabulary: Smallint, Integer, Tinyint, Money, Bit, VarChar(n), Text (Memo),
// Decimal(p,s) and Datetime.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/db/schema.h"

namespace admin::schema_build {

using db::schema::ColumnDef;
using db::schema::IndexDef;
using db::schema::TableDef;
using db::schema::Type;

struct Col {
  ColumnDef def;

  Col NotNull() const {
    Col c = *this;
    c.def.not_null = true;
    return c;
  }
  Col Default(db::Variant v) const {
    Col c = *this;
    c.def.default_value = std::move(v);
    return c;
  }
};

inline Col Make(std::string name, Type type, int size = 0, int scale = 0) {
  ColumnDef c;
  c.name = std::move(name);
  c.type = type;
  c.size = size;
  c.scale = scale;
  return Col{std::move(c)};
}
inline Col SmallInt(std::string name) {
  return Make(std::move(name), Type::SmallInt);
}
inline Col Integer(std::string name) {
  return Make(std::move(name), Type::Int);
}
inline Col TinyInt(std::string name) {
  return Make(std::move(name), Type::TinyInt);
}
inline Col Money(std::string name) {
  return Make(std::move(name), Type::Money);
}
inline Col Bit(std::string name) {
  return Make(std::move(name), Type::Bit);
}
inline Col VarChar(std::string name, int size) {
  return Make(std::move(name), Type::Text, size);
}
inline Col Memo(std::string name) {
  return Make(std::move(name), Type::Memo);
}
inline Col Decimal(std::string name, int precision, int scale) {
  return Make(std::move(name), Type::Decimal, precision, scale);
}
inline Col DateTime(std::string name) {
  return Make(std::move(name), Type::DateTime);
}

inline IndexDef Index(std::string name, std::vector<std::string> columns, bool unique = false) {
  return IndexDef{std::move(name), std::move(columns), unique};
}

inline TableDef Table(std::string name, const std::vector<Col>& columns, std::vector<std::string> key = {},
                      std::vector<IndexDef> indexes = {}) {
  TableDef t;
  t.name = std::move(name);
  t.columns.reserve(columns.size());
  for (const Col& c : columns) t.columns.push_back(c.def);
  t.primary_key = std::move(key);
  t.indexes = std::move(indexes);
  // Key columns are never empty. PostgreSQL implies it; SQLite would take NULL in a key column that is not
  // declared NOT NULL, so both engines get it declared.
  for (const std::string& k : t.primary_key) {
    for (ColumnDef& c : t.columns) {
      if (c.name == k) c.not_null = true;
    }
  }
  return t;
}

inline void Seed(TableDef& t, std::vector<std::string> columns, std::vector<std::vector<db::Variant>> rows) {
  t.seed_columns = std::move(columns);
  t.seed_rows = std::move(rows);
}

}  // namespace admin::schema_build
