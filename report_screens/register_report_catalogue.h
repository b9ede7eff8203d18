// Registers the report catalogue with the core: the opener "ShowReportCatalogue" (the main form's "Reports"
// button), and every report the catalogue opens by name. Start-up only, before the first session.
//
// It is the printed reports' one start-up: stand-ins first (a report that no part of this build registers
// answers that it is not available yet), then every report's own registration, which takes its place.
// "PrintRep425" (the laboratories with their tests in detail) is the laboratories screen's printout,
// registered here under the catalogue's key.
#pragma once

namespace report_screens {

void RegisterReportCatalogue();

}  // namespace report_screens
