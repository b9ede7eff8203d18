// Stand-ins for the catalogue's reports that are not part of this build: each tells the user, in the
// session's language, that the report is not available yet, naming it as the catalogue does, instead of the
// core's "procedure not registered". Registered before the reports themselves, so a report that is built
// replaces its stand-in.
#pragma once

namespace report_screens::catalogue {

void RegisterUnbuiltReportOpeners();

}  // namespace report_screens::catalogue
