/*
 * Keeps the function that opens the patient details screen: SetPatientEditor stores it and
 * EditPatientFromList calls it, or tells the user the screen is not available while none is
 * stored.
 */
#include "care/patient_list/patient_editor.h"

#include <utility>

#include "core/service_openers.h"

namespace care {

namespace {

// One slot for the whole process, shared by its sessions and created on first use.
PatientEditor& Editor() {
  static PatientEditor editor;
  return editor;
}

}  // namespace

void SetPatientEditor(PatientEditor Editor_) {
  Editor() = std::move(Editor_);
}

void EditPatientFromList(int File_type, int File_id, db::Currency Cust_id, PatientEditDone Done) {
  if (!Editor()) {
    core::ShowNotAvailableYet("Patient details", "بيانات مريض");
    return;
  }
  Editor()(File_type, File_id, Cust_id, std::move(Done));
}

}  // namespace care
