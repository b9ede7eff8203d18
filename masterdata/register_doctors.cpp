#include "masterdata/register_doctors.h"

#include "core/service_openers.h"
#include "masterdata/doctors/list_doctors.h"

namespace masterdata {

void RegisterDoctorScreens() {
  core::RegisterOpener("OpenListDoctors", [] { OpenListDoctors(); });
}

}  // namespace masterdata
