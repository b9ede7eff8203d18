#include "accounts/register_vouchers.h"

#include "accounts/vouchers/ledger_rebuild.h"
#include "core/data_access.h"
#include "core/service_openers.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"

namespace accounts {

void RegisterVoucherServices() {
  // Runs in the session that asked: its connection, and its language for the error the main form shows.
  core::Provide(core::RecalculateCustLedger, [](int64_t Cust_id) {
    core::TUniMainModule* module = core::UniMainModule();
    lib::Tx11AdoConnection* conn = core::SessionConnection();
    if (!module || !conn) return false;
    VoucherResult r = RecalculateCustLedger(*conn, Cust_id);
    if (!r) module->LastError = r.Text(module->IsArabic);
    return r.Done;
  });
}

}  // namespace accounts
