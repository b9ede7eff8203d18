// TCustNew ("Patient details", screen key "Cust_New"): the new-patient screen, opened by ShowNewPatient
// (patient_file_open.h) from the patient picker's New button. It always holds one new patient file: its file
// type is picked, its file number and Cust_id are the next ones over all patient files.
//
// The numbers shown while the patient is typed are what the file is likely to get: the save takes Cust_id
// again, and the file number too unless the user typed another one, inside the save's transaction under the
// key lock of Customers, so two sessions never file two patients under one number.
#pragma once

#include <cstdint>

#include "care/patients/patient_file_form.h"

namespace care {

class TCustNew : public TPatientFileForm {
 public:
  explicit TCustNew(web::Session& session);

 private:
  void NewRecord() override;
  void CheckBeforePost() override;
  void RecordShown() override;
  void CloseClick() override;
  void FirstShow();

  int64_t shownFileId_ = 0;  // the file number the new record was given when it started
  bool loaded_ = false;
};

}  // namespace care
