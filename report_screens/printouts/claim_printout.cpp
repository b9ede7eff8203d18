/*
 * Prints a company claim from the bills of one claim and contract. PrintRep505 checks the right,
 * opens the data set and hands it to FillRep505Report inside the print call. The fill step derives
 * the patient and company amounts for each row, then sets the captions, the period and the names.
 * Names come from two sources: those passed by the caller, and those looked up through the
 * contract.
 */
#include "report_screens/printouts/claim_printout.h"

#include <array>

#include "core/bill_kinds.h"
#include "core/data_access.h"
#include "core/rights_keys.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/memory_row_set.h"
#include "platform/report/report_data.h"
#include "report_screens/printouts/printout_support.h"
#include "report_screens/printouts/printouts_records.h"
#include "reports/report_screen.h"

namespace report_screens {

void FillRep505Report(report::ReportData& data, const lib::Tx60ADODataSet& db, int DateFrom, int DateTo,
                      int Claim_id, int Contract_id, const std::string& CompanyNameA,
                      const std::string& CompanyNameE) {
  // The order of these names is a contract with the function below, which returns its values by
  // position: Pat_Cost1 to 3, after_Cost1 to 3, TotalGross, PBear, ReqFrComp, PatientName. Adding
  // or moving a name means changing both places.
  std::vector<std::string> calc;
  for (const char* name : {"Pat_Cost", "after_Cost"})
    for (int n = 1; n <= 3; ++n) calc.push_back(name + std::to_string(n));
  for (const char* name : {"TotalGross", "PBear", "ReqFrComp", "PatientName"}) calc.emplace_back(name);
  data.AddDataSet("db", RowsWithCalcFields(db, calc, [](const report::RowCursor& row) {
                    std::vector<db::Variant> patCost, afterCost;
                    db::Currency total, bear;
                    for (int n = 1; n <= 3; ++n) {
                      std::string s = std::to_string(n);
                      db::Currency gross = RowMoney(row, "Gross" + s), co = RowMoney(row, "Co_disc" + s);
                      // With Gross1 = 100, Co_disc1 = 70 and Pat_disc1 = 10, Pat_Cost1 is 100 - 70
                      // - 10 = 20 and after_Cost1 is 100 - 70 = 30.
                      patCost.emplace_back(gross - co - RowMoney(row, "Pat_disc" + s));
                      afterCost.emplace_back(gross - co);
                      total += gross;
                      bear += gross - co;
                    }
                    std::vector<db::Variant> v = patCost;
                    v.insert(v.end(), afterCost.begin(), afterCost.end());
                    v.emplace_back(total);
                    v.emplace_back(bear);
                    // This equals the sum of the three Co_disc amounts. In the example above, with
                    // the other groups at zero, it is 100 - 30 = 70; the patient's discount does
                    // not change it.
                    v.emplace_back(total - bear);
                    v.push_back(PatientName(row));
                    return v;
                  }));
  const auto& captions = core::UniMainModule()->SetupData.Audit_1;
  // Variable names count from 1 while the array counts from 0, so captions[0] becomes "Aud1".
  for (size_t i = 0; i < captions.size(); ++i)
    data.SetVariable("Aud" + std::to_string(i + 1), db::Variant(captions[i]));
  data.SetVariable("_Claimid", db::Variant(Claim_id));
  data.SetVariable("_DateFrom", db::Variant(DateFrom));
  data.SetVariable("_DateTo", db::Variant(DateTo));
  data.SetVariable("_CompanyNameA", db::Variant(CompanyNameA));
  data.SetVariable("_CompanyNameE", db::Variant(CompanyNameE));
  // The contract gives the two party numbers first; the company and insurer names are then looked
  // up from those.
  const TContractParties parties = ContractParties(db::Variant(Contract_id));
  const TStoredNames company = CompanyNames(db::Variant(static_cast<int>(parties.Company_id.AsInt()))),
                     insurer = InsuranceCompanyNames(db::Variant(static_cast<int>(parties.IC_id.AsInt())));
  // A numeric 0 in place of a name becomes empty text, so that no "0" is printed where a name
  // belongs.
  auto text = [](const db::Variant& v) {
    return db::Variant(v.IsNumeric() && v.AsInt() == 0 ? "" : v.AsText());
  };
  data.SetVariable("_CompanyA", text(company.Arabic));
  data.SetVariable("_CompanyE", text(company.English));
  data.SetVariable("_ICNameA", text(insurer.Arabic));
  data.SetVariable("_ICNameE", text(insurer.English));
}

bool PrintRep505(int DateFrom, int DateTo, int Claim_id, int Contract_id, const std::string& CompanyNameA,
                 const std::string& CompanyNameE) {
  // Checked before the query, so without the right no data is read.
  if (!reports::CheckPrintRight(core::rights::Rep_505, true)) return false;
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  db.Name = "db";
  // The values are bound by position: start, end, claim, contract. They must keep the order of the
  // markers in Rep505SQL.
  if (!reports::OpenReportDataSet(
          db, Rep505SQL(),
          {db::Variant(DateFrom), db::Variant(DateTo), db::Variant(Claim_id), db::Variant(Contract_id)}))
    return false;
  // The data set list is empty because the callback adds "db" itself, with the calculated fields.
  // The callback refers to local variables, so it is valid only during this call. The -1 leaves
  // the template's own printer in use, as in PrintRep404.
  return reports::PrintReport(
      "505", {},
      [&](report::ReportData& d) {
        FillRep505Report(d, db, DateFrom, DateTo, Claim_id, Contract_id, CompanyNameA, CompanyNameE);
      },
      -1);
}

}  // namespace report_screens
