/*
 * Adds a persistent field to a dataset from a field class name, choosing between the Access and
 * the server name by the database in use. The name is looked up in a fixed table that gives the
 * column type and whether a size applies.
 */
#include "core/field_by_type.h"

#include <memory>
#include <string>

#include "core/app_db_type.h"
#include "library/field.h"
#include "library/text_routines.h"
#include "library/tx60_ado_dataset.h"

namespace core {

bool AddFieldByType(lib::Tx60ADODataSet& DataSet, std::string_view, std::string_view FieldName,
                    std::string_view AccessTypeName, std::string_view ServerTypeName, int Size) {
  std::string_view typeName = IsAccess ? AccessTypeName : ServerTypeName;
  // A wide text field given without a server name becomes TStringField on the server; the empty
  // name would match nothing in the table.
  if (lib::SameText(AccessTypeName, "TWideStringField") && ServerTypeName.empty()) {
    typeName = IsAccess ? "TWideStringField" : "TStringField";
  }
  struct Kind {
    std::string_view name;
    db::ColumnType type;
    bool sized;
  };
  static constexpr Kind kKinds[] = {
      {"TIntegerField", db::ColumnType::Integer, false},   {"TWideStringField", db::ColumnType::Text, true},
      {"TStringField", db::ColumnType::Text, true},        {"TMemoField", db::ColumnType::Memo, false},
      {"TWideMemoField", db::ColumnType::Memo, false},     {"TWordField", db::ColumnType::Integer, false},
      {"TSmallintField", db::ColumnType::SmallInt, false}, {"TBooleanField", db::ColumnType::Bool, false},
      {"TBCDField", db::ColumnType::Money, false},
  };
  for (const Kind& k : kKinds) {
    if (!lib::SameText(typeName, k.name)) continue;
    auto field = std::make_unique<lib::TField>(std::string(FieldName), k.type);
    // Size is passed on for the two text kinds only, and before the move below, after which field
    // is empty.
    if (k.sized) field->Size = Size;
    DataSet.AddPersistentField(std::move(field));
    break;
  }
  return true;
}

}  // namespace core
