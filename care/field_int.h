// The integer of a column of a dataset's current row, as the waiting lists read their keys.
#pragma once

namespace lib {
class Tx60ADODataSet;
}  // namespace lib

namespace care {

// Unlike core::FieldAsInt, an unknown column name fails here rather than reading as 0.
int FieldInt(const lib::Tx60ADODataSet& ds, const char* field);

}  // namespace care
