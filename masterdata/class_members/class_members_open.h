// How other screens open the dialogs of contract membership. All three are modal and per session, return at
// once, and hand their result to the callback, which receives the dialog and the modal result (1 Ok)
// while the dialog's values can still be read.
//
//   ShowContractClassPatients   the members of one class (the contract classes dialog's "Enter" button);
//   NewContractedPatient        a new patient file enrolled in a class with its medical card number (the
//                               members dialog, and the invoice and patient-picker screens);
//   AddContractedPatients       existing patient files enrolled in a class (the members dialog).
#pragma once

#include <cstdint>

#include "core/kit/dialog_launcher.h"

namespace masterdata {

class TCompanyCustAdd;
class TCompanyCustNewForm;
class TContractClassCusTUniForm;

// The members of ClassId of ContractId. The callback (may be empty) receives the dialog and the modal result
// when it closes.
void ShowContractClassPatients(core::DialogCallback<TContractClassCusTUniForm> Callback, int32_t ContractId,
                               int32_t ClassId);
// The same without a callback: what the contract classes dialog calls for its current class.
void ShowContractClassPatients(int32_t ContractId, int32_t ClassId);

// Does nothing when either id is 0. On Ok the dialog's CustId is the new patient (screen key
// "Company_Cust_New", whose "Open" right the dialog checks).
using NewContractedPatientCallback = core::DialogCallback<TCompanyCustNewForm>;
void NewContractedPatient(NewContractedPatientCallback Callback, int32_t ContractId, int32_t ClassId);

// Does nothing when either id is 0. On Ok the dialog's Result is the last patient enrolled (0 for none).
// With CloseAfterAdd the dialog closes after the first enrolment, else it stays open for more.
using AddContractedPatientsCallback = core::DialogCallback<TCompanyCustAdd>;
void AddContractedPatients(AddContractedPatientsCallback Callback, int32_t ContractId, int32_t ClassId,
                           bool CloseAfterAdd);

}  // namespace masterdata
