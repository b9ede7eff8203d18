// Registers the laboratory analysis screen's opener with the core: "EditAnalysis" opens a new analysis,
// the patient picker first. The front desk, the waiting lists and the history file open an analysis by its
// number through care::OpenAnalysis (care/laboratory/lab_analysis.h). Start-up only.
#pragma once

namespace care {

void RegisterLabAnalysisScreens();

}  // namespace care
