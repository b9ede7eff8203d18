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
      core::RegisterOpener(entry.opener, [english, arabic] { core::ShowNotAvailableYet(english, arabic); });
    }
  }
}

}  // namespace report_screens::catalogue
