// The statements the small lists read their rows with, each list by its number.
#pragma once

namespace masterdata {

inline constexpr const char* kCreditCardsSql = "Select * From LCreditCard Order By Item_id;";
inline constexpr const char* kFileTypesSql = "Select * From FileTypes Order By Item_id;";
inline constexpr const char* kNationalitiesSql = "Select * From LNational Order By Item_id;";
// The laboratory items' types, in the order they were stored.
inline constexpr const char* kTestItemTypesSql = "SELECT * FROM Test_Item_Type";

}  // namespace masterdata
