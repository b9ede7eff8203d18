// Start-up of the document printouts: the printouts that the report catalogue and the menus run by name
// (those that take no record key) are registered as openers, and the invoice screens, which stand below the
// report screens, are handed their receipt, bill, refund and visit-card printouts. Other screens call the
// printouts of one record directly (report_screens/printouts/*.h).
#pragma once

namespace report_screens {

void RegisterPrintouts();

}  // namespace report_screens
