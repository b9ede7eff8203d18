// Registers the openers of the simple lookup lists, the clinics, the insurance companies and the
// technicians with the core, so the main form and the named commands reach them. Start-up only.
#pragma once

namespace masterdata {

void RegisterListScreens();

}  // namespace masterdata
