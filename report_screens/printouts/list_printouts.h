// The fixed lists printed as documents: the day's vouchers ("404", from the daily transactions screen), the
// patients who still owe ("401", from the remaining receivables screen and the report catalogue), the medical
// services ("400") and the laboratories with their tests and prices ("432"), both from the report catalogue.
//
//   report_screens::PrintRep404(20261217);
//   report_screens::PrintRep401("File_id");      // the sort column; "" sorts by name
//
// Rights: the "Open" right of "Rep_404", "Rep_401", "Rep_400" or "Rep_432". The receivables say "You do not
// have permission to do this task" without it; the other three print nothing, silently.
#pragma once

#include <string>
#include <string_view>

namespace lib {
class Tx60ADODataSet;
}
namespace report {
class ReportData;
}

namespace report_screens {

// Each gives true when the PDF is shown.
bool PrintRep404(int Date);
bool PrintRep401(std::string_view Order = {});
bool PrintRep400();
bool PrintRep432();

// "db" with the calculated TransTimeStr, and Db and Cr (the voucher's debits and credits, left empty for a
// cancelled voucher, so the totals count only what stands); _Title is the day's text.
void FillRep404Report(report::ReportData& data, const lib::Tx60ADODataSet& db, int Date);
// "db" with the calculated Debits (Due when it is not negative) and Credits (-Due when it is).
void FillRep401Report(report::ReportData& data, const lib::Tx60ADODataSet& db);

}  // namespace report_screens
