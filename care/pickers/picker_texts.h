// Small readers of the current row that the patient pickers and the last-visit dialog share.
#pragma once

#include <cstdint>
#include <string>

#include "library/tx60_ado_dataset.h"

namespace care {

// True when the dataset is open and on a row.
bool HasRow(const lib::Tx60ADODataSet& ds);
// The name in ArabicColumn and EnglishColumn as the session shows it (core::FieldAsName); "" without a row.
std::string LanguageText(const lib::Tx60ADODataSet& ds, const char* ArabicColumn, const char* EnglishColumn);
// The current row's Cust_id; 0 without a row.
int64_t RowCustId(const lib::Tx60ADODataSet& ds);

}  // namespace care
