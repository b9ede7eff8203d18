// Registers the opener of the new-patient screen with the core, so screens above care reach it by name
// ("ShowNewPatient"). The patient edit screen takes its patient as arguments: callers include
// care/patients/patient_file_open.h. Start-up only.
#pragma once

namespace care {

void RegisterPatientScreens();

}  // namespace care
