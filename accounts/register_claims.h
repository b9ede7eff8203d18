// The company claim screen and the claim-type chooser, as the main form reaches them.
#pragma once

namespace accounts {

// Registers the opener "CompanyClaimForm" (also run by the named command of that name) and sets
// core::Services().SelectClaimType. Start-up only. The claim printout is handed in separately
// (SetClaimPrinter).
void RegisterClaimScreens();

}  // namespace accounts
