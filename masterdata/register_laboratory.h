// How the laboratory catalogue plugs into the core at program start: its opener
// "OpenLabsTestsitemsDetails" for the main form's menu. Call once at start, before the first session.
#pragma once

namespace masterdata {

void RegisterLaboratoryScreens();

}  // namespace masterdata
