// Hands the patient file screens to those that open them, at start: the opener "ShowNewPatient" of the core,
// the patient picker's "New" button and the patients list's New, Add and Edit. Other screens call
// care/patients/patient_file_open.h directly. Start-up only.
#pragma once

namespace care {

void RegisterPatientScreens();

}  // namespace care
