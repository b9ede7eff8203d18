/*
 * Words a report's date title through core::DayDateText: equal dates give one day without
 * brackets, and a missing main module means a Hijri adjustment of 0.
 */
#include "reports/date_title.h"

#include "core/date_texts.h"
#include "core/uni_main_module.h"

namespace reports {

std::string DateTitle(int fromDate, int toDate) {
  auto* m = core::UniMainModule();
  int adjust = m ? m->SetupData.iHijriAdjust : 0;
  if (fromDate == toDate) return core::DayDateText(fromDate, adjust, false);
  return "(" + core::DayDateText(fromDate, adjust, false) + "  --  " +
         core::DayDateText(toDate, adjust, false) + ")";
}

}  // namespace reports
