// Start-up registration of the contract classes and contract prices dialogs. Both are opened only from the
// contracts screen, with the contract as argument (contract_classes/contract_classes_open.h), so no opener
// of the main form belongs to them; their screen keys are in the core's screen catalogue.
#pragma once

namespace masterdata {

void RegisterContractClassScreens();

}  // namespace masterdata
