// Start-up registration of the contracts screen: the main form's "OpenListCompany" opens the contracted
// companies and their contracts. The contract picker and the copy and extension have no opener of their own:
// the contracts screen calls them.
#pragma once

namespace masterdata {

void RegisterContractScreens();

}  // namespace masterdata
