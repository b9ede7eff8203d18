// TCompanyCustSelecTUniForm ("Select Contracted Patient"): the modal picker of insured patients that the
// insured invoice launchers open through SelectContractedPatient (patient_pickers.h). The user chooses a
// contract valid today and one of its classes; the list shows that class's active members, narrowed by name
// and family, phone and file number. "New" and "Add" enrol a patient (a new file, or an existing one) and
// return the patient at once; "Delete" takes a patient without bills under the contract out of it.
#pragma once

#include <cstdint>
#include <string>

#include "care/pickers/picker_layout.h"
#include "core/kit/list_form.h"
#include "library/tx60_ado_dataset.h"

namespace web {
class Button;
class ComboBox;
class DbGrid;
class Label;
class Session;
}  // namespace web

namespace care {

class TCompanyCustSelecTUniForm : public core::TListForm {
 public:
  explicit TCompanyCustSelecTUniForm(web::Session& session);

  // The picked patient and the membership under which the patient is insured; cleared (0 and "") until a
  // patient is picked, and after "Close".
  int64_t Cust_id = 0;
  int32_t Contract_id = 0;
  int32_t Contract_class_ID = 0;
  std::string Contract_Card_ID;

  // Queries the members of the chosen contract and class again (none while either is not chosen), after
  // marking the contracts past their end or stop date inactive.
  void Find();
  void ClearClick();
  // A new contract chosen (or its combo left): the class combo is refilled for it, no class chosen.
  void ContractChanged();
  // A class chosen (or its combo left).
  void ClassChanged();
  // "...": picks a contract from the contract list and chooses it here.
  void PickContractClick();
  // "New" / "Add": enrol a new or an existing patient file in the chosen class, then return it.
  void NewClick();
  void AddClick();
  // "Select" (and a double click): the current row becomes the result, closing with Ok.
  void SelectClick();
  // "Delete": takes the current patient out of the current contract after a question, unless the patient
  // has bills under it.
  void DeleteClick();
  // Empties the result (0 and "").
  void ClearResult();

  lib::Tx60ADODataSet db;  // the members listed
  web::ComboBox *xContract_ID = nullptr, *xClass_id = nullptr;
  web::Button* btnPickContract = nullptr;
  // Shown while no contract is in force today: why the picker offers nothing, and where contracts are kept.
  web::Label* lblNoContract = nullptr;
  TPatientSearchBoxes Search;  // xName, xFamily, xPhone, xFile_id
  web::DbGrid* G = nullptr;
  TPatientDetails Details;  // xReg_date, xBirth_date, xNational and the card number xCard
  web::Button *btnFind = nullptr, *btnClear = nullptr, *btnNew = nullptr, *btnAdd = nullptr,
              *btnSelect = nullptr, *btnDelete = nullptr, *btnClose = nullptr;

 protected:
  void OpenListData() override;

 private:
  void ShowDetails();
  // Queries again, finds Cust_id among the members and, when it is there, returns it closing with Ok.
  void ReturnEnrolled(int64_t CustId);
  void EnableSearch(bool On);

  int32_t contractId_ = 0;  // the contract and class the list shows
  int32_t classId_ = 0;
};

}  // namespace care
