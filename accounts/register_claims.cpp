#include "accounts/register_claims.h"

#include <utility>

#include "accounts/claims/company_claim_form.h"
#include "accounts/claims/select_claim_type.h"
#include "core/service_openers.h"

namespace accounts {

void RegisterClaimScreens() {
  core::RegisterOpener("CompanyClaimForm", [] { ShowCompanyClaimForm(); });
  core::Services().SelectClaimType = [](std::function<void(int ModalResult, int ClaimType)> Callback) {
    SelectClaimType(std::move(Callback));
  };
}

}  // namespace accounts
