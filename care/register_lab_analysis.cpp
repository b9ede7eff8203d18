#include "care/register_lab_analysis.h"

#include "care/laboratory/lab_analysis.h"
#include "core/service_openers.h"

namespace care {

void RegisterLabAnalysisScreens() {
  core::RegisterOpener("EditAnalysis", [] { OpenAnalysis(0, 0); });
}

}  // namespace care
