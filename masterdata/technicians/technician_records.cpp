/*
 * Looks for a technician's number on the Bills_b lines, passing it as a bound value.
 */
#include "masterdata/technicians/technician_records.h"

#include "core/data_access.h"

namespace masterdata {

bool TechnicianOnBills(const db::Variant& Tech_id) {
  const db::Variant values[] = {Tech_id};
  return core::DCount("Bills_b", "Tech_id = ?", values) > 0;
}

}  // namespace masterdata
