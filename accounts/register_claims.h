// The company claim screen and the claim-type chooser, as the main form reaches them.
#pragma once

namespace accounts {

// Provides the core's "CompanyClaimForm" (also run by the named command of that name) and
// core::SelectClaimType. Start-up only. The claim printout is the report screens' (PrintClaim,
// claims/claim_printer.h).
void RegisterClaimScreens();

}  // namespace accounts
