#include "masterdata/contract_classes/contract_classes_open.h"

#include "core/service_openers.h"

namespace masterdata {

void OpenContractClasses(int32_t /*ContractId*/, bool /*ContractEnded*/) {
  core::ShowNotAvailableYet("Company classes", "فئات الشركات");
}

void OpenContractPrices(int32_t /*ContractId*/) {
  core::ShowNotAvailableYet("Contract Services Cost", "أسعار خدمات العقود");
}

}  // namespace masterdata
