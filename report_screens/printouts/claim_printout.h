// The company claim (report "505"): the insured bills of one claim and contract over its period, totalled
// per patient in three columns of service groups (1: consultations, 2 to 14: the other services, 15:
// medicines), with what the patients bore and what is asked of the company; printed from the claim screen.
//
//   report_screens::PrintRep505(dateFrom, dateTo, claimId, contractId, companyNameA, companyNameE);
//
// Right: the "Open" right of "Rep_505"; without it nothing happens, silently.
#pragma once

#include <string>

namespace lib {
class Tx60ADODataSet;
}
namespace report {
class ReportData;
}

namespace report_screens {

// True when the PDF is shown.
bool PrintRep505(int DateFrom, int DateTo, int Claim_id, int Contract_id, const std::string& CompanyNameA,
                 const std::string& CompanyNameE);

// "db" with the calculated Pat_Cost1..3 (gross less both discounts), after_Cost1..3 (gross less the
// company's part), TotalGross, PBear (the three after_Cost) and ReqFrComp (TotalGross - PBear); the
// variables Aud1..Aud5 (the settings' first caption set), _Claimid, _DateFrom, _DateTo, the names the caller
// gives (_CompanyNameA/_CompanyNameE) and those of the contract's company (_CompanyA/_CompanyE) and
// insurance company (_ICNameA/_ICNameE).
void FillRep505Report(report::ReportData& data, const lib::Tx60ADODataSet& db, int DateFrom, int DateTo,
                      int Claim_id, int Contract_id, const std::string& CompanyNameA,
                      const std::string& CompanyNameE);

}  // namespace report_screens
