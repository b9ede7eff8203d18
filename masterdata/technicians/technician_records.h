// The technicians' statements.
#pragma once

#include "platform/db/variant.h"

namespace masterdata {

// The technicians of one clinic (Clinic_id bound), by number.
inline constexpr const char* kClinicTechniciansSql =
    "Select * From technical_b Where Clinic_id = ? Order By Tech_id;";

// Whether a technician's number is on any bill line.
bool TechnicianOnBills(const db::Variant& Tech_id);

}  // namespace masterdata
