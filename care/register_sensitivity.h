// Registers the culture-sensitivity analysis screen's opener with the core: "EditAnalysisSenstivity" opens a
// new analysis, the patient picker first. The analysis front desk and the waiting list open an analysis by
// its number through care::OpenAnalysisSenstivity (care/sensitivity/lab_analysis_sensitivity.h). Start-up
// only; the printout (care::PrintSensitivitySheet) is provided by whoever links the printouts.
#pragma once

namespace care {

void RegisterSensitivityScreens();

}  // namespace care
