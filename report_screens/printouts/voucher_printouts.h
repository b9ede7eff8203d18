// The printouts of one voucher by its number: payment (report "405": "405a" when paid in cash, "405b" by
// cheque or card), patient adjustment ("406"), cash deposit ("407") and cash draw ("408"). Printed from the
// voucher screens' Print buttons and by the invoice screens for the refund they make on closing.
//
//   report_screens::PrintRep405(transId);
//
// Rights: the "Open" right of "Rep_405", "Rep_406", "Rep_407" or "Rep_408". Without it the adjustment ends
// the event with "You do not have permission to do this task"; the other three print nothing, silently.
#pragma once

#include <string>

namespace lib {
class Tx60ADODataSet;
}
namespace report {
class ReportData;
}

namespace report_screens {

// Each gives true when the PDF is shown; a voucher of that kind and number that does not exist is told to
// the user ("... was not found; nothing was printed.").
bool PrintRep405(int Trans_id);
bool PrintRep406(int Trans_id);
bool PrintRep407(int Trans_id);
bool PrintRep408(int Trans_id);

// "405a" for a payment in cash (Pay_method 0), else "405b".
std::string Rep405Template(int Pay_method);

// What a voucher template receives besides the firm's header: "db" with the calculated TransTimeStr and, for
// payments, DebitsToWords (the paid amount in words in the session's language); payments also get the
// signature captions Audit_1 .. Audit_5 (the settings' second caption set).
void FillVoucherReport(report::ReportData& data, const lib::Tx60ADODataSet& db, int Trans_type);

}  // namespace report_screens
