/*
 * Registers the command for a new sensitivity analysis behind its "Open" right.
 */
#include "care/register_sensitivity.h"

#include "care/sensitivity/lab_analysis_sensitivity.h"
#include "core/rights_keys.h"
#include "core/service_openers.h"

namespace care {

void RegisterSensitivityScreens() {
  // The two zeros stand for no existing analysis and no chosen patient.
  core::RegisterOpener("EditAnalysisSenstivity", core::ServiceCheck::OpenRight,
                       core::rights::Lab_Analysis_Sen, [] { OpenAnalysisSenstivity(0, 0); });
}

}  // namespace care
