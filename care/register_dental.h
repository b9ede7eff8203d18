// Registers the openers of the dental master lists with the core, so the main form's named commands
// "ListDetalLab", "ListDetalTechnical" and "TeethList" reach them. Start-up only.
#pragma once

namespace care {

void RegisterDentalScreens();

}  // namespace care
