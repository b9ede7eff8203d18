// Start-up of the document printouts: the printouts that the report catalogue and the menus run by name
// (those that take no record key) are registered as openers. The printouts of one record (receipts,
// vouchers, results) take their key and are called directly: report_screens/printouts/*.h.
#pragma once

namespace report_screens {

void RegisterPrintouts();

}  // namespace report_screens
