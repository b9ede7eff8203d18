// TCustEdit ("Patient details", screen key "Cust_Edit"): the patient edit screen, opened by EditPatient
// (patient_file_open.h) from the patient list and the cash invoices, for an existing patient or a new file
// of a given type. Its file type is fixed by the caller and shown as a label.
//
// A new file gets its numbers at the save, inside the save's transaction under the key lock of Customers:
// Cust_id the next over all patients, the file number (unless one is typed) the next within its file type.
#pragma once

#include <cstdint>

#include "care/patients/patient_file_form.h"

namespace care {

class TCustEdit : public TPatientFileForm {
 public:
  explicit TCustEdit(web::Session& session);

  // Shows patient CustId, or starts a new file of FileType when CustId or the file number is 0.
  void Load(int16_t FileType, int32_t FileId, int64_t CustId);

 private:
  void NewRecord() override;
  void CheckBeforePost() override;
  void CloseClick() override;

  int16_t fileType_ = 0;  // the file type a new record gets
};

}  // namespace care
