#include "care/care_start.h"

namespace care {

void RegisterCare() {}

}  // namespace care
