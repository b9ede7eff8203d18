// Printout 507: one record of a patient's history file, with its check lists as ticked boxes, its dates and
// its texts, in the session's language.
#pragma once

#include <cstdint>

namespace care {

// The record Row_id of patient Cust_id; false when there is no such record or the report could not be made
// (the user has been told).
bool PrintHistoryRecord(int64_t Cust_id, int Row_id);

}  // namespace care
