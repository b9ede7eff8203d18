// The cash-box printouts of single vouchers and of a list of vouchers. Their templates are the cash box's
// own, in the Reports folder's "cashbox" subfolder ("cashbox/402-1" ...), since several of their numbers
// are also clinic reports of another design ("402" is the clinic's bills of a day).
//
//   report_screens::PrintCashBoxVoucher(kind, id);   // the member of the kind, nothing for kinds without one
//
//   member           kind                          template (by Pay_method where there are several)
//   PrintRep402_     0 collecting slip             402-1 cash, 402-2 cheque, 402-3 card
//   PrintRep410_     1 outlay slip                 410-1 cash, 410-2 cheque, none for a card
//   PrintRep406_     2 adjustment                  406
//   PrintRep411_     3 deposit                     411
//   PrintRep412_     4 draw                        412
//   PrintRep443_     5 insurance collecting slip   443-1 cash, 443-2 cheque
//   PrintRep444_     6 insurance outlay slip       444-1 cash, 444-2 cheque
//   PrintRep440_     7 insurance deposit           440
//   PrintRep441_     8 insurance draw              441
//   PrintRep413_     9 cheque draw                 413
//   PrintRep417_     10 credit card draw           468
//   PrintRep432_     a list of vouchers            432
//
// Rights: the "Open" right of Rep_<number>; 406, 432, 440, 441, 443 and 444 tell a refusal, the others
// print nothing without a word.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace accounts {
struct CashBoxVoucherFilter;
}
namespace lib {
class Tx60ADODataSet;
}
namespace report {
class ReportData;
}

namespace report_screens {

// The template's name in the cash box's folder.
std::string CashBoxTemplate(std::string_view Name);

// Prints the voucher of Kind numbered Voucher_id with its member; false when nothing was shown.
bool PrintCashBoxVoucher(int Kind, int32_t Voucher_id);
// The vouchers the filter finds, under the user's name (or "All users" for 0).
bool PrintRep432_(const accounts::CashBoxVoucherFilter& Filter, int32_t User_id);

// The template of a kind's voucher paid by Pay_method; "" when the kind has no printout or none fits.
std::string CashBoxVoucherTemplate(int Kind, int Pay_method);
// What a voucher template receives: "db" with the date and time texts added (Voucherdate, VoucherdateH,
// Vouchertime, Checkdate, CheckdateH, PaymentMethodName), the amount in words (_Words, or _CreditWords
// and _DebitWords for an adjustment), _VoucherDate, the signature captions Audit_1 .. Audit_5 and
// ShowHijriInReport.
void FillCashBoxVoucherReport(report::ReportData& Data, const lib::Tx60ADODataSet& Db, int Kind);
// "db" of a list of vouchers with the same added texts, and ShowHijriInReport.
void FillCashBoxListData(report::ReportData& Data, const lib::Tx60ADODataSet& Db);
// "All users" in the session's language for 0, else the user's name.
std::string CashBoxUserName(int32_t User_id);

}  // namespace report_screens
