// Tx60ADODataSet: posting inserts, edits and deletes back to the base table.
#include <algorithm>
#include <cctype>

#include "library/text_routines.h"
#include "library/tx11_ado_connection.h"
#include "library/tx60_ado_dataset.h"

namespace lib {

namespace {

std::string Lower(std::string_view s) {
  std::string out(s);
  for (auto& c : out) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return out;
}

// A name in the house dialect's brackets: SQLite reads them, and PostgreSQL gets the plain name.
std::string Bracketed(std::string_view name) {
  return "[" + std::string(name) + "]";
}

// Position of a keyword as a whole word outside quotes and parentheses, or npos.
size_t FindTopLevelWord(const std::string& lower, std::string_view word, size_t from = 0) {
  int depth = 0;
  char quote = 0;
  auto isWordChar = [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '_'; };
  for (size_t i = from; i < lower.size(); ++i) {
    char c = lower[i];
    if (quote) {
      if (c == quote) quote = 0;
      continue;
    }
    if (c == '\'' || c == '"' || c == '[') {
      quote = c == '[' ? ']' : c;
      continue;
    }
    if (c == '(') ++depth;
    if (c == ')') --depth;
    if (depth == 0 && lower.compare(i, word.size(), word) == 0 && (i == 0 || !isWordChar(lower[i - 1])) &&
        (i + word.size() >= lower.size() || !isWordChar(lower[i + word.size()]))) {
      return i;
    }
  }
  return std::string::npos;
}

// The one table of "SELECT ... FROM table [alias] [WHERE|ORDER BY ...]"; empty for joins, unions, groups,
// sub-queries and anything else whose rows do not map one to one onto a table's rows.
std::string TableOfSelect(const std::string& sql) {
  std::string lower = Lower(sql);
  size_t select = FindTopLevelWord(lower, "select");
  size_t from = FindTopLevelWord(lower, "from");
  if (select == std::string::npos || from == std::string::npos) return {};
  for (std::string_view w : {"join", "union", "group", "distinct", "intersect", "except"})
    if (FindTopLevelWord(lower, w) != std::string::npos) return {};
  size_t i = from + 4;
  while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
  std::string name;
  while (i < sql.size()) {
    char c = sql[i];
    if (std::isalnum(static_cast<unsigned char>(c)) || c == '_' || c == '.' || c == '[' || c == ']') {
      if (c != '[' && c != ']') name += c;
      ++i;
    } else {
      break;
    }
  }
  while (i < sql.size() && std::isspace(static_cast<unsigned char>(sql[i]))) ++i;
  if (i < sql.size() && (sql[i] == ',' || sql[i] == '(')) return {};
  if (auto dot = name.rfind('.'); dot != std::string::npos) name.erase(0, dot + 1);
  return name;
}

// Booleans go to the database as 0/1 on both engines.
db::Variant ForBinding(const db::Variant& v) {
  if (v.Type() == db::VarType::Bool) return db::Variant(int64_t{v.GetBool() ? 1 : 0});
  if (v.IsEmpty()) return db::Variant::Null();
  return v;
}

std::string ReturningList(const std::vector<TField*>& fields, const std::vector<int>& fieldColumn,
                          const std::vector<db::Column>& columns) {
  std::string list;
  for (size_t f = 0; f < fields.size(); ++f) {
    if (fieldColumn[f] < 0) continue;
    if (!list.empty()) list += ", ";
    list += Bracketed(columns[static_cast<size_t>(fieldColumn[f])].name);
  }
  return list;
}

}  // namespace

const Tx60ADODataSet::BaseTable* Tx60ADODataSet::Base() const {
  if (base_known_) return base_.get();
  base_known_ = true;
  std::string table = TableOfSelect(SelectText());
  if (table.empty() || !connection_) return nullptr;
  auto columns = Database().Columns(table);
  if (columns.empty()) return nullptr;
  auto base = std::make_unique<BaseTable>();
  base->name = table;
  base->columns = std::move(columns);
  for (auto* f : fields_) {
    int found = -1;
    for (size_t c = 0; c < base->columns.size(); ++c)
      if (SameText(base->columns[c].name, f->FieldName())) found = static_cast<int>(c);
    base->field_column.push_back(found);
  }
  base_ = std::move(base);
  return base_.get();
}

std::vector<int> Tx60ADODataSet::KeyFieldIndexes() const {
  const BaseTable* base = Base();
  if (!base) return {};
  std::vector<int> keys;
  size_t keyColumns = 0;
  for (const auto& c : base->columns)
    if (c.primary_key) ++keyColumns;
  for (size_t f = 0; f < fields_.size(); ++f) {
    int c = base->field_column[f];
    if (c >= 0 && base->columns[static_cast<size_t>(c)].primary_key) keys.push_back(static_cast<int>(f));
  }
  if (keyColumns == 0 || keys.size() != keyColumns) return {};
  return keys;
}

const Tx60ADODataSet::BaseTable& Tx60ADODataSet::RequireBaseTable() const {
  const BaseTable* base = Base();
  if (!base)
    throw db::Error((Name.empty() ? std::string("This dataset") : Name) +
                    " cannot be changed: its statement does not select from one table.");
  return *base;
}

// The row as it was read: every comparable column of the table must still hold its old value. Money is
// compared to its four decimals (SQLite keeps it as a double); SQLite date-times as instants, since the same
// moment can be stored as '2019-04-20' or '2019-04-20 00:00:00.000'.
void Tx60ADODataSet::AppendRowMatch(const db::Row& old, std::string& where,
                                    std::vector<db::Variant>& params) const {
  const BaseTable& base = RequireBaseTable();
  bool sqlite = Database().GetEngine() == db::Engine::SQLite;
  for (size_t f = 0; f < fields_.size(); ++f) {
    int c = base.field_column[f];
    if (c < 0) continue;
    const db::Column& col = base.columns[static_cast<size_t>(c)];
    std::string name = Bracketed(col.name);
    if (col.type == db::ColumnType::Blob) continue;
    if (!where.empty()) where += " AND ";
    const db::Variant& value = old[f];
    if (value.IsEmptyOrNull()) {
      where += name + " IS NULL";
      continue;
    }
    if (col.type == db::ColumnType::Money) {
      where += "ABS(" + name + " - ?) < 0.00005";
    } else if (col.type == db::ColumnType::DateTime && sqlite) {
      where += "julianday(" + name + ") = julianday(?)";
    } else {
      where += name + " = ?";
    }
    params.push_back(ForBinding(value));
  }
  if (where.empty()) throw db::Error("No column of " + base.name + " identifies the record.");
}

// The row as the database now holds it (defaults, rounding, 0/1 Booleans), in the fields' own types.
void Tx60ADODataSet::StoreReturned(const db::Result& returned, db::Row& target) const {
  const BaseTable& base = *base_;
  size_t r = 0;
  for (size_t f = 0; f < fields_.size() && !returned.rows.empty(); ++f) {
    if (base.field_column[f] < 0) continue;
    const db::Variant& v = returned.rows[0].at(r++);
    try {
      target[f] = ConvertForColumn(v, fields_[f]->DataType());
    } catch (const db::Error&) {
      target[f] = v;
    }
  }
}

namespace {

[[noreturn]] void Conflict(BiDiMode mode) {
  throw db::Error(failure::Kind::Refusal, mode == BiDiMode::RightToLeft
                                              ? "تم تعديل السجل أو حذفه من قبل مستخدم آخر."
                                              : "The record was changed or deleted by another user.");
}

}  // namespace

void Tx60ADODataSet::PostInsert() {
  const BaseTable& base = RequireBaseTable();
  std::string columns, markers;
  std::vector<db::Variant> params;
  for (size_t f = 0; f < fields_.size(); ++f) {
    int c = base.field_column[f];
    // Untouched columns are left out, so the table's defaults apply to them.
    if (c < 0 || (!modified_[f] && buffer_[f].IsEmptyOrNull())) continue;
    if (!columns.empty()) {
      columns += ", ";
      markers += ", ";
    }
    columns += Bracketed(base.columns[static_cast<size_t>(c)].name);
    markers += "?";
    params.push_back(ForBinding(buffer_[f]));
  }
  std::string sql = "INSERT INTO " + Bracketed(base.name) +
                    (columns.empty() ? " DEFAULT VALUES" : " (" + columns + ") VALUES (" + markers + ")");
  std::string returning = ReturningList(fields_, base.field_column, base.columns);
  if (!returning.empty()) sql += " RETURNING " + returning;
  db::Result r = Database().Query(sql, params);
  StoreReturned(r, buffer_);
}

void Tx60ADODataSet::PostUpdate() {
  const BaseTable& base = RequireBaseTable();
  std::string set;
  std::vector<db::Variant> params;
  for (size_t f = 0; f < fields_.size(); ++f) {
    if (!modified_[f]) continue;
    int c = base.field_column[f];
    if (c < 0)
      throw db::Error("Field '" + fields_[f]->FieldName() + "' is not a column of " + base.name +
                      " and cannot be saved.");
    if (!set.empty()) set += ", ";
    set += Bracketed(base.columns[static_cast<size_t>(c)].name) + " = ?";
    params.push_back(ForBinding(buffer_[f]));
  }
  std::string where;
  AppendRowMatch(rows_[static_cast<size_t>(current_)], where, params);
  std::string sql = "UPDATE " + Bracketed(base.name) + " SET " + set + " WHERE " + where + " RETURNING " +
                    ReturningList(fields_, base.field_column, base.columns);
  // Post's transaction undoes the update when it touched more than the one row.
  db::Result r = Database().Query(sql, params);
  if (r.rows.empty()) Conflict(BiDi);
  if (r.rows.size() > 1)
    throw db::Error("The record matches " + std::to_string(r.rows.size()) + " rows of " + base.name +
                    "; nothing was saved.");
  StoreReturned(r, buffer_);
}

void Tx60ADODataSet::DeleteFromBase() {
  const BaseTable& base = RequireBaseTable();
  std::string where;
  std::vector<db::Variant> params;
  AppendRowMatch(rows_[static_cast<size_t>(current_)], where, params);
  // Delete's transaction undoes the delete when it touched more than the one row.
  int64_t n = Database().Execute("DELETE FROM " + Bracketed(base.name) + " WHERE " + where, params);
  if (n == 0) Conflict(BiDi);
  if (n > 1)
    throw db::Error("The record matches " + std::to_string(n) + " rows of " + base.name +
                    "; nothing was deleted.");
}

}  // namespace lib
