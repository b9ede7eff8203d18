// Registers with the core the openers of the screens of the clinic's day after reception: the laboratory's
// and radiology's day list and waiting list, the doctor's waiting list and the patient history file.
#pragma once

namespace care {

void RegisterAnalysisListScreens();

}  // namespace care
