// The culture and sensitivity result (report "431b"): the analysis header with its patient, doctors and
// laboratory, then for each test its culture items with their texts and its sensitivity items three to a
// row; printed from the sensitivity screen.
//
//   report_screens::PrintRep431b(transId);
//
// Right: the "Open" right of "Rep_431b"; without it nothing happens, silently.
#pragma once

#include <memory>
#include <string>

namespace lib {
class Tx60ADODataSet;
}
namespace report {
class MemoryRowSet;
class ReportData;
}  // namespace report

namespace report_screens {

// True when the PDF is shown; an analysis that does not exist or has no tests is told to the user.
bool PrintRep431b(int Trans_id);

// The sensitivity items of each test three to a row ("CDS1"): Test_ID, Counter (from 1 within the test),
// Item1/Result1 .. Item3/Result3 (English item names; a missing result is empty), in item order.
std::shared_ptr<report::MemoryRowSet> SensitivityRows(const lib::Tx60ADODataSet& sensitivity);

// The data sets, with the culture, sensitivity and CDS1 rows following the current test.
void FillRep431bReport(report::ReportData& data, const lib::Tx60ADODataSet& dbA,
                       const lib::Tx60ADODataSet& dbB, const lib::Tx60ADODataSet& culture,
                       const lib::Tx60ADODataSet& sensitivity);

}  // namespace report_screens
