// Start-up of the voucher record and the ledgers: sets the core's ledger rebuild service
// (core::RecalculateCustLedger), which the main form's "Recalculate customer ledger" command runs.
// Called once before the first session.
#pragma once

namespace accounts {

void RegisterVoucherServices();

}  // namespace accounts
