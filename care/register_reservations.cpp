/*
 * Registers the reservations screen twice: for all doctors, and for the doctor who is logged in.
 */
#include "care/register_reservations.h"

#include "care/reservations/res_by_day.h"
#include "core/rights_keys.h"
#include "core/service_openers.h"
#include "core/uni_main_module.h"

namespace care {

void RegisterReservationScreens() {
  core::Provide(core::ShowReservationsDay, ShowReservationsDay);
  core::RegisterOpener("ShowDoctorReservationsDay", core::ServiceCheck::OpenRight,
                       core::rights::Reservations_Day,
                       [] { ShowDoctorReservationsDay(core::UniMainModule()->UserInfo.Doctor_id); });
}

}  // namespace care
