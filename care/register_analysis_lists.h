// Registers the openers of the laboratory's and radiology's day list and waiting list and of the doctor's
// waiting list with the core.
#pragma once

namespace care {

void RegisterAnalysisListScreens();

}  // namespace care
