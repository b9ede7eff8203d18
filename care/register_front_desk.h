// The front desk's opener, registered with the core at start.
#pragma once

namespace care {

void RegisterFrontDeskScreen();

}  // namespace care
