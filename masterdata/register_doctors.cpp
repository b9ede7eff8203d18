/*
 * Ties the core's OpenListDoctors name to a lambda calling the screen's opener.
 */
#include "masterdata/register_doctors.h"

#include "core/service_openers.h"
#include "masterdata/doctors/list_doctors.h"

namespace masterdata {

void RegisterDoctorScreens() {
  core::Provide(core::OpenListDoctors, [] { OpenListDoctors(); });
}

}  // namespace masterdata
