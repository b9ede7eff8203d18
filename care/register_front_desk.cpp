/*
 * Connects the core's front desk service to the function that opens the screen.
 */
#include "care/register_front_desk.h"

#include "care/front_desk/front_desk.h"
#include "core/service_openers.h"

namespace care {

void RegisterFrontDeskScreen() {
  core::Provide(core::ShowFrontDesk, ShowFrontDesk);
}

}  // namespace care
