/*
 * Forwards the contracts screen's two requests to the dialogs' own show functions, so that callers
 * need not include the dialog classes.
 */
#include "masterdata/contract_classes/contract_classes_open.h"

#include "masterdata/contract_classes/list_company_classes.h"
#include "masterdata/contract_classes/list_contract_service_cost.h"

namespace masterdata {

void OpenContractClasses(int32_t ContractId, bool ContractEnded) {
  ShowListCompanyClasses(ContractId, ContractEnded);
}

void OpenContractPrices(int32_t ContractId) {
  ShowListContractServiceCost(ContractId);
}

}  // namespace masterdata
