#include "care/care_start.h"

#include "care/register_dental.h"
#include "care/register_patient_list.h"

namespace care {

void RegisterCare() {
  RegisterPatientListScreens();
  RegisterDentalScreens();
}

}  // namespace care
