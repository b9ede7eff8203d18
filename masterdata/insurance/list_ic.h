// TListIC: the insurance companies (InsuranceCompany) that stand behind the clinic's contracts. The claims
// columns (claims administrator, switch contract, billing period, payer code) show by the claims-switch
// settings of the session. An insurer is in use while a contract names it.
#pragma once

#include "core/kit/list_form.h"
#include "library/tx60_ado_dataset.h"

namespace web {
class DbGrid;
}

namespace masterdata {

class TListIC : public core::TListForm {
 public:
  explicit TListIC(web::Session& session);
  lib::Tx60ADODataSet db;
  lib::Tx60ADODataSet claimT;   // claim types, for the "Claim type" column
  lib::Tx60ADODataSet TPAList;  // claims administrators, for the "TPA" column
  web::DbGrid* Gr = nullptr;

 protected:
  void OpenListData() override;
};

// Which optional columns of the insurers' grid are shown for the two claims switches.
struct TICColumns {
  bool Tpa = false, SwitchContracted = false, BillingPeriod = false, PayerId = false;
};
TICColumns ICColumnsFor(bool dhsSwitchActive, bool waseelSwitchActive);

// Needs the "Open" right of List_IC; shows the list modally.
void OpenListIC();

}  // namespace masterdata
