/*
 * Tells whether LClinic holds any row by counting without a filter.
 */
#include "masterdata/clinics/clinic_records.h"

#include "core/data_access.h"

namespace masterdata {

bool AnyClinicRecorded() {
  return core::DCount("LClinic", "") > 0;
}

}  // namespace masterdata
