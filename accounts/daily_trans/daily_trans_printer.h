// How the daily transactions screen prints the day's vouchers. The printout lives in the report screens,
// built above this library, which provide it at start (core/service_registry.h); until then "Print" tells
// the user the printout is not available yet.
#pragma once

#include <cstdint>

#include "core/rights_keys.h"
#include "core/service_registry.h"

namespace accounts {

// Prints the vouchers of Day (yyyymmdd); false when nothing was printed.
inline constexpr core::Service<bool(int32_t Day)> PrintDailyTrans{
    "PrintDailyTrans", "Daily transactions printout", "طباعة الحركات اليومية", core::ServiceCheck::Silent,
    core::rights::Rep_404};

}  // namespace accounts
