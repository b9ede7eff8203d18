/*
 * Ties the core's OpenListCompany name to a lambda calling the opener without arguments.
 */
#include "masterdata/register_contracts.h"

#include "core/service_openers.h"
#include "masterdata/contracts/list_company.h"

namespace masterdata {

void RegisterContractScreens() {
  core::Provide(core::OpenListCompany, [] { OpenListCompany(); });
}

}  // namespace masterdata
