#include "care/care_start.h"

#include "care/register_dental.h"
#include "care/register_patient_list.h"
#include "care/register_patients.h"

namespace care {

void RegisterCare() {
  RegisterPatientListScreens();
  RegisterPatientScreens();
  RegisterDentalScreens();
}

}  // namespace care
