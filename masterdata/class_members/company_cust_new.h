// TCompanyCustNewForm ("Company patient details", screen key "Company_Cust_New"): opens a new patient file
// for a patient covered by an insurance contract and enrols the patient in one class of that contract with
// the number of the patient's medical card. A modal dialog for exactly one patient, opened through
// NewContractedPatient (class_members_open.h) by the class members dialog and by the invoice and
// patient-picker screens, which then go on with the new patient (CustId).
//
// The patient file (Customers) and the membership (Customer_Contracts) are written in one transaction: a
// patient is never left without the membership the dialog was opened for. The file's keys (Cust_id, and
// File_id when none is typed) are taken in that transaction under the key lock of Customers; the record
// number shown while typing is the one the file will get unless another session saves a patient first.
#pragma once

#include <cstdint>
#include <string>

#include "core/data_form.h"
#include "core/dataset_grid_source.h"
#include "core/field_controls.h"
#include "library/tx60_ado_dataset.h"
#include "library/tx60_msg_holder.h"

namespace web {
class CheckBox;
class Edit;
class Label;
class LookupCombo;
class Memo;
class Session;
class Button;
class SpeedButton;
}  // namespace web

namespace masterdata {

class TCompanyCustNewForm : public core::TDataForm {
 public:
  explicit TCompanyCustNewForm(web::Session& session);
  ~TCompanyCustNewForm() override;

  // The contract and class the patient joins: shown in the header; the card number last saved is cleared.
  void SetClass(int32_t ContractId, int32_t ClassId);
  int32_t ContractId() const { return contractId_; }
  int32_t ClassId() const { return classId_; }

  // The saved patient's Cust_id; 0 until a patient is saved.
  int64_t CustId = 0;

  lib::Tx60ADODataSet db;          // the new patient file
  lib::Tx60ADODataSet dbFileType;  // choices of File_type
  lib::Tx60ADODataSet dbNational;  // choices of National_id
  lib::Tx60MsgHolder Fx;

  web::Button *btnSave = nullptr, *btnCancel = nullptr, *btnClose = nullptr, *btnPrint = nullptr;
  web::Edit* xCard_id = nullptr;
  web::Label *lblContractName = nullptr, *lblClassName = nullptr;
  web::Edit *xFile_id = nullptr, *xCust_id = nullptr, *xReg_date = nullptr, *xCust_name = nullptr,
            *xBirth_date = nullptr, *xPhone = nullptr;
  web::LookupCombo *xFile_type = nullptr, *xNational_id = nullptr;
  web::SpeedButton* btnBirth_date = nullptr;
  web::CheckBox *xFemale = nullptr, *xMale = nullptr, *xIs_active = nullptr;
  web::Memo *xAddress = nullptr, *xRemarks = nullptr;

 private:
  void BuildControls();
  void FirstShow();
  void OpenPatient();
  void NewRecord();
  void ValidateContractedPatient();
  // Saves the patient and the membership; false (the dialog keeps the patient being typed) when refused
  // or failed.
  bool SavePatient();
  void SaveClick();
  void CancelClick();
  void CloseClick();
  void BirthDateClick();
  void MaleClick();
  bool Editing() const;

  int32_t contractId_ = 0;
  int32_t classId_ = 0;
  std::string lastCard_;  // the card number saved last by this dialog
  bool typed_ = false;    // the user has typed or chosen something since the record was started
  bool setUp_ = false;
  core::DataSetGridSource fileTypes_{dbFileType};
  core::DataSetGridSource nationals_{dbNational};
  core::FieldControls fields_{db};
};

}  // namespace masterdata
