#include "report_screens/report_screens_start.h"

namespace report_screens {

void RegisterReportScreens() {}

}  // namespace report_screens
