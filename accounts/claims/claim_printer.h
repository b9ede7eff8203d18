// How the claim screen prints a claim. The printout lives in the report screens, built above this library,
// so it is handed in at start-up; until one is set the screen says printing is not available.
#pragma once

#include <functional>
#include <string>

namespace accounts {

// Prints the claim's bills of its contract and period; false when nothing was printed.
using ClaimPrinter = std::function<bool(int DateFrom, int DateTo, int Claim_id, int Contract_id,
                                        const std::string& CompanyNameA, const std::string& CompanyNameE)>;

// Start-up only (tests may set and clear it).
void SetClaimPrinter(ClaimPrinter Printer);
bool HasClaimPrinter();
// The set printer's answer, or false when none is set.
bool PrintClaim(int DateFrom, int DateTo, int Claim_id, int Contract_id, const std::string& CompanyNameA,
                const std::string& CompanyNameE);

}  // namespace accounts
