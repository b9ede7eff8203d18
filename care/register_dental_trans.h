// Registers the opener of the dental transactions with the core, so the main form's named command
// "LoadTeethTransactions" reaches it. Start-up only.
#pragma once

namespace care {

void RegisterDentalTransScreens();

}  // namespace care
