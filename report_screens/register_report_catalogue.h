// Registers the report catalogue with the core: the opener "ShowReportCatalogue" (the main form's "Reports"
// button), and every report the catalogue opens by name. Start-up only, before the first session.
//
// The reports are registered here as well as by their own start-up, so the catalogue finds each of them
// whatever order start-up runs in (a repeated registration puts the same routine in place again); a report
// that no part of this build registers answers that it is not available yet. "PrintRep425" (the
// laboratories with their tests in detail) is the laboratories screen's printout, registered here under the
// catalogue's key.
#pragma once

namespace report_screens {

void RegisterReportCatalogue();

}  // namespace report_screens
