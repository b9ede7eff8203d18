#include "accounts/register_eclaims.h"

#include "accounts/eclaims/list_dignosis_codes.h"
#include "accounts/eclaims/waseel_navigator.h"
#include "core/service_openers.h"

namespace accounts {

void RegisterEClaimScreens() {
  core::RegisterOpener("SendWaseelRequest", ShowWaseelNavigator);
  core::RegisterOpener("ListDiagnosisCode", OpenListDignosisCodes);
}

}  // namespace accounts
