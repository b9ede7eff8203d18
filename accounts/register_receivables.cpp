/*
 * Makes the receivables screen reachable by its core key, without callers including the form.
 */
#include "accounts/register_receivables.h"

#include "accounts/receivables/remaining_receivables_form.h"
#include "core/service_openers.h"

namespace accounts {

void RegisterReceivablesScreen() {
  core::Provide(core::ShowRemainingReceivables, [] { ShowRemainingReceivables(); });
}

}  // namespace accounts
