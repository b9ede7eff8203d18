// The statements the cash discount classes' screens read; values bound to the markers.
#pragma once

#include "platform/web/text.h"

namespace masterdata {

// The classes of cash patients (no company), by number.
inline constexpr const char* kCashClassesSql =
    "Select * From Classes\r\nWhere Company_id =0\r\nOrder By Class_id;";
// A class's discounts of one service group (Group_id, Class_id bound), by service.
inline constexpr const char* kClassGroupDiscountsSql =
    "Select * From Classes_cost Where (Group_id = ?) and (Class_id = ?) Order By Proc_id; ";

// The class's names in both languages; empty when there is none.
web::Text ClassNames(int ClassId);

}  // namespace masterdata
