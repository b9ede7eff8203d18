// Registers the radiology report screens' openers with the core: "EditUltraSound" and "EdiTxRays" open a new
// examination, the patient picker first. The front desk, the waiting lists and the history file open an
// examination by its number through care::EditUltraSound and care::EdiTxRays
// (care/radiology/radiology_launchers.h). Printing needs care::PrintRadiologyReport, provided by whoever
// links the printouts. Start-up only.
#pragma once

namespace care {

void RegisterRadiologyScreens();

}  // namespace care
