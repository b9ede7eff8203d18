// The printed results of the laboratory and radiology: an analysis with every test item, its result and
// normal range ("431", from the laboratory screen), an X-ray report ("433") and an ultrasound report ("439")
// from the radiology screens. Each header names the patient with the age and sex texts below.
//
//   report_screens::PrintRep431(transId, /*HasNormal=*/true, /*NoTable=*/false);
//
// Rights: the "Open" right of "Rep_431" ("You do not have permission to do this task" without it), "Rep_433"
// and "Rep_439" (nothing is printed without it, silently).
#pragma once

#include <string>

namespace lib {
class Tx60ADODataSet;
}
namespace report {
class ReportData;
}

namespace report_screens {

// Each gives true when the PDF is shown; an analysis or report that does not exist is told to the user.
// HasNormal prints the normal-range column; NoTable prints the results as a list without frames.
bool PrintRep431(int Trans_id, bool HasNormal, bool NoTable);
bool PrintRep433(int Trans_id);
bool PrintRep439(int Trans_id);

// The age of a patient born on BirthDate (yyyymmdd, Hijri or Gregorian) on Today, from the whole months
// between them (a month taken as 30.4375 days): "One month", "Two Months", "5 Months", "11 Months", then
// years and months as "1,2 Year"; in Arabic "شهر واحد", "شهران", "5 شهور", "11 شهراً", "1,2 عام". Empty
// without a birth date.
std::string AgeText(int BirthDate, int Today, bool arabic);

// What the result templates receive: the data set with the calculated agestr (AgeStr), Sex and the deleted
// text ("Deleted Status" for analyses, DeletedStatus for radiology); analyses also get HasNormal and NoTable
// ("1" or "0").
void FillRep431Report(report::ReportData& data, const lib::Tx60ADODataSet& dba, bool HasNormal, bool NoTable);
void FillRadiologyReport(report::ReportData& data, const lib::Tx60ADODataSet& db);

}  // namespace report_screens
