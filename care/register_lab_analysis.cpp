/*
 * Registers the command for a new laboratory analysis behind its "Open" right.
 */
#include "care/register_lab_analysis.h"

#include "care/laboratory/lab_analysis.h"
#include "core/rights_keys.h"
#include "core/service_openers.h"

namespace care {

void RegisterLabAnalysisScreens() {
  // Both arguments are 0 because a command brings neither an analysis nor a patient.
  core::RegisterOpener("EditAnalysis", core::ServiceCheck::OpenRight, core::rights::Lab_Analysis,
                       [] { OpenAnalysis(0, 0); });
}

}  // namespace care
