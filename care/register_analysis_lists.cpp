/*
 * Connects four services of the core to the functions of this library that open the screens.
 */
#include "care/register_analysis_lists.h"

#include "care/analysis_front_desk/analysis_front_desk.h"
#include "care/analysis_waiting_list/analysis_waiting_list.h"
#include "care/doctor_waiting_list/doctor_waiting_list.h"
#include "care/pat_history/pat_history.h"
#include "core/service_openers.h"

namespace care {

void RegisterAnalysisListScreens() {
  // The core:: name is the service; the unqualified one is this namespace's function of the same
  // name.
  core::Provide(core::ShowAnalysisFrontDesk, ShowAnalysisFrontDesk);
  core::Provide(core::ShowDoctorWaitingList, ShowDoctorWaitingList);
  core::Provide(core::ShowAnalysisWaitingList, ShowAnalysisWaitingList);
  core::Provide(core::ShowPatHistory, ShowPatHistory);
}

}  // namespace care
