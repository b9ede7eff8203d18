// Readers of dataset fields and variants that never fail: a null value or any conversion error gives 0,
// "0", False or "" as each one says, so screens can read optional columns without tests of their own.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/currency.h"
#include "platform/db/variant.h"

namespace lib {
class TField;
class Tx60ADODataSet;
}  // namespace lib

namespace core {

// The field's integer; with UseOldValue its value as last read from the database.
int64_t FieldAsInt(const lib::TField* Field, bool UseOldValue = false);
std::string FieldAsIntText(const lib::TField* Field);
db::Currency FieldAsCurr(const lib::TField* Field, bool UseOldValue = false);
std::string FieldAsCurrText(const lib::TField* Field);
bool FieldAsBool(const lib::TField* Field);
std::string FieldAsTrimmedText(const lib::TField* Field);
// The field's text; "0" when it is blank after trimming.
std::string FieldAsTextOr0(const lib::TField* Field);

// The same readers on a column of a dataset's current row, by name (an unknown name reads as null).
int64_t FieldAsInt(const lib::Tx60ADODataSet& DataSet, std::string_view FieldName);
db::Currency FieldAsCurr(const lib::Tx60ADODataSet& DataSet, std::string_view FieldName);
bool FieldAsBool(const lib::Tx60ADODataSet& DataSet, std::string_view FieldName);
std::string FieldAsTrimmedText(const lib::Tx60ADODataSet& DataSet, std::string_view FieldName);
// A name kept in an English and an Arabic column of the current row, as the current session shows it
// (web::PickName: the other language's where the session's is blank, an Arabic stand-in marked).
std::string FieldAsName(const lib::Tx60ADODataSet& DataSet, std::string_view EnglishField,
                        std::string_view ArabicField);

// The variant's text trimmed, as a whole number.
int64_t VarAsInt(const db::Variant& Value);
std::string VarAsIntText(const db::Variant& Value);
// The variant's text read as a number with four decimals kept.
db::Currency VarAsCurr(const db::Variant& Value);
std::string VarAsTextOr0(const db::Variant& Value);
std::string VarToStrSafe(const db::Variant& Value);
// "TRUE" / "FALSE" in any letter case, else the variant's own Boolean reading.
bool VarAsBool(const db::Variant& Value);

}  // namespace core
