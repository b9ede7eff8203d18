// An insured patient's visit day on a clinic database of each engine: the day's totals across two bills, the
// class's daily cap across them, a stored line posted again not counting against itself, the earlier bills
// that count against the year's and the group's coverage, the generated day-bear line, and the repricing of
// the day without one line (fresh shares and VAT, both bills re-totalled, the ledger moved, all or nothing).
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "billing/pricing/day_totals.h"
#include "billing/pricing/insured_pricing.h"
#include "billing/pricing/line_vat.h"
#include "core/service_prices.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "platform/web/test_driver.h"
#include "tests/support/app_folder.h"
#include "tests/support/clinic_database.h"
#include "tests/support/currency_values.h"
#include "tests/support/test_database.h"

namespace billingtest {
namespace {

using namespace billing::pricing;

using testdb::C;

constexpr int kPatient = 5001;
constexpr int kContract = 3;
constexpr int kDay = 20240310;

// A session on a fresh clinic database. Services 921 (100), 922 (50) and 923 (40, VAT
// 15) of the seeded group 2 are covered by class 1 of contract 3 with the group's bear percentage set per
// test; VAT is on the bear.
class VisitDay : public testdb::BothEngines {
 protected:
  const testdb::Prepared* Preparation() const override { return &testdb::ClinicDatabase(); }
  void SetUp() override {
    BothEngines::SetUp();
    if (IsSkipped()) return;
    d.startSession();
    conn().Execute(
        "Insert Into Customers (Cust_id, File_type, File_id, Debits, Credits) Values (?, 1, 1, 0, 0)",
        db::Row{kPatient});
    conn().Execute(
        "Insert Into Proc_b (Proc_id, Group_id, Name_a, Name_e, Cost) Values (921, 2, 'أ', 'A', 100), "
        "(922, 2, 'ب', 'B', 50), (923, 2, 'ج', 'C', 40)");
    conn().Execute(
        "Insert Into Classes_Group_Info (Class_id, Contract_id, Group_id, Discount, Bear_Percent, "
        "Bear_Amount, Max_Day_Bear, Coverage, Bear_Type, VAT) Values (1, ?, 2, -1, 50, -1, -1, -1, 1, 0)",
        db::Row{kContract});
    conn().Execute(
        "Insert Into Classes_Service_Info (Class_id, Contract_id, Group_id, Proc_id, Is_Excepted, "
        "Discount, Bear_Percent, Bear_Amount, Coverage, VAT) Values (1, ?, 2, 921, 0, -1, 0, -1, -1, 0), "
        "(1, ?, 2, 922, 0, -1, 0, -1, -1, 0), (1, ?, 2, 923, 0, -1, 0, -1, -1, 15)",
        db::Row{kContract, kContract, kContract});
    patient.Cust_id = kPatient;
    patient.Contract_Id = kContract;
    patient.Class_id = 1;
    patient.Day_Coverage = patient.Year_Coverage = patient.Chronic_Year_Coverage = patient.Max_Day_Bear =
        C("-1");
    run([&] {
      core::TUniMainModule* m = core::UniMainModule();
      m->Conn.ConnectionParams = database().params();
      m->Conn.Open();
      m->UserInfo.User_id = 7;
      m->SetupData.UseTax = true;
      m->SetupData.Each_Service_has_its_own_ratio = true;
      m->SetupData.Calculating_the_tax_on_bear = true;
      m->SetupData.RoundingInsuranceInvoice = 5;
    });
  }
  void TearDown() override {
    if (!IsSkipped()) run([] { core::UniMainModule()->Conn.Close(); });
    BothEngines::TearDown();
  }
  void run(const std::function<void()>& fn) { d.run(fn); }

