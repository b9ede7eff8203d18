/*
 * Reads a column of the current row and narrows it to int.
 */
#include "care/field_int.h"

#include "library/tx60_ado_dataset.h"

namespace care {

int FieldInt(const lib::Tx60ADODataSet& ds, const char* field) {
  return static_cast<int>(ds.FieldByName(field).AsInteger());
}

}  // namespace care
