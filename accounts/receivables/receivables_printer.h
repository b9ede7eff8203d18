// How the receivables screen prints its list. The printout lives in the report screens, built above this
// library, which provide it at start (core/service_registry.h); until then "Print" tells the user the
// printout is not available yet.
#pragma once

#include <string_view>

#include "core/rights_keys.h"
#include "core/service_registry.h"

namespace accounts {

// Prints the patients who owe, sorted by the printout's column ("Cust_name", "File_id" or "Due"); false
// when nothing was printed.
inline constexpr core::Service<bool(std::string_view SortColumn)> PrintReceivables{
    "PrintReceivables", "Patient receivables report", "تقرير مستحقات المرضى", core::ServiceCheck::OpenRight,
    core::rights::Rep_401};

}  // namespace accounts
