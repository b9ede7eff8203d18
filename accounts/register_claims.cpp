/*
 * Puts the claim screen and the claim-type chooser behind core service keys; the chooser's answer
 * comes back through the callback, which is moved along.
 */
#include "accounts/register_claims.h"

#include <utility>

#include "accounts/claims/company_claim_form.h"
#include "accounts/claims/select_claim_type.h"
#include "core/service_openers.h"

namespace accounts {

void RegisterClaimScreens() {
  core::Provide(core::CompanyClaimForm, [] { ShowCompanyClaimForm(); });
  core::Provide(core::SelectClaimType, [](std::function<void(int ModalResult, int ClaimType)> Callback) {
    SelectClaimType(std::move(Callback));
  });
}

}  // namespace accounts
