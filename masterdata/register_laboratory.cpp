/*
 * Ties the core's OpenLabsTestsitemsDetails name to a lambda that calls the laboratory catalogue's
 * opener.
 */
#include "masterdata/register_laboratory.h"

#include "core/service_openers.h"
#include "masterdata/laboratory/labs_testsitems_details.h"

namespace masterdata {

void RegisterLaboratoryScreens() {
  core::Provide(core::OpenLabsTestsitemsDetails, [] { OpenLabsTestsitemsDetails(); });
}

}  // namespace masterdata
