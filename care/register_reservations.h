// Registers the openers of the reservations screen: "ShowReservationsDay" (every doctor's reservations) and
// "ShowDoctorReservationsDay" (the logged-in doctor's). Start-up only. The invoice a reservation becomes and
// the reservations printout are the services of care/reservations/reservation_services.h, which the billing
// and report subsystems provide at start.
#pragma once

namespace care {

void RegisterReservationScreens();

}  // namespace care
