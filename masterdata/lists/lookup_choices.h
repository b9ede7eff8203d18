// The choices of a grid's lookup column taken from the rows of a dataset: the key column's text and the
// text shown for it ("1" -> "OCAF").
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/web/text.h"

namespace lib {
class Tx60ADODataSet;
}

namespace masterdata {

// Empty for a closed dataset.
std::vector<std::pair<std::string, web::Text>> LookupChoices(const lib::Tx60ADODataSet& ds,
                                                             std::string_view keyField,
                                                             std::string_view textField);
// The same with the text a record's name in two fields, English and Arabic, as the session's language picks
// it.
std::vector<std::pair<std::string, web::Text>> LookupChoices(const lib::Tx60ADODataSet& ds,
                                                             std::string_view keyField,
                                                             std::string_view englishField,
                                                             std::string_view arabicField);

}  // namespace masterdata
