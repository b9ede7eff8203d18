#include "care/pickers/picker_texts.h"

#include "core/field_values.h"
#include "core/uni_main_module.h"

namespace care {

bool HasRow(const lib::Tx60ADODataSet& ds) {
  return ds.Active() && ds.RecNo() > 0;
}

std::string LanguageText(const lib::Tx60ADODataSet& ds, const char* ArabicColumn, const char* EnglishColumn) {
  if (!HasRow(ds)) return {};
  const bool arabic = core::CurrentIsArabic();
  std::string text = core::FieldAsTrimmedText(ds, arabic ? ArabicColumn : EnglishColumn);
  if (text.empty()) text = core::FieldAsTrimmedText(ds, arabic ? EnglishColumn : ArabicColumn);
  return text;
}

int64_t RowCustId(const lib::Tx60ADODataSet& ds) {
  return HasRow(ds) ? core::FieldAsInt(ds, "Cust_id") : 0;
}

}  // namespace care
