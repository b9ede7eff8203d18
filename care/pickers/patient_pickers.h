// How other screens choose a patient and see a patient's last visit. Every call here returns at once: the
// dialog is modal in the browser, and its callback receives the dialog and the modal result (1 Ok, 2 Cancel)
// (core/kit/dialog_launcher.h), and reads the dialog's result fields while the dialog still holds them. The
// dialogs are per session; each call clears the previous result. While nobody is logged in they close as they
// open, with Cancel and no result.
//
//   care::SelectPatient([](care::TCustSelecTUniForm& d, int result) {
//     if (result == web::mrOk && d.Cust_id > 0) OpenSomething(d.Cust_id);
//   });
//
//   care::SelectContractedPatient([](care::TCompanyCustSelecTUniForm& d, int result) {
//     if (result == web::mrOk && d.Cust_id > 0)
//       UseInsured(d.Cust_id, d.Contract_id, d.Contract_class_ID, d.Contract_Card_ID);
//   });
//
//   care::ShowPatientLastVisit([=](care::TLastPatientInfo&, int) { OpenTheInvoice(custId); }, custId);
//
// The contract picker the insured-patient picker opens with "..." is the master data's
// (masterdata/contracts/select_contract.h); the new insured-patient and add-existing-patient dialogs are the
// master data's too (masterdata/class_members/class_members_open.h).
#pragma once

#include <cstdint>
#include <functional>
#include <string_view>

#include "care/pickers/company_cust_select.h"
#include "care/pickers/cust_select.h"
#include "care/pickers/last_patient_info.h"
#include "core/criteria.h"
#include "core/kit/dialog_launcher.h"
#include "core/rights_keys.h"
#include "core/service_registry.h"

namespace care {

// The patient picker ("Select Patient"): active patient files searched by name, family, phone, file number
// and discount class. On Ok the dialog's Cust_id is the picked patient (callers act only when it is above 0;
// it may be a patient just created with "New").
using SelectPatientCallback = core::DialogCallback<TCustSelecTUniForm>;
void SelectPatient(SelectPatientCallback Callback);

// The insured-patient picker ("Select Contracted Patient"): the members of one class of a contract valid
// today. On Ok the dialog's Cust_id, Contract_id, Contract_class_ID and Contract_Card_ID are the picked
// patient and the membership under which the patient is insured.
using SelectContractedPatientCallback = core::DialogCallback<TCompanyCustSelecTUniForm>;
void SelectContractedPatient(SelectContractedPatientCallback Callback);

// The last-visit dialog (" Last Consultation Information"): the newest bill matching Where (deleted bills
// included), with its lines and the patient's balance; empty labels when no bill matches. Where is program
// text over Bills_a, Customers and the joined tables, its values bound ("?" markers); OrderText is program
// text such as "Bill_date DESC". Always shown (the callback receives the result when it closes).
using LastPatientInfoCallback = core::DialogCallback<TLastPatientInfo>;
void ShowLastPatientInfo(LastPatientInfoCallback Callback, const core::TSqlCriteria& Where,
                         std::string_view OrderText, int64_t Cust_id);
// What the invoice launchers show before a bill: the patient's newest bill (latest date, then time, then
// number). A Cust_id of 0 or below shows nothing and the callback is not called.
void ShowPatientLastVisit(LastPatientInfoCallback Callback, int64_t Cust_id);
// What the analysis waiting list shows for one of its rows: the bill numbered Bill_id, of the patient
// Cust_id.
void ShowBillLastVisit(LastPatientInfoCallback Callback, int32_t Bill_id, int64_t Cust_id);

// The new-patient screen that the patient picker's "New" opens. The patient file screens provide it at start
// (it receives a callback to call with the screen's modal result and the saved patient's Cust_id, 0 when
// nothing was saved); until then "New" tells the user the screen is not available.
using NewPatientDone = std::function<void(int ModalResult, int64_t Cust_id)>;
inline constexpr core::Service<void(NewPatientDone Done)> OpenNewPatient{
    "OpenNewPatient", "Patient details", "بيانات مريض", core::ServiceCheck::Guard, core::rights::Cust_New};

}  // namespace care
