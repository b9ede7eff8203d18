// Registers the opener of the doctors screen with the core, so the main form's "Doctors" button and the
// named commands reach it. Start-up only.
#pragma once

namespace masterdata {

void RegisterDoctorScreens();

}  // namespace masterdata
