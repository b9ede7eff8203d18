/*
 * Reads names and numbers from a dataset's current row, testing for a row first so that a closed
 * or empty list gives blank or 0.
 */
#include "care/pickers/picker_texts.h"

#include "core/field_values.h"

namespace care {

bool HasRow(const lib::Tx60ADODataSet& ds) {
  return ds.Active() && ds.RecNo() > 0;
}

std::string LanguageText(const lib::Tx60ADODataSet& ds, const char* ArabicColumn, const char* EnglishColumn) {
  // FieldAsName takes the English column first, the reverse of this function's order.
  return HasRow(ds) ? core::FieldAsName(ds, EnglishColumn, ArabicColumn) : std::string();
}

int64_t RowCustId(const lib::Tx60ADODataSet& ds) {
  return HasRow(ds) ? core::FieldAsInt(ds, "Cust_id") : 0;
}

}  // namespace care
