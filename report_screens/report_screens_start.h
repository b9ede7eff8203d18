// Start-up of the printed reports subsystem: registers its screens' openers and named commands with the core,
// before the first session.
#pragma once

namespace report_screens {

void RegisterReportScreens();

}  // namespace report_screens
