#include "care/register_dental.h"

#include "care/dental/dental_lab_list.h"
#include "care/dental/dental_technical.h"
#include "care/dental/teeth_list.h"
#include "core/service_openers.h"

namespace care {

// The laboratories and technicians check nothing in the opener (their windows check the "Open" right as
// they open); the teeth list checks the "Open" right of "Teeth_List" first.
void RegisterDentalScreens() {
  core::Provide(core::ListDetalLab, OpenDentalLabList);
  core::Provide(core::ListDetalTechnical, OpenDentalTechnical);
  core::Provide(core::TeethList, OpenTeethList);
}

}  // namespace care
