// Registers the openers of the patients list ("ShowCustList") and of the follow-ups due
// ("ShowFollowupToday", and "ShowDoctorFollowupToday" for the logged-in doctor). Start-up only.
#pragma once

namespace care {

void RegisterPatientListScreens();

}  // namespace care
