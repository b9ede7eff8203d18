/*
 * Connects the commands and services that open a patient file to the editor, and turns the
 * editor's result structure into the separate values that the callers' callbacks expect.
 */
#include "care/register_patients.h"

#include <utility>

#include "care/patient_list/patient_editor.h"
#include "care/patients/patient_file_open.h"
#include "care/pickers/patient_pickers.h"
#include "core/rights_keys.h"
#include "core/service_openers.h"
#include "platform/db/currency.h"

namespace care {

void RegisterPatientScreens() {
  // The command has nobody waiting for a result, so it passes an empty callback.
  core::RegisterOpener("ShowNewPatient", core::ServiceCheck::Guard, core::rights::Cust_New,
                       [] { ShowNewPatient({}); });
  core::Provide(OpenNewPatient, [](NewPatientDone Done) {
    ShowNewPatient([Done = std::move(Done)](const TPatientFileResult& r) {
      // Done may be empty, and calling an empty std::function throws, hence the test.
      if (Done) Done(r.ModalResult, r.SavedCust_id);
    });
  });
  core::Provide(EditPatientFromList, [](int File_type, int File_id, int64_t Cust_id, PatientEditDone Done) {
    // The callback comes first in EditPatient, and the file type is narrowed to 16 bits.
    EditPatient(
        [Done = std::move(Done)](const TPatientFileResult& r) {
          if (Done) Done(r.ModalResult, r.File_type, r.File_id, r.Cust_id);
        },
        static_cast<int16_t>(File_type), File_id, Cust_id);
  });
}

}  // namespace care
