// How other screens open the dialogs of contract membership. All three are modal and per session, return at
// once, and hand their result to the callback, which receives the modal result (1 Ok) and the dialog while
// its values can still be read.
//
//   ShowContractClassPatients   the members of one class (the contract classes dialog's "Enter" button);
//   NewContractedPatient        a new patient file enrolled in a class with its medical card number (the
//                               members dialog, and the invoice and patient-picker screens);
//   AddContractedPatients       existing patient files enrolled in a class (the members dialog).
#pragma once

#include <cstdint>
#include <functional>

namespace masterdata {

class TCompanyCustAdd;
class TCompanyCustNewForm;

// The members of ClassId of ContractId. The callback (may be empty) receives the modal result when the
// dialog closes.
void ShowContractClassPatients(std::function<void(int ModalResult)> Callback, int32_t ContractId,
                               int32_t ClassId);
// The same without a callback: what the contract classes dialog calls for its current class.
void ShowContractClassPatients(int32_t ContractId, int32_t ClassId);

// Does nothing when either id is 0. On Ok the dialog's CustId is the new patient (screen key
// "Company_Cust_New", whose "Open" right the dialog checks).
using NewContractedPatientCallback = std::function<void(int ModalResult, TCompanyCustNewForm& Dialog)>;
void NewContractedPatient(NewContractedPatientCallback Callback, int32_t ContractId, int32_t ClassId);

// Does nothing when either id is 0. On Ok the dialog's Result is the last patient enrolled (0 for none).
// With CloseAfterAdd the dialog closes after the first enrolment, else it stays open for more.
using AddContractedPatientsCallback = std::function<void(int ModalResult, TCompanyCustAdd& Dialog)>;
void AddContractedPatients(AddContractedPatientsCallback Callback, int32_t ContractId, int32_t ClassId,
                           bool CloseAfterAdd);

}  // namespace masterdata
