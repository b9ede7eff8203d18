// The e-claims staging screen and the diagnosis codes list, as the main form reaches them.
#pragma once

namespace accounts {

// Registers the openers "SendWaseelRequest" (the staging screen, after the claim-type chooser's e-claims
// choice) and "ListDiagnosisCode"; the named commands of those names run them. Start-up only.
void RegisterEClaimScreens();

}  // namespace accounts