  void BearPercent(const char* percent) {
    conn().Execute("Update Classes_Group_Info Set Bear_Percent = ?", db::Row{C(percent)});
  }
  void Bill(int id, int date = kDay, int contract = kContract, int deleted = 0, const char* coDisc = "0") {
    conn().Execute(
        "Insert Into Bills_a (Bill_type, Bill_id, Bill_date, Cust_id, Contract_id, Total_Cost, Co_disc, "
        "Pat_disc, Amount, Deleted) Values (2, ?, ?, ?, ?, ?, ?, 0, 0, ?)",
        db::Row{id, date, kPatient, contract, C(coDisc), C(coDisc), deleted});
  }
  // Posts a line as the insured invoice does: the contract's price, the shares under the caps counted from
  // the stored bills (the line itself left out), the VAT, then the day's bills re-totalled with the ledger.
  void PostLine(int bill, int row, int proc, int qty = 1) {
    run([&] {
      const PricingSettings s = PricingSettingsOfSession();
      core::ContractedProcInfoRec terms;
      ASSERT_TRUE(core::GetContractedProcInfo(patient, proc, terms));
      const db::Currency price = CalcInsuredUnitPrice(terms, false, s).Unit_price;
      const LineShares shares = PriceInsuredLineShares(patient, terms, kDay, {bill, row}, qty, price, s);
      LineVatInput vatIn;
      vatIn.Kind = BillKind::Insured;
      vatIn.ServiceRatio = terms.Vat_Ratio;
      vatIn.Unit_price = price;
      vatIn.Qty = qty;
      vatIn.Co_disc = shares.CompanyShare;
      const LineVat vat = CalcLineVat(vatIn, s.Vat);
      lib::Tx11AdoConnection& c = core::UniMainModule()->Conn;
      ASSERT_TRUE(c.Exec("Delete From Bills_b Where Bill_type = 2 And Bill_id = ? And Row_id = ?",
                         db::Row{bill, row}));
      ASSERT_TRUE(
          c.Exec("Insert Into Bills_b (Bill_type, Bill_id, Row_id, Proc_id, Qty, Unit_price, Cur_Proc_Cost, "
                 "Co_disc, Pat_disc, Proc_Type, VAT_Ratio, VAT_B, Doctor_id, Tech_id, Followup_done, "
                 "Approval_id) Values (2, ?, ?, ?, ?, ?, ?, ?, 0, 1, ?, ?, 9, 4, 1, 'A-7')",
                 db::Row{bill, row, proc, qty, price, terms.Proc_Cost, shares.CompanyShare, vat.VAT_Ratio,
                         vat.VAT_B}))
          << c.ErrorMessage;
      const DayWriteResult r = RepostDayBills(patient, kDay);
      ASSERT_TRUE(r.Ok) << r.Error;
    });
  }
  // A generated day-bear line as the invoice posts it.
  void PostDayBearLine(int bill, int row, const DayBearLine& line) {
    run([&] {
      lib::Tx11AdoConnection& c = core::UniMainModule()->Conn;
      ASSERT_TRUE(
          c.Exec("Insert Into Bills_b (Bill_type, Bill_id, Row_id, Proc_id, Qty, Unit_price, Co_disc, "
                 "Proc_Type) Values (2, ?, ?, ?, ?, ?, ?, ?)",
                 db::Row{bill, row, line.Proc_id, line.Qty, line.Unit_price, line.Co_disc, line.Proc_Type}));
      ASSERT_TRUE(RepostDayBills(patient, kDay).Ok);
    });
  }

  // "<bill>/<row> <proc> <unit price> <co_disc> <vat_b>" for each of the day's lines.
  std::vector<std::string> Lines() {
    std::vector<std::string> out;
    for (const auto& r :
         conn()
             .Query("Select Bill_id, Row_id, Proc_id, Unit_price, Co_disc, VAT_B From Bills_b "
                    "Where Bill_type = 2 Order By Bill_id, Row_id")
             .rows)
      out.push_back(r[0].AsText() + "/" + r[1].AsText() + " " + r[2].AsText() + " " +
                    r[3].AsCurrency().ToString() + " " + r[4].AsCurrency().ToString() + " " +
                    r[5].AsCurrency().ToString());
    return out;
  }
  // "<bill> <total> <co_disc> <vat_b>" for the insured bills.
  std::vector<std::string> Bills() {
    std::vector<std::string> out;
    for (const auto& r :
         conn()
             .Query("Select Bill_id, Total_Cost, Co_disc, VAT_B From Bills_a Where Bill_type = 2 "
                    "Order By Bill_id")
             .rows)
      out.push_back(r[0].AsText() + " " + r[1].AsCurrency().ToString() + " " + r[2].AsCurrency().ToString() +
                    " " + r[3].AsCurrency().ToString());
    return out;
  }
  db::Currency Debits() {
    return conn()
        .Query("Select Debits From Customers Where Cust_id = ?", db::Row{kPatient})
        .rows[0][0]
        .AsCurrency();
  }
  DayTotals Totals() {
    DayTotals t;
    run([&] { t = LoadDayTotals(patient, kDay); });
    return t;
  }

