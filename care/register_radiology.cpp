#include "care/register_radiology.h"

#include "care/radiology/radiology_launchers.h"
#include "core/service_openers.h"

namespace care {

void RegisterRadiologyScreens() {
  core::RegisterOpener("EditUltraSound", [] { EditUltraSound(0, 0); });
  core::RegisterOpener("EdiTxRays", [] { EdiTxRays(0, 0); });
}

}  // namespace care
