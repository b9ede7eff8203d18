// The statements the cash discount classes' screens read.
#pragma once

namespace masterdata {

// The classes of cash patients (no company), by number.
inline constexpr const char* kCashClassesSql =
    "Select * From Classes\r\nWhere Company_id =0\r\nOrder By Class_id;";

}  // namespace masterdata
