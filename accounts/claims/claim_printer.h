// How the claim screen prints a claim. The printout lives in the report screens, built above this library,
// which provide it at start (core/service_registry.h); until then the screen says printing is not available
// yet.
#pragma once

#include <string>

#include "core/rights_keys.h"
#include "core/service_registry.h"

namespace accounts {

// Prints the claim's bills of its contract and period; false when nothing was printed.
inline constexpr core::Service<bool(int DateFrom, int DateTo, int Claim_id, int Contract_id,
                                    const std::string& CompanyNameA, const std::string& CompanyNameE)>
    PrintClaim{"PrintClaim", "Company claim printout", "طباعة مطالبة الشركة", core::ServiceCheck::Silent,
               core::rights::Rep_505};

}  // namespace accounts
