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
#include "reports/report_screen.h"

namespace report_screens {

namespace {

// The three columns: the service groups each one sums.
constexpr std::array<const char*, 3> kGroups = {"Proc_b.Group_id = 1", "Proc_b.Group_id Between 2 And 14",
                                                "Proc_b.Group_id = 15"};

}  // namespace

std::string Rep505SQL() {
  std::string sums;
  for (size_t i = 0; i < kGroups.size(); ++i) {
    std::string n = std::to_string(i + 1), when = std::string("Case When ") + kGroups[i] + " Then ";
    sums += ", Sum(" + when + "Bills_b.Qty * Bills_b.Unit_price Else 0 End) As Gross" + n;
    sums += ", Sum(" + when + "Bills_b.Co_disc Else 0 End) As Co_disc" + n;
    sums += ", Sum(" + when + "Bills_b.Pat_disc Else 0 End) As Pat_disc" + n;
  }
  // Every patient with lines in any of the columns is claimed; a column without lines counts 0.
  return "Select Bills_a.Cust_id, Customers.Cust_name As Cust_Name, Customers.Cust_name_e As Cust_Name_e" +
         sums +
         " From Bills_a Inner Join Bills_b On Bills_b.Bill_type = Bills_a.Bill_type And Bills_b.Bill_id = "
         "Bills_a.Bill_id"
         " Inner Join Proc_b On Proc_b.Proc_id = Bills_b.Proc_id"
         " Left Join Customers On Customers.Cust_id = Bills_a.Cust_id"
         " Where Bills_a.Bill_type = " +
         std::to_string(core::kInsuredBill) +
         " And Bills_a.Deleted = 0 And Bills_a.Bill_date Between ? And ?"
         " And Bills_a.Claim_id = ? And Bills_a.Contract_id = ? And Proc_b.Group_id Between 1 And 15"
         " Group By Bills_a.Cust_id, Customers.Cust_name, Customers.Cust_name_e"
         " Order By Customers.Cust_name, Bills_a.Cust_id";
}

void FillRep505Report(report::ReportData& data, const lib::Tx60ADODataSet& db, int DateFrom, int DateTo,
                      int Claim_id, int Contract_id, const std::string& CompanyNameA,
                      const std::string& CompanyNameE) {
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
                      patCost.emplace_back(gross - co - RowMoney(row, "Pat_disc" + s));
                      afterCost.emplace_back(gross - co);
                      total += gross;
                      bear += gross - co;
                    }
                    std::vector<db::Variant> v = patCost;
                    v.insert(v.end(), afterCost.begin(), afterCost.end());
                    v.emplace_back(total);
                    v.emplace_back(bear);
                    v.emplace_back(total - bear);
                    v.push_back(PatientName(row));
                    return v;
                  }));
  const auto& captions = core::UniMainModule()->SetupData.Audit_1;
  for (size_t i = 0; i < captions.size(); ++i)
    data.SetVariable("Aud" + std::to_string(i + 1), db::Variant(captions[i]));
  data.SetVariable("_Claimid", db::Variant(Claim_id));
  data.SetVariable("_DateFrom", db::Variant(DateFrom));
  data.SetVariable("_DateTo", db::Variant(DateTo));
  data.SetVariable("_CompanyNameA", db::Variant(CompanyNameA));
  data.SetVariable("_CompanyNameE", db::Variant(CompanyNameE));
  const db::Row contract{Contract_id};
  int companyId =
      static_cast<int>(core::DLookup("company_Contracts", "Company_id", "Contract_id = ?", contract).AsInt());
  int icId =
      static_cast<int>(core::DLookup("company_Contracts", "IC_id", "Contract_id = ?", contract).AsInt());
  const db::Row company{companyId}, insurer{icId};
  auto text = [](const db::Variant& v) {
    return db::Variant(v.IsNumeric() && v.AsInt() == 0 ? "" : v.AsText());
  };
  data.SetVariable("_CompanyA", text(core::DLookup("Company", "Name_a", "Company_id = ?", company)));
  data.SetVariable("_CompanyE", text(core::DLookup("Company", "Name_e", "Company_id = ?", company)));
  data.SetVariable("_ICNameA", text(core::DLookup("InsuranceCompany", "Name_a", "IC_id = ?", insurer)));
  data.SetVariable("_ICNameE", text(core::DLookup("InsuranceCompany", "Name_e", "IC_id = ?", insurer)));
}

bool PrintRep505(int DateFrom, int DateTo, int Claim_id, int Contract_id, const std::string& CompanyNameA,
                 const std::string& CompanyNameE) {
  if (!reports::CheckPrintRight(core::rights::Rep_505, true)) return false;
  lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
  db.Name = "db";
  if (!reports::OpenReportDataSet(
          db, Rep505SQL(),
          {db::Variant(DateFrom), db::Variant(DateTo), db::Variant(Claim_id), db::Variant(Contract_id)}))
    return false;
  return reports::PrintReport(
      "505", {},
      [&](report::ReportData& d) {
        FillRep505Report(d, db, DateFrom, DateTo, Claim_id, Contract_id, CompanyNameA, CompanyNameE);
      },
      -1);
}

}  // namespace report_screens
