/*
 * Gives the core the openers of the service groups and the services, each under its own name.
 */
#include "masterdata/register_services.h"

#include "core/service_openers.h"
#include "masterdata/services/list_proc_a.h"
#include "masterdata/services/list_proc_b.h"

namespace masterdata {

void RegisterServiceScreens() {
  core::Provide(core::OpenListProc_a, &OpenListProc_a);
  core::Provide(core::OpenListProc_b, &OpenListProc_b);
}

}  // namespace masterdata
