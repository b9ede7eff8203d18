/*
 * Registers both openers by passing the functions themselves, so their signatures have to fit the
 * services' declared ones.
 */
#include "accounts/register_eclaims.h"

#include "accounts/eclaims/list_dignosis_codes.h"
#include "accounts/eclaims/waseel_navigator.h"
#include "core/service_openers.h"

namespace accounts {

void RegisterEClaimScreens() {
  core::Provide(core::SendWaseelRequest, ShowWaseelNavigator);
  core::Provide(core::ListDiagnosisCode, OpenListDignosisCodes);
}

}  // namespace accounts
