/*
 * Registers the commands for a new ultrasound and a new X-ray examination, each behind the "Open"
 * right of its own screen key.
 */
#include "care/register_radiology.h"

#include "care/radiology/radiology_launchers.h"
#include "core/rights_keys.h"
#include "core/service_openers.h"

namespace care {

void RegisterRadiologyScreens() {
  core::RegisterOpener("EditUltraSound", core::ServiceCheck::OpenRight, core::rights::UltraSound,
                       [] { EditUltraSound(0, 0); });
  core::RegisterOpener("EdiTxRays", core::ServiceCheck::OpenRight, core::rights::X_Rays,
                       [] { EdiTxRays(0, 0); });
}

}  // namespace care
