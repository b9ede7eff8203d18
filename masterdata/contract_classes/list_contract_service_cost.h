// TListContractServiceCosTUniForm (" Contract Services Cost", screen key "List_Contact_ServiceCost"): the
// special prices of one contract, one per service, edited group by group; invoices of the contract's
// patients are priced from them when the contract has its own prices. The dialog changes prices only: the
// rows come from the contract, the services and the contract copies. "Apply For All Contracts" gives the
// running contracts this contract's prices.
#pragma once

#include <cstdint>

#include "core/kit/list_form.h"
#include "library/tx60_ado_dataset.h"

namespace web {
class DbGrid;
class Session;
}  // namespace web

namespace masterdata {

class TListContractServiceCosTUniForm : public core::TListForm {
 public:
  explicit TListContractServiceCosTUniForm(web::Session& session);

  // Set before the dialog is shown; fixed for the life of the instance.
  void SetContract(int32_t ContractId) { contractId_ = ContractId; }
  int32_t ContractId() const { return contractId_; }

  lib::Tx60ADODataSet db1;  // the service groups
  lib::Tx60ADODataSet db2;  // the contract's prices of the current group
  lib::Tx60ADODataSet Q;    // service names
  web::DbGrid *G1 = nullptr, *G2 = nullptr;

 protected:
  void OpenListData() override;
  void BeforePostRow(lib::Tx60ADODataSet& ds) override;

 private:
  void ShowGroup();
  void ApplyForAllContracts();

  int32_t contractId_ = 0;
};

// Opens the session's dialog for the contract (contract_classes_open.h).
void ShowListContractServiceCost(int32_t ContractId);

}  // namespace masterdata
