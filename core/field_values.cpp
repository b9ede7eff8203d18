/*
 * Reads dataset fields and variants as integers, money, text or Booleans, with a default where
 * there is no value. Field readers fetch through ValueOf, which turns a missing field or a failed
 * read into null, then convert that variant. By-name readers look the field up first and take the
 * same path.
 */
#include "core/field_values.h"

#include <exception>

#include "core/uni_main_module.h"
#include "library/field.h"
#include "library/text_routines.h"
#include "library/tx60_ado_dataset.h"
#include "platform/web/record_name.h"

namespace core {
namespace {

std::string Trim(const std::string& text) {
  // " 12\r\n" has its first kept character at 1 and its last at 2, so 2 - 1 + 1 = 2 characters
  // remain. Text of blanks alone must return before substr, which throws for a start of npos.
  const size_t first = text.find_first_not_of(" \t\r\n");
  if (first == std::string::npos) return {};
  return text.substr(first, text.find_last_not_of(" \t\r\n") - first + 1);
}

db::Variant ValueOf(const lib::TField* Field, bool UseOldValue) {
  if (!Field) return db::Variant::Null();
  try {
    return UseOldValue ? Field->OldValue() : Field->Value();
  } catch (const std::exception&) {
    // The catch covers the fetch only; conversions run later, in the callers.
    return db::Variant::Null();
  }
}

}  // namespace

int64_t VarAsInt(const db::Variant& Value) {
  if (Value.IsEmptyOrNull()) return 0;
  if (Value.IsNumeric()) return Value.AsInt();
  // Text is parsed into an int, so only numeric variants can carry the full 64-bit range.
  int result = 0;
  return lib::TryTextToInt(Trim(Value.AsText()), result) ? result : 0;
}

std::string VarAsIntText(const db::Variant& Value) {
  return std::to_string(VarAsInt(Value));
}

db::Currency VarAsCurr(const db::Variant& Value) {
  if (Value.IsEmptyOrNull()) return {};
  if (Value.IsNumeric()) return Value.AsCurrency();
  return db::Currency::Parse(Trim(Value.AsText())).value_or(db::Currency());
}

std::string VarToStrSafe(const db::Variant& Value) {
  return Value.AsText();
}

// Only the blank test ignores spaces: " 7 " comes back untrimmed, while "  " gives "0".
std::string VarAsTextOr0(const db::Variant& Value) {
  std::string text = Value.AsText();
  return lib::IsBlank(text) ? "0" : text;
}

bool VarAsBool(const db::Variant& Value) {
  const std::string text = Trim(Value.AsText());
  if (lib::SameText(text, "TRUE")) return true;
  if (lib::SameText(text, "FALSE")) return false;
  // Reached by anything but the two words, such as numbers and nulls.
  return Value.AsBool();
}

int64_t FieldAsInt(const lib::TField* Field, bool UseOldValue) {
  return VarAsInt(ValueOf(Field, UseOldValue));
}

std::string FieldAsIntText(const lib::TField* Field) {
  return std::to_string(FieldAsInt(Field));
}

db::Currency FieldAsCurr(const lib::TField* Field, bool UseOldValue) {
  return VarAsCurr(ValueOf(Field, UseOldValue));
}

std::string FieldAsCurrText(const lib::TField* Field) {
  return FieldAsCurr(Field).ToString();
}

// Uses the variant's own Boolean reading, without the word test of VarAsBool.
bool FieldAsBool(const lib::TField* Field) {
  return ValueOf(Field, false).AsBool();
}

std::string FieldAsTrimmedText(const lib::TField* Field) {
  return Trim(ValueOf(Field, false).AsText());
}

std::string FieldAsTextOr0(const lib::TField* Field) {
  return VarAsTextOr0(ValueOf(Field, false));
}

int64_t FieldAsInt(const lib::Tx60ADODataSet& DataSet, std::string_view FieldName) {
  return FieldAsInt(DataSet.FindField(FieldName));
}

db::Currency FieldAsCurr(const lib::Tx60ADODataSet& DataSet, std::string_view FieldName) {
  return FieldAsCurr(DataSet.FindField(FieldName));
}

bool FieldAsBool(const lib::Tx60ADODataSet& DataSet, std::string_view FieldName) {
  return FieldAsBool(DataSet.FindField(FieldName));
}

std::string FieldAsTrimmedText(const lib::Tx60ADODataSet& DataSet, std::string_view FieldName) {
  return FieldAsTrimmedText(DataSet.FindField(FieldName));
}

std::string FieldAsName(const lib::Tx60ADODataSet& DataSet, std::string_view EnglishField,
                        std::string_view ArabicField) {
  // Both names are trimmed first, so a column holding only spaces reaches PickName as empty.
  return web::PickName(FieldAsTrimmedText(DataSet, EnglishField), FieldAsTrimmedText(DataSet, ArabicField),
                       CurrentIsArabic());
}

}  // namespace core
