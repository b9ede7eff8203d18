#include "masterdata/register_services.h"

#include "core/service_openers.h"
#include "masterdata/services/list_proc_a.h"
#include "masterdata/services/list_proc_b.h"

namespace masterdata {

void RegisterServiceScreens() {
  core::RegisterOpener("OpenListProc_a", &OpenListProc_a);
  core::RegisterOpener("OpenListProc_b", &OpenListProc_b);
}

}  // namespace masterdata
