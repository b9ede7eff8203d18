#include "report_screens/catalogue/unbuilt_report_openers.h"

#include "core/service_openers.h"
#include "report_screens/catalogue/catalogue_entries.h"

namespace report_screens::catalogue {

void RegisterUnbuiltReportOpeners() {
  for (const auto& category : Categories()) {
    for (const auto& entry : category.entries) {
      if (!*entry.opener) continue;
      const char* english = entry.english;
      const char* arabic = entry.arabic;
      // A stand-in opens nothing, so it asks for no right; the report's own registration brings its right.
      core::RegisterOpener(entry.opener, core::ServiceCheck::None, "",
                           [english, arabic] { core::ShowNotAvailableYet(english, arabic); });
    }
  }
}

}  // namespace report_screens::catalogue
