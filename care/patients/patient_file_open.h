// How other screens open a patient file (a row of Customers) and get the patient back. Both screens are
// modal and per session; the calls return at once and the callback runs when the screen closes, while the
// screen can still be read:
//
//   care::ShowNewPatient([](const care::TPatientFileResult& r) {   // the patient picker's New button
//     if (r.ModalResult == web::mrOk) UsePatient(r.SavedCust_id);
//   });
//   care::EditPatient({}, fileType, fileId, custId);   // the patient list, the cash invoices
//   care::EditPatient(relocate, fileType, 0, 0);        // a new file of that type
//
// ShowNewPatient checks no right itself: the new record asks for the "Add" right of "Cust_New" (its file
// type is picked on the screen, its numbers are the next ones over all file types). EditPatient first asks
// for the "Open" right of "Cust_Edit" ("You do not have permission to do this task" and the silent abort
// when refused); it shows patient CustId, or a new file of FileType when CustId is 0 or FileId is 0 (the
// new file is numbered within its type at the save, unless a number is typed).
//
// Either screen closes with web::mrOk whenever a patient was saved, else with web::mrCancel. The patient
// list re-locates its row from what the callback is given.
#pragma once

#include <cstdint>
#include <functional>

namespace care {

struct TPatientFileResult {
  int ModalResult = 0;       // web::mrOk after a save, web::mrCancel otherwise
  int64_t SavedCust_id = 0;  // the patient saved last by the screen; 0 when nothing was saved
  // The record the screen showed when it closed (all 0 when it showed none).
  int16_t File_type = 0;
  int32_t File_id = 0;
  int64_t Cust_id = 0;
};

using PatientFileCallback = std::function<void(const TPatientFileResult&)>;

// The new-patient screen "Patient details" (TCustNew). The callback may be empty.
void ShowNewPatient(PatientFileCallback Callback);
// The patient edit screen (TCustEdit). The callback may be empty.
void EditPatient(PatientFileCallback Callback, int16_t FileType, int32_t FileId, int64_t CustId);

}  // namespace care
