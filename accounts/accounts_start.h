// Start-up of the cash, accounts and claims subsystem: registers its screens' openers and named commands with
// the core, before the first session.
#pragma once

namespace accounts {

void RegisterAccounts();

}  // namespace accounts
