// TSelectContracTUniForm: the modal list of active insurance contracts from which the user picks one, with
// the choice "Copy Patient Files". The contracts screen picks the source of a contract copy with it; the
// contracted patients' picker picks a contract with it (without the copy choice).
#pragma once

#include "core/criteria.h"
#include "core/kit/dialog_launcher.h"
#include "core/kit/search_picker.h"
#include "masterdata/contracts/contract_records.h"  // the picker's query

namespace web {
class CheckBox;
class Panel;
}  // namespace web

namespace masterdata {

// The kit's search picker over the contracts, without a sort (they are listed by number).
class TSelectContracTUniForm : public core::TSearchPicker {
 public:
  explicit TSelectContracTUniForm(web::Session& session);

  // Loads the contracts matching Criteria, narrowed by the search box when it is not blank.
  void LoadRows() override;

  core::TSqlCriteria Criteria;
  // The result: the picked contract (0 until "OK") and the "Copy Patient Files" choice.
  int PickedContractId = 0;
  bool CopyPatients = false;

  web::Panel* pnlCopyPatient = nullptr;
  web::CheckBox* xCopyPatient = nullptr;

 protected:
  void Choose() override;
};

// Shows the session's picker over the active contracts matching Criteria (a condition on company_Contracts
// whose values are bound; empty for none); "No Records " when none qualifies. The callback receives the
// dialog and the modal result (1 OK), and reads the dialog's PickedContractId and CopyPatients.
void SelectContract(core::DialogCallback<TSelectContracTUniForm> Callback,
                    const core::TSqlCriteria& Criteria);

}  // namespace masterdata
