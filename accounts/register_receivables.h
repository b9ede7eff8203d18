// Start-up of the receivables screen: registers its opener "ShowRemainingReceivables" with the core, which
// the main form runs. The printout is handed in separately (accounts/receivables/receivables_printer.h).
#pragma once

namespace accounts {

void RegisterReceivablesScreen();

}  // namespace accounts
