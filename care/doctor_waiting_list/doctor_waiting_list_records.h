// The doctor's waiting list's own statement; the day's entries are the front desk's (front_desk_records.h).
#pragma once

#include <cstdint>

#include "platform/web/text.h"

namespace care {

// The doctor's names as each language's session shows them; empty for an unknown doctor.
web::Text WaitingDoctorName(int64_t Doctor_id);

}  // namespace care
