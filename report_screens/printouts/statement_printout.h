// The patient statement (report "411"): the patient's bills and vouchers that are not cancelled, by date,
// under the patient's file, company, class, card and balance. From the report catalogue it first asks for
// the patient (the patient picker); a screen that already has the patient prints it directly.
//
//   report_screens::PrintRep411();               // asks for the patient, then prints
//   report_screens::PrintRep411Patient(custId);  // prints that patient's statement
//
// Right: the "Open" right of "Rep_411"; without it nothing happens, silently.
#pragma once

#include <cstdint>
#include <string>

namespace lib {
class Tx60ADODataSet;
}
namespace report {
class ReportData;
}
namespace core {
struct CustInfoRec;
}

namespace report_screens {

void PrintRep411();
// True when the PDF is shown; a patient that cannot be loaded is told by the patient loader.
bool PrintRep411Patient(int64_t Cust_id);

// The data sets and the patient's header variables (_FileType, _FileID, _CustName, _CustNameE, _Phones,
// _CompanyName, _Classname, _CardID, _Balance).
void FillRep411Report(report::ReportData& data, const lib::Tx60ADODataSet& db1,
                      const lib::Tx60ADODataSet& db2, const core::CustInfoRec& patient);

}  // namespace report_screens
