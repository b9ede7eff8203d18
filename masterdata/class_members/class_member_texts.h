// Small pieces of text the membership dialogs share.
#pragma once

#include <string>

#include "library/tx60_ado_dataset.h"

namespace masterdata {

// The integer date held in a column of the current row, as the session shows dates; "" for none.
std::string DateColumnText(const lib::Tx60ADODataSet& ds, const char* column);
// The name in the columns ending in "E" and "A" ("NationalE"/"NationalA") as the session shows it.
std::string LanguageColumnText(const lib::Tx60ADODataSet& ds, const std::string& stem);
// The patient's name (Cust_name_e, Cust_name) as the session shows it (core::FieldAsName).
std::string PatientNameText(const lib::Tx60ADODataSet& ds);

}  // namespace masterdata
