// TIntegerField and TSmallintField: whole-number fields. A null reads as 0 through AsInteger and as null
// through AsVariant; anything written is converted to a whole number. Tx11DateField and Tx11TimeField build
// on them and change only the text forms.
#pragma once

#include <string>

#include "library/field.h"

namespace lib {

class TIntegerField : public TField {
 public:
  explicit TIntegerField(std::string fieldName, db::ColumnType dataType = db::ColumnType::Integer)
      : TField(std::move(fieldName), dataType) {}

  int64_t AsInteger() const override;
  db::Variant AsVariant() const override;
  std::string GetText(bool displayText = true) const override;
  void SetAsInteger(int64_t value) override;
  void SetAsVariant(const db::Variant& value) override;
};

class TSmallintField : public TIntegerField {
 public:
  explicit TSmallintField(std::string fieldName)
      : TIntegerField(std::move(fieldName), db::ColumnType::SmallInt) {}
};

}  // namespace lib
