#include "care/register_patients.h"

#include "care/patients/patient_file_open.h"
#include "core/service_openers.h"

namespace care {

void RegisterPatientScreens() {
  core::RegisterOpener("ShowNewPatient", [] { ShowNewPatient({}); });
}

}  // namespace care
