#include "care/register_patient_list.h"

#include "care/follow_ups/followup_today.h"
#include "care/patient_list/cust_list.h"
#include "core/rights_keys.h"
#include "core/service_openers.h"
#include "core/uni_main_module.h"

namespace care {

// The list asks the Open right of "Cust_New" (its buttons the other rights of that key); the follow-ups
// check "Followup_Today".
void RegisterPatientListScreens() {
  core::Provide(core::ShowCustList, ShowCustList);
  core::Provide(core::ShowFollowupToday, ShowFollowupToday);
  core::RegisterOpener("ShowDoctorFollowupToday", core::ServiceCheck::Guard, core::rights::Followup_Today,
                       [] { ShowDoctorFollowupToday(core::UniMainModule()->UserInfo.Doctor_id); });
}

}  // namespace care
