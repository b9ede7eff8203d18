/*
 * Tells whether Proc_a holds a row, counting without a filter, so the reserved group counts too.
 */
#include "masterdata/services/service_records.h"

#include "core/data_access.h"

namespace masterdata {

bool AnyServiceGroup() {
  return core::DCount("Proc_a", "") > 0;
}

}  // namespace masterdata
