/*
 * Null-aware reads, and two setters that both end in StoreValue; only SetAsVariant converts first.
 */
#include "library/integer_field.h"

namespace lib {

int64_t TIntegerField::AsInteger() const {
  return IsNull() ? 0 : Value().AsInt();
}

db::Variant TIntegerField::AsVariant() const {
  return IsNull() ? db::Variant::Null() : db::Variant(AsInteger());
}

// Display and editing show the same text.
std::string TIntegerField::GetText(bool) const {
  // The call is virtual, so a subclass that overrides AsString changes this text too.
  return AsString();
}

void TIntegerField::SetAsInteger(int64_t value) {
  StoreValue(db::Variant(value));
}

void TIntegerField::SetAsVariant(const db::Variant& value) {
  StoreValue(ConvertForColumn(value, db::ColumnType::Integer));
}

}  // namespace lib
