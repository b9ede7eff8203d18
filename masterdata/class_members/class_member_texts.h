// Small pieces of text the membership dialogs share.
#pragma once

#include <string>

#include "library/tx60_ado_dataset.h"

namespace masterdata {

// The integer date held in a column of the current row, as the session shows dates; "" for none.
std::string DateColumnText(const lib::Tx60ADODataSet& ds, const char* column);
// The column ending in "A" in Arabic sessions and the one ending in "E" otherwise ("FileTypeA"/"FileTypeE").
std::string LanguageColumnText(const lib::Tx60ADODataSet& ds, const std::string& stem);
// The patient's name in the session's language (Cust_name in Arabic sessions, else Cust_name_e; the
// other one when that is blank).
std::string PatientNameText(const lib::Tx60ADODataSet& ds);

}  // namespace masterdata
