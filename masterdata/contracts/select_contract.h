// TSelectContracTUniForm: the modal list of active insurance contracts from which the user picks one, with
// the choice "Copy Patient Files". The contracts screen picks the source of a contract copy with it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "core/criteria.h"
#include "core/kit/dialog_launcher.h"
#include "library/tx60_msg_holder.h"
#include "platform/web/form.h"
#include "platform/web/memory_grid_source.h"

namespace web {
class Button;
class CheckBox;
class DbGrid;
class Edit;
class FieldGrid;
class Panel;
class Session;
}  // namespace web

namespace masterdata {

class TSelectContracTUniForm : public web::Form {
 public:
  explicit TSelectContracTUniForm(web::Session& session);
  ~TSelectContracTUniForm() override;

  // Loads the active contracts matching Criteria (empty: all of them); "No Records " when none qualifies.
  void LoadContracts(const core::TSqlCriteria& Criteria);
  // Shows only the contracts whose name in the session's language begins with Text (empty: all).
  void ApplyNameFilter(const std::string& Text);

  // The result: the picked contract (0 until "Ok") and the "Copy Patient Files" choice.
  int PickedContractId = 0;
  bool CopyPatients = false;

  web::FieldGrid* pnlFilter = nullptr;
  web::Edit* ContractName = nullptr;
  web::DbGrid* G = nullptr;
  web::Panel* pnlCopyPatient = nullptr;
  web::CheckBox* xCopyPatient = nullptr;
  web::Button *btnOk = nullptr, *btnCancel = nullptr;
  lib::Tx60MsgHolder Fx{"Fx", "SelectContracTUniForm"};

 private:
  void OkClick();

  // Contract_id, Company_id, IC_id, Policy_id, Contract_Name_a, Contract_Name_e, Date_Start, Date_Stop as
  // loaded, and the rows the filter lets through (dates as the session shows them).
  std::vector<web::MemoryGridSource::Row> loaded_;
  web::MemoryGridSource db;
};

// Shows the session's picker over the active contracts matching Criteria (a condition on company_Contracts
// whose values are bound; empty for none). The callback receives the dialog and the modal result (1 Ok), and
// reads the dialog's PickedContractId and CopyPatients.
void SelectContract(core::DialogCallback<TSelectContracTUniForm> Callback,
                    const core::TSqlCriteria& Criteria);

}  // namespace masterdata
