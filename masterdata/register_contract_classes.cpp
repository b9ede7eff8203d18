#include "masterdata/register_contract_classes.h"

namespace masterdata {

// Nothing to register: the dialogs are reached through their openers' direct calls, never by name.
void RegisterContractClassScreens() {}

}  // namespace masterdata