  core::ContractedCustInfoRec patient;
  coretest::AppFolder app;
  web::TestDriver d{app.config()};
};

TEST_P(VisitDay, TotalsAndTheClassCapAcrossTwoBills) {
  patient.Max_Day_Bear = C("60");
  patient.IsMaxDayBear = true;
  Bill(1);
  Bill(2);
  // Bills that are not of this visit day: cancelled, another day, another contract, a cash bill of the day.
  Bill(3, kDay, kContract, 1, "500");
  Bill(4, 20240311, kContract, 0, "500");
  Bill(5, kDay, 4, 0, "500");
  conn().Execute(
      "Insert Into Bills_a (Bill_type, Bill_id, Bill_date, Cust_id, Contract_id, Total_Cost, Co_disc, "
      "Deleted) Values (1, 1, ?, ?, 0, 900, 0, 0)",
      db::Row{kDay, kPatient});

  PostLine(1, 1, 921);  // bears 50 of 100
  PostLine(2, 1, 922);  // bears 25 of 50, of which 10 fit under the day's 60
  EXPECT_EQ(Lines(), (std::vector<std::string>{"1/1 921 100 50 0", "2/1 922 50 40 0"}));
  const DayTotals t = Totals();
  EXPECT_EQ(t.DayTotalCost, C("150"));
  EXPECT_EQ(t.DayCompanyShare, C("90"));
  EXPECT_EQ(t.DayPatientShare, C("60"));
  EXPECT_EQ(Debits(), C("60"));

  // Posting a stored line again does not count it against itself; a new line of the same service would.
  run([&] {
    const PricingSettings s = PricingSettingsOfSession();
    core::ContractedProcInfoRec terms;
    core::GetContractedProcInfo(patient, 921, terms);
    EXPECT_EQ(PriceInsuredLineShares(patient, terms, kDay, {1, 1}, 1, C("100"), s).Bear, C("50"));
    EXPECT_EQ(PriceInsuredLineShares(patient, terms, kDay, {1, 0}, 1, C("100"), s).Bear, C("0"));
    EXPECT_EQ(PriceInsuredLineShares(patient, terms, kDay, {2, 0}, 1, C("100"), s).Bear, C("0"));
  });
}

TEST_P(VisitDay, EarlierBillsCountAgainstTheYearAndTheGroupCoverage) {
  Bill(1);
  Bill(6, 20240105, kContract, 0, "70");
  Bill(7, 20230105, kContract, 0, "500");
  Bill(8, 20240201, kContract, 1, "300");
  conn().Execute(
      "Insert Into Bills_b (Bill_type, Bill_id, Row_id, Proc_id, Qty, Unit_price, Co_disc) Values "
      "(2, 6, 1, 921, 1, 100, 70), (2, 7, 1, 922, 10, 50, 500), (2, 8, 1, 921, 3, 100, 300)");
  patient.Year_Coverage = C("100");
  conn().Execute("Update Classes_Group_Info Set Coverage = 600");
  run([&] {
    core::ContractedProcInfoRec terms;
    core::GetContractedProcInfo(patient, 921, terms);
    const ShareCounts counts = ReadShareCounts(patient, terms, kDay, {1, 0});
    EXPECT_EQ(counts.YearCompanyShare, C("70"));  // this year's bill, not last year's nor the cancelled one
    EXPECT_EQ(counts.ServiceOrGroupCovered, C("570"));  // the group over all dates
    // The company's 50 of the line: 30 left of the year's 100, 30 of the group's 600.
    EXPECT_EQ(PriceInsuredLineShares(patient, terms, kDay, {1, 0}, 1, C("100"), PricingSettingsOfSession())
                  .CompanyShare,
              C("30"));
  });
  conn().Execute("Update Classes_Service_Info Set Is_Excepted = 1, Coverage = 80 Where Proc_id = 921");
  patient.Year_Coverage = C("-1");
  run([&] {
    core::ContractedProcInfoRec terms;
    core::GetContractedProcInfo(patient, 921, terms);
    const ShareCounts counts = ReadShareCounts(patient, terms, kDay, {1, 0});
    EXPECT_EQ(counts.ServiceOrGroupCovered, C("70"));  // the excepted service alone
    // Excepted at 0 percent the patient bears the whole 100: nothing is left for the company.
    EXPECT_EQ(PriceInsuredLineShares(patient, terms, kDay, {1, 0}, 1, C("100"), PricingSettingsOfSession())
                  .CompanyShare,
              C("0"));
  });
}

TEST_P(VisitDay, GeneratedLineBringsThePaymentUpToTheDailyAmount) {
  patient.Max_Day_Bear = C("50");
  BearPercent("30");
  Bill(1);
  PostLine(1, 1, 921);  // the patient's 30
  std::optional<DayBearLine> due;
  run([&] { due = DayBearLineDue(patient, kDay, true); });
  ASSERT_TRUE(due);
  EXPECT_EQ(due->Unit_price, C("20"));
  PostDayBearLine(1, 2, *due);
  EXPECT_EQ(Totals().DayPatientShare, C("50"));
  run([&] { EXPECT_FALSE(DayBearLineDue(patient, kDay, true)); });

  // A second line: the generated line goes, the new line is not capped, a smaller generated line follows.
  DayWriteResult removed;
  run([&] { removed = RemoveDayBearLines(patient, kDay); });
  EXPECT_TRUE(removed.Ok);
  EXPECT_TRUE(removed.Changed);
  EXPECT_EQ(Totals().DayPatientShare, C("30"));
  EXPECT_EQ(Debits(), C("30"));
  PostLine(1, 2, 922);  // the patient's 15 of 50
  EXPECT_EQ(Lines(), (std::vector<std::string>{"1/1 921 100 70 0", "1/2 922 50 35 0"}));
  run([&] {
    due = DayBearLineDue(patient, kDay, true);
    ASSERT_TRUE(due);
    EXPECT_EQ(due->Unit_price, C("5"));
    EXPECT_EQ(due->Proc_id, -1);
    EXPECT_EQ(due->Co_disc, C("0"));
    // Nothing to remove: nothing written.
    removed = RemoveDayBearLines(patient, kDay);
    EXPECT_TRUE(removed.Ok);
    EXPECT_FALSE(removed.Changed);
    // A day without lines, a class whose daily amount only caps, and a class without one: no generated line.
    EXPECT_FALSE(DayBearLineDue(patient, kDay, false));
    core::ContractedCustInfoRec capOnly = patient;
    capOnly.IsMaxDayBear = true;
    EXPECT_FALSE(DayBearLineDue(capOnly, kDay, true));
    core::ContractedCustInfoRec none = patient;
    none.Max_Day_Bear = C("-1");
    EXPECT_FALSE(DayBearLineDue(none, kDay, true));
  });
}

TEST_P(VisitDay, RepricingWithoutALineRepricesBothBills) {
  patient.Max_Day_Bear = C("60");
  patient.IsMaxDayBear = true;
  Bill(1);
  Bill(2);
  PostLine(1, 1, 921);  // bears 50
  PostLine(1, 2, 922);  // bears 25, capped to 10
  PostLine(2, 1, 923);  // bears 20, capped to 0: no VAT on the patient's part
  EXPECT_EQ(Lines(), (std::vector<std::string>{"1/1 921 100 50 0", "1/2 922 50 40 0", "2/1 923 40 40 0"}));
  EXPECT_EQ(Debits(), C("60"));

  std::vector<PatientProc> dayList;
  DayWriteResult r;
  run([&] { r = RecalcDayLines(patient, kDay, 1, 1, PricingSettingsOfSession(), dayList); });
  ASSERT_TRUE(r.Ok) << r.Error;
  // The two lines get the shares they get when priced first and second: 25 and 20 borne, 15 percent VAT on
  // the 20 the patient now bears of service 923.
  EXPECT_EQ(Lines(), (std::vector<std::string>{"1/2 922 50 25 0", "2/1 923 40 20 3"}));
  EXPECT_EQ(Bills(), (std::vector<std::string>{"1 50 25 0", "2 43 20 3"}));
  EXPECT_EQ(Debits(), C("48"));
  ASSERT_EQ(dayList.size(), 2u);
  EXPECT_EQ(dayList[0].Bill_id, 1);
  EXPECT_EQ(dayList[0].RowID, 2);
  EXPECT_EQ(dayList[1].Bill_id, 2);
  EXPECT_EQ(dayList[1].ProcInfo.Vat_Ratio, C("15"));
  // Every column besides the shares and the VAT is the line's own.
  const db::Result kept = conn().Query(
      "Select Doctor_id, Tech_id, Cur_Proc_Cost, Followup_done, Approval_id, "
      "VAT_Ratio From Bills_b Where Bill_type = 2 And Bill_id = 2 And Row_id = 1");
  ASSERT_EQ(kept.rows.size(), 1u);
  EXPECT_EQ(kept.rows[0][0].AsInt(), 9);
  EXPECT_EQ(kept.rows[0][1].AsInt(), 4);
  EXPECT_EQ(kept.rows[0][2].AsCurrency(), C("40"));
  EXPECT_TRUE(kept.rows[0][3].AsBool());
  EXPECT_EQ(kept.rows[0][4].AsText(), "A-7");
  EXPECT_EQ(kept.rows[0][5].AsCurrency(), C("15"));
}

TEST_P(VisitDay, RepricingIsAllOrNothing) {
  patient.Max_Day_Bear = C("60");
  patient.IsMaxDayBear = true;
  Bill(1);
  Bill(2);
  PostLine(1, 1, 921);
  PostLine(1, 2, 922);
  PostLine(2, 1, 923);
  const std::vector<std::string> lines = Lines();
  const std::vector<std::string> bills = Bills();
  // The ledger cannot be posted: nothing of the repricing may stay.
  conn().Execute("Drop Table Cust_ledger");
  std::vector<PatientProc> dayList;
  DayWriteResult r;
  run([&] { r = RecalcDayLines(patient, kDay, 1, 1, PricingSettingsOfSession(), dayList); });
  EXPECT_FALSE(r.Ok);
  EXPECT_FALSE(r.Error.empty());
  EXPECT_EQ(Lines(), lines);
  EXPECT_EQ(Bills(), bills);
  EXPECT_TRUE(dayList.empty());
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(VisitDay);

}  // namespace
}  // namespace billingtest
