// The company, user, technician and VAT reports end to end on a small clinic: insured and cash bills of two
// contracts, their lines and vouchers, inserted on SQLite and PostgreSQL. Each report is run from its
// registered opener through its dialog, in an Arabic and an English session, and its PDF must carry the
// totals of the fixture; the first page of each is kept as a PNG under test-artifacts/company_vat_reports.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <map>
#include <memory>
#include <set>

#include "core/report_dataset.h"
#include "core/report_tools.h"
#include "core/service_openers.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/report_data.h"
#include "platform/report/template_check.h"
#include "platform/report/template_reader.h"
#include "platform/web/test_driver.h"
#include "report_screens/company_vat/company_vat_records.h"
#include "report_screens/company_vat/company_vat_reports.h"
#include "report_screens/register_company_vat_reports.h"
#include "reports/report_condition.h"
#include "tests/support/report_session_fixture.h"
#include "tests/support/report_test_support.h"

namespace report_screens {
namespace {

namespace fs = std::filesystem;

// The fixture: contract 10 (classes 1 and 2) and contract 11 of company 1 under insurance company 1; insured
// patients 101 and 102, cash patient 103; four insured bills (bill 3 cancelled), two cash bills (one in
// June); vouchers of users 50 and 51.
const char* kFixture[] = {
    "Insert Into Company (Company_id, Name_a, Name_e, Is_active) Values (1, 'شركة الأمل', 'Amal Company', 1)",
    "Insert Into InsuranceCompany (IC_id, Name_a, Name_e) Values (1, 'التأمين الوطني', 'National Insurance')",
    "Insert Into company_Contracts (Contract_id, Company_id, Is_active, IC_id, Contract_Name_a, "
    "Contract_Name_e,"
    " Responsible_Name_a, Responsible_Name_e, Date_Start, Date_End, Date_Stop) Values"
    " (10, 1, 1, 1, 'عقد الأمل', 'Amal contract', 'سالم', 'Salem', 20260101, 20261231, 20261231),"
    " (11, 1, 1, 1, 'عقد الموظفين', 'Staff contract', 'سالم', 'Salem', 20260101, 20261231, 20261231)",
    "Insert Into Contract_Classes (Class_id, Contract_id, Name_a, Name_e, Day_Coverage, Max_Day_Bear) Values"
    " (1, 10, 'الفئة أ', 'Class A', 500, 50), (2, 10, 'الفئة ب', 'Class B', 300, -1)",
    "Insert Into Contract_Service_Cost (Contract_id, Group_id, Proc_id, Cost) Values (10, 1, 9001, 90), (10, "
    "5, 9002, 95)",
    "Insert Into Proc_b (Proc_id, Group_id, Name_a, Name_e, Cost) Values (9001, 1, 'كشف', 'Visit', 100),"
    " (9002, 5, 'أشعة', 'X-ray', 100), (9003, 15, 'دواء', 'Medicine', 15)",
    "Insert Into Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e) Values"
    " (101, 1, 5001, 'سارة العتيبي', 'Sara Alotaibi'), (102, 1, 5002, 'خالد الحربي', 'Khalid Alharbi'),"
    " (103, 1, 5003, 'محمد عبدالله', 'Mohammed Abdullah')",
    "Insert Into Customer_Contracts (Cust_id, Contract_id, Contract_Class_id, Contract_Card_id) Values"
    " (101, 10, 1, 'C-1'), (102, 10, 2, 'C-2'), (102, 11, 0, 'S-2')",
    "Insert Into Doctors (Doctor_id, Name_a, Name_e) Values (7, 'د. ليلى', 'Dr. Layla')",
    "Insert Into technical_b (Tech_id, Clinic_id, TechName_a, TechName_e, Job) Values"
    " (3, 1, 'فني الأشعة', 'Radiology technician', 'X-ray'), (4, 2, 'فني المختبر', 'Lab technician', 'Lab')",
    // Two cashiers of the group 40, which writes no vouchers.
    "Insert Into secUsers (User_id, Parent_id, User_name) Values (40, 0, 'cashiers'), (50, 40, 'layla'),"
    " (51, 40, 'omar')",
    "Insert Into Bills_a (Bill_type, Bill_id, Bill_date, Bill_time, Duty_type, Doctor_id, Clinic_id, Cust_id,"
    " Contract_id, Contract_class_id, Total_Cost, Co_disc, Pat_disc, Amount, Deleted, VAT_B) Values"
    " (2, 1, 20260503, 930, 0, 7, 1, 101, 10, 1, 115, 80, 0, 20, 0, 15),"
    " (2, 2, 20260510, 1000, 0, 7, 1, 102, 10, 2, 230, 150.5, 10, 50, 0, 30),"
    " (2, 3, 20260512, 1100, 0, 7, 2, 101, 10, 1, 57.5, 40, 0, 0, 1, 7.5),"
    " (2, 4, 20260520, 1200, 0, 7, 2, 102, 11, 0, 100, 60, 0, 40, 0, 13.0435),"
    " (1, 1, 20260504, 800, 0, 7, 1, 103, 0, 0, 115, 0, 5, 110, 0, 14.3478),"
    " (1, 2, 20260615, 800, 0, 7, 1, 103, 0, 0, 200, 0, 0, 200, 0, 26.087)",
    "Insert Into Bills_b (Bill_type, Bill_id, Row_id, Proc_id, Qty, Unit_price, Co_disc, Pat_disc, Tech_id) "
    "Values"
    " (2, 1, 1, 9001, 1, 100, 70, 0, 3), (2, 1, 2, 9003, 1, 15, 10, 0, 0), (2, 2, 1, 9002, 2, 100, 150.5, "
    "10, 3),"
    " (2, 3, 1, 9001, 1, 50, 40, 0, 3), (2, 4, 1, 9002, 1, 87, 60, 0, 0), (1, 1, 1, 9001, 1, 100, 0, 5, 4),"
    " (1, 2, 1, 9002, 1, 174, 0, 0, 4)",
    "Insert Into Vouchers (Trans_type, Trans_id, Trans_date, Trans_time, Clinic_id, Cust_id, Bill_type, "
    "Bill_id,"
    " Debits, Credits, Pay_method, User_id, Deleted) Values"
    " (0, 1, 20260503, 935, 1, 101, 2, 1, 0, 20, 0, 50, 0), (0, 2, 20260510, 1005, 1, 102, 2, 2, 0, 50, 2, "
    "50, 0),"
    " (0, 3, 20260504, 805, 1, 103, 1, 1, 0, 110, 0, 50, 0), (1, 4, 20260505, 900, 1, 103, 1, 1, 10, 0, 0, "
    "50, 0),"
    " (0, 5, 20260504, 810, 1, 103, 1, 1, 0, 99, 0, 51, 0), (0, 6, 20260504, 815, 1, 103, 1, 1, 0, 77, 0, "
    "50, 1),"
    " (2, 7, 20260506, 900, 1, 103, 1, 1, 0, 5, 0, 50, 0), (0, 8, 20260615, 900, 1, 103, 1, 2, 0, 200, 0, "
    "50, 0)",
};

const char* kKeys[] = {"Rep_450", "Rep_442", "Rep_438", "Rep_441", "Rep_440", "Rep_458", "Rep_506",
                       "Rep_413", "Rep_445", "Rep_447", "Rep_451", "Rep_508", "Rep_509", "Rep_VAT_TAX"};

// A stand-in for the company claim template when it is not delivered: the claim totals of the statement.
const char* kClaimProbe =
    "<TfrxReport><TfrxReportPage Name=\"Page1\"><TfrxReportTitle Name=\"T\" Top=\"0\" Height=\"30\">"
    "<TfrxMemoView Name=\"M\" Left=\"0\" Top=\"0\" Width=\"600\" Height=\"20\" Text=\"[_CompanyE] "
    "[_ICNameE]\"/>"
    "</TfrxReportTitle><TfrxMasterData Name=\"MasterData1\" Top=\"40\" Height=\"20\" DataSet=\"db\">"
    "<TfrxMemoView Name=\"C\" Left=\"0\" Top=\"0\" Width=\"100\" Height=\"20\" "
    "Text=\"[db.&quot;Cust_id&quot;]\"/>"
    "</TfrxMasterData><TfrxReportSummary Name=\"S\" Top=\"70\" Height=\"20\">"
    "<TfrxMemoView Name=\"Sum\" Left=\"0\" Top=\"0\" Width=\"600\" Height=\"20\" "
    "DisplayFormat.Kind=\"fkNumeric\""
    " DisplayFormat.FormatStr=\"#,##0.00\" Text=\"[SUM(&lt;db.&quot;TotalGross&quot;&gt;, MasterData1)]"
    " [SUM(&lt;db.&quot;PBear&quot;&gt;, MasterData1)] [SUM(&lt;db.&quot;ReqFrComp&quot;&gt;, "
    "MasterData1)]\"/>"
    "</TfrxReportSummary></TfrxReportPage></TfrxReport>";

class CompanyVatReports : public reporttest::ReportSessionTest {
 protected:
  void SetUp() override {
    ReportSessionTest::SetUp();
    if (IsSkipped()) return;
    for (const char* sql : kFixture) conn().Execute(sql);
    CopyReportTemplates(REPORTS_TEMPLATES_DIR);
    if (!fs::exists(ReportsFolder() / "505.fr3")) std::ofstream(ReportsFolder() / "505.fr3") << kClaimProbe;
    RegisterCompanyVatReports();
  }

  // A user outside the administrators, holding (or refused) the Open right of each report.
  std::unique_ptr<web::TestDriver> Start(bool arabic, bool allowed = true) {
    return StartSession(arabic, {.user = 50, .group = 0, .more = [allowed](core::TUniMainModule& m) {
                                   for (const char* key : kKeys)
                                     m.ScreenRights.push_back({key, "", "", allowed, false, false, false});
                                 }});
  }

 public:
  // Chooses the item of a code combo whose code is code.
  static bool ChooseCode(web::TestDriver& d, const std::string& combo, const std::string& code) {
    web::Json items = d.prop(combo, "items");
    for (size_t i = 0; i < items.size(); ++i)
      if (items.at(i).asString().rfind(code + ":", 0) == 0) return d.choose(combo, static_cast<int>(i));
    return false;
  }

 protected:
  static int Viewers(web::TestDriver& d) {
    int n = 0;
    for (const auto& id : d.formIds()) n += d.formCaption(id) == "Report" || d.formCaption(id) == "تقرير";
    return n;
  }

  // Keeps the first page as a PNG for looking at.
  void KeepFirstPage(const std::string& pdf, const std::string& name) {
    fs::path dir = fs::current_path() / "test-artifacts" / "company_vat_reports" /
                   (engine() == db::Engine::SQLite ? "sqlite" : "postgresql");
    fs::create_directories(dir);
    int rc = -1;
    report::test::Run(
        "pdftoppm -png -r 60 -f 1 -l 1 -singlefile '" + pdf + "' '" + (dir / name).string() + "' 2>&1", &rc);
    EXPECT_EQ(rc, 0);
  }
};

// One run of a report: the opener, the dialog's entries, Ok; and the texts its PDF must carry.
struct Run {
  const char* name;
  const char* opener;
  std::function<void(web::TestDriver&)> enter;
  std::vector<std::string> expected;  // amounts and counts, in both languages
  std::vector<std::string> english;   // English texts
  std::vector<std::string> absent = {};
};

auto Type(const char* control, const char* text) {
  return [=](web::TestDriver& d) { ASSERT_TRUE(d.type(control, text)); };
}

std::vector<Run> Runs() {
  auto may = [](web::TestDriver& d) { ASSERT_TRUE(d.type("DateRange_", "01/05/2026 31/05/2026")); };
  auto mayTwo = [](web::TestDriver& d) {
    ASSERT_TRUE(d.type("DateFrom_", "01/05/2026"));
    ASSERT_TRUE(d.type("DateTo_", "31/05/2026"));
  };
  return {
      // Contract 10: its two live bills; the cancelled one is left out.
      {"450",
       "PrintRep450",
       [](auto& d) { ASSERT_TRUE(CompanyVatReports::ChooseCode(d, "Contract_id", "10")); },
       {"5001", "5002"},
       {"Company Bills", "Amal contract", "Sara Alotaibi", "Khalid Alharbi"},
       {"Cancelled", "12/05/2026"}},
      // No contract: every insured bill, the cancelled one marked.
      {"450", "PrintRep450", [](auto&) {}, {"12/05/2026", "20/05/2026"}, {"Cancelled", "Staff contract"}},
      // The live insured bills of May: 115 + 230 + 100; discounts 80 + 160.5 + 60; net 144.5.
      {"442", "PrintRep442", mayTwo, {"445.00", "300.50", "144.50"}, {"Companies Income", "Staff contract"}},
      // Contract 10, class A, totals: bill 1 alone.
      {"438",
       "PrintRep438",
       [=](auto& d) {
         may(d);
         ASSERT_TRUE(CompanyVatReports::ChooseCode(d, "Contract_id", "10"));
         ASSERT_TRUE(CompanyVatReports::ChooseCode(d, "Class_id", "1"));
       },
       {"115.00", "80.00", "35.00"},
       {"Company Statement", "Class A"}},
      // The same in detail: its two lines.
      {"438_1",
       "PrintRep438",
       [=](auto& d) {
         may(d);
         ASSERT_TRUE(CompanyVatReports::ChooseCode(d, "Contract_id", "10"));
         ASSERT_TRUE(CompanyVatReports::ChooseCode(d, "Class_id", "1"));
         ASSERT_TRUE(d.choose("Kind", 1));
       },
       {"115.00", "15.00"},
       {"Visit", "Medicine"}},
      // The insurance company: every contract of it.
      {"441",
       "PrintRep441",
       [=](auto& d) {
         may(d);
         ASSERT_TRUE(CompanyVatReports::ChooseCode(d, "InsuranceCo", "1"));
       },
       {"445.00", "144.50"},
       {"Insurance Company Statement", "National Insurance"}},
      // Contract 10's beneficiaries, the class box unticked: the lines of bills 1 and 2.
      {"440",
       "PrintRep440",
       [=](auto& d) {
         may(d);
         ASSERT_TRUE(CompanyVatReports::ChooseCode(d, "InsuranceCo", "1"));
         ASSERT_TRUE(CompanyVatReports::ChooseCode(d, "Contract_id", "10"));
       },
       {"315.00", "240.50", "74.50"},
       {"Beneficiary Statement", "X-ray"}},
      // A class picked and its box unticked again: the class no longer limits the rows.
      {"440",
       "PrintRep440",
       [=](auto& d) {
         may(d);
         ASSERT_TRUE(CompanyVatReports::ChooseCode(d, "InsuranceCo", "1"));
         ASSERT_TRUE(CompanyVatReports::ChooseCode(d, "Contract_id", "10"));
         ASSERT_TRUE(d.check("ClassCheckbox", true));
         ASSERT_TRUE(CompanyVatReports::ChooseCode(d, "Class_id", "2"));
         ASSERT_TRUE(d.check("ClassCheckbox", false));
       },
       {"315.00"},
       {}},
      // Ticked: class B's line alone.
      {"440",
       "PrintRep440",
       [=](auto& d) {
         may(d);
         ASSERT_TRUE(CompanyVatReports::ChooseCode(d, "InsuranceCo", "1"));
         ASSERT_TRUE(CompanyVatReports::ChooseCode(d, "Contract_id", "10"));
         ASSERT_TRUE(d.check("ClassCheckbox", true));
         ASSERT_TRUE(CompanyVatReports::ChooseCode(d, "Class_id", "2"));
       },
       {"200.00", "160.50"},
       {"Khalid Alharbi"},
       {"315.00", "Sara Alotaibi"}},
      // Claims: gross 115 + 200, patients bear 35 + 49.5, asked of the company 80 + 150.5.
      {"458",
       "PrintRep458",
       [=](auto& d) {
         mayTwo(d);
         ASSERT_TRUE(CompanyVatReports::ChooseCode(d, "Contract_id", "10"));
       },
       {"315.00", "84.50", "230.50"},
       {"Amal Company", "Sara Alotaibi", "Khalid Alharbi"}},
      {"506_1",
       "PrintRep506",
       [](auto&) {},
       {"500.00", "300.00"},
       {"Class A", "Class B", "Staff contract", "No limit"}},
      {"506_2",
       "PrintRep506",
       [](auto& d) { ASSERT_TRUE(d.choose("Choice", 1)); },
       {"90.00", "95.00"},
       {"X-ray", "Visit"}},
      // User 50 in May: receipts 20 + 50 + 110, one refund of 10; cancelled, adjustments and June left out.
      {"413",
       "PrintRep413",
       may,
       {"180.00", "10.00"},
       {"layla", "Collecting slip", "Outlay slip", "Credit card", "09:35"}},
      // User 50's insured bills: credits 70, cost 345, net 104.5, paid 70, rest 34.5.
      {"445",
       "PrintRep445",
       [=](auto& d) {
         may(d);
         ASSERT_TRUE(CompanyVatReports::ChooseCode(d, "UserDropDownlist", "50"));
       },
       {"70.00", "345.00", "104.50", "34.50"},
       {"User Funds Income - 50: layla"}},
      {"445_1",
       "PrintRep445",
       [=](auto& d) {
         may(d);
         ASSERT_TRUE(CompanyVatReports::ChooseCode(d, "UserDropDownlist", "50"));
         ASSERT_TRUE(d.choose("Kind", 1));
       },
       {"110.00", "10.00", "115.00"},
       {"Mohammed Abdullah"},
       {"209.00"}},  // omar's 99 is not layla's
      // May by month, every user and every kind of voucher: credits 20 + 50 + 110 + 99 + 5 (the adjustment),
      // debits 10; the costs of three bills.
      {"447", "PrintRep447", may, {"284.00", "10.00", "460.00"}, {"Statistical Funds income"}},
      // The bills of the period only: June's bill is left out.
      {"451",
       "PrintRep451",
       may,
       {"03/05/2026", "04/05/2026", "20/05/2026"},
       {"Bills Release", "Dr. Layla"},
       {"15/06/2026", "12/05/2026"}},
      {"451",
       "PrintRep451",
       [=](auto& d) {
         may(d);
         ASSERT_TRUE(d.choose("PatientKind", 1));
       },
       {"5001", "5002"},
       {"Company patient"},
       {"5003"}},
      {"508", "PrintRep508", nullptr, {"3", "4"}, {"Radiology technician", "Lab technician"}},
      // Technicians' lines in May: 100 + 200 + 100.
      {"509", "PrintRep509", mayTwo, {"400.00", "300.00"}, {"Radiology technician", "Lab technician"}},
      // VAT of May on the live bills: 15 + 30 + 13.0435 + 14.3478.
      {"Tax_rep", "PrintRepVATTAX", may, {"72.39", "487.61", "560.00"}, {"VAT Report", "Sara Alotaibi"}},
  };
}

TEST_P(CompanyVatReports, EachReportPrintsItsTotalsInBothLanguages) {
  std::set<std::string> kept;
  for (bool arabic : {false, true}) {
    for (const auto& run : Runs()) {
      SCOPED_TRACE(std::string(run.name) + (arabic ? " Arabic" : " English"));
      auto d = Start(arabic);
      d->run([&] { core::RunOpener(run.opener); });
      if (run.enter) {
        run.enter(*d);
        ASSERT_TRUE(d->click("btnOk"));
      }
      for (const auto& box : d->boxes()) ADD_FAILURE() << box.text;
      ASSERT_EQ(Viewers(*d), 1);
      std::string pdf = LastPdf(*d);
      ASSERT_TRUE(fs::is_regular_file(pdf));
      std::string shot = std::string(run.name) + (arabic ? "-ar" : "-en");
      if (kept.insert(shot).second) KeepFirstPage(pdf, shot);  // one page per report and language
      std::string text = report::test::Run("pdftotext -layout '" + pdf + "' - 2>/dev/null");
      for (const auto& t : run.expected) EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
      for (const auto& t : run.absent) EXPECT_EQ(text.find(t), std::string::npos) << t << "\n" << text;
      if (!arabic) {
        for (const auto& t : run.english) EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
      }
    }
  }
}

// The VAT statement itself: the period's tax to the last of its four decimals, the net by the tax mode,
// cancelled bills and other periods left out, and the patient kind.
TEST_P(CompanyVatReports, VatTotalsAreExactAndFollowTheTaxMode) {
  auto d = Start(false);
  struct Case {
    const char* what;
    bool before, after, bear;
    reports::TPatientKind kind;
    const char* vat;
    const char* net;
    int rows;
  } cases[] = {
      {"no tax mode: the net before deduction", false, false, false, reports::TPatientKind::All, "72.3913",
       "487.6087", 4},
      {"before deduction", true, false, false, reports::TPatientKind::All, "72.3913", "487.6087", 4},
      {"after deduction: less the patient discount", false, true, false, reports::TPatientKind::All,
       "72.3913", "472.6087", 4},
      {"on the bear: less the company share", false, false, true, reports::TPatientKind::All, "72.3913",
       "197.1087", 4},
      {"company bills", false, false, false, reports::TPatientKind::Company, "58.0435", "386.9565", 3},
      {"cash bills", false, false, false, reports::TPatientKind::Cash, "14.3478", "100.6522", 1},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.what);
    d->run([&] {
      reports::TReportCondition where("Bills_a.Deleted = 0");
      where.AddDateRange("01/05/2026 31/05/2026", "Bills_a.Bill_date");
      where.AddPatientKind(c.kind);
      std::string sql = VatSQL(c.before, c.after, c.bear);
      lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
      db.CommandText = where.Apply(sql);
      db.Parameters = where.ParamsFor(sql);
      db.Open();
      db::Currency vat, net;
      int rows = 0;
      for (db.First(); !db.Eof(); db.Next(), ++rows) {
        vat += db.FieldByName("VAT_B").AsCurrency();
        net += db.FieldByName("NetTotal_Cost").AsCurrency();
      }
      EXPECT_EQ(rows, c.rows);
      EXPECT_EQ(vat.ToFixed(4), c.vat);
      EXPECT_EQ(net.ToFixed(4), c.net);
    });
  }
}

// The monthly funds statistics: two bills of one month with the same figures both count.
TEST_P(CompanyVatReports, MonthlyFundsCountEveryBillOnce) {
  conn().Execute(
      "Insert Into Bills_a (Bill_type, Bill_id, Bill_date, Clinic_id, Cust_id, Total_Cost, Co_disc, "
      "Pat_disc, Amount,"
      " Deleted) Values (1, 10, 20260705, 1, 103, 50, 0, 5, 45, 0), (1, 11, 20260706, 1, 103, 50, 0, 5, 45, "
      "0)");
  conn().Execute(
      "Insert Into Vouchers (Trans_type, Trans_id, Trans_date, Clinic_id, Cust_id, Bill_type, Bill_id, "
      "Credits,"
      " Deleted) Values (0, 20, 20260705, 1, 103, 1, 10, 45, 0), (0, 21, 20260706, 1, 103, 1, 11, 30, 0),"
      " (0, 22, 20260707, 1, 103, 1, 11, 15, 0)");
  auto d = Start(false);
  d->run([&] {
    reports::TReportCondition where("Vouchers.Deleted=0");
    where.AddDateRange("01/07/2026 31/07/2026", "Vouchers.Trans_date");
    std::string sql = Rep447SQL();
    lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
    db.CommandText = where.Apply(sql);
    db.Parameters = where.ParamsFor(sql);
    db.Open();
    ASSERT_FALSE(db.IsEmpty());
    db.First();
    EXPECT_EQ(db.FieldByName("Year_").AsInteger(), 2026);
    EXPECT_EQ(db.FieldByName("Month_").AsInteger(), 7);
    EXPECT_EQ(db.FieldByName("Credit").AsCurrency().ToFixed(2), "90.00");
    EXPECT_EQ(db.FieldByName("TotalCost").AsCurrency().ToFixed(2), "100.00");
    EXPECT_EQ(db.FieldByName("NetCost").AsCurrency().ToFixed(2), "90.00");
    EXPECT_EQ(db.FieldByName("Rest").AsCurrency().ToFixed(2), "0.00");
    db.Next();
    EXPECT_TRUE(db.Eof());
  });
}

// Every delivered template of these reports uses only the data sets, fields and variables its report
// supplies.
TEST_P(CompanyVatReports, TemplatesUseOnlyWhatTheirReportsSupply) {
  auto d = Start(false);
  struct Template {
    std::string file, dataset, sql;
    std::vector<std::string> variables;
  };
  std::vector<Template> templates = {
      {"450", "db", Rep450SQL(), {}},
      {"442", "db2", CompanyBillsSQL(), {"_Title"}},
      {"441", "db2", CompanyBillsSQL(), {"_Title"}},
      {"438", "db", CompanyBillTotalsSQL(), {"_Title"}},
      {"438_1", "db2", CompanyBillLinesSQL(), {"_Title"}},
      {"440", "db2", CompanyBillLinesSQL(), {"_Title"}},
      {"506_1", "db2", Rep506ClassesSQL(), {"_Title"}},
      {"506_2", "db2", Rep506PricesSQL(), {"_Title"}},
      {"413", "db", Rep413SQL(), {"_Title", "TimeAM_PM"}},
      {"445", "db2", Rep445SQL(true), {"_Title", "UserName"}},
      {"445_1", "db3", Rep445SQL(false), {"_Title", "UserName"}},
      {"447", "db", Rep447SQL(), {"_Title"}},
      {"451", "db", Rep451SQL(), {"_Title", "TimeAM_PM"}},
      {"508", "db", Rep508SQL(), {}},
      {"509", "db", Rep509SQL(), {"_Title"}},
      {"Tax_rep", "db", VatSQL(false, false, false), {"_Title"}},
  };
  for (const auto& t : templates)
    for (const char* suffix : {"", "e"}) {
      std::string file = t.file + suffix + ".fr3";
      SCOPED_TRACE(file);
      d->run([&] {
        lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
        reports::TReportCondition none;
        db.CommandText = none.Apply(t.sql);
        db.Open();
        report::ReportData data;
        core::SetReportHeaderVariables(data, core::TFirmInfo{}, *suffix == 0);
        data.AddDataSet(t.dataset, core::DataSetRows(db));
        for (const auto& v : t.variables) data.SetVariable(v, db::Variant(""));
        report::Template parsed;
        ASSERT_NO_THROW(parsed = report::ReadTemplateFile(std::string(REPORTS_TEMPLATES_DIR) + "/" + file));
        EXPECT_EQ(report::CheckTemplateNames(parsed, data), std::vector<std::string>{});
      });
    }
}

// Checks of the dialogs: each refusal ends the run with its message and prints nothing.
TEST_P(CompanyVatReports, DialogChecksRefuseWithTheirMessages) {
  struct Case {
    const char* opener;
    std::function<void(web::TestDriver&)> enter;
    const char* message;
  } cases[] = {
      {"PrintRep438", Type("DateRange_", " "), "Please enter date or date range."},
      {"PrintRep438", [](auto&) {}, "Invalid company."},
      {"PrintRep438", [](auto& d) { ASSERT_TRUE(CompanyVatReports::ChooseCode(d, "Contract_id", "11")); },
       "Invalid company class name."},  // contract 11 has no class
      {"PrintRep441", [](auto&) {}, "Invalid Insurance Company."},
      {"PrintRep441",
       [](auto& d) {
         ASSERT_TRUE(CompanyVatReports::ChooseCode(d, "InsuranceCo", "1"));
         ASSERT_TRUE(d.check("CompanyCheckbox", true));
       },
       "Invalid company."},
      {"PrintRep458", Type("DateTo_", ""), "Please enter date or date range."},
      {"PrintRep458", [](auto&) {}, "Invalid company."},
      {"PrintRep442",
       [](auto& d) {
         ASSERT_TRUE(d.type("DateFrom_", ""));
         ASSERT_TRUE(d.type("DateTo_", ""));
       },
       "Please enter date or date range."},
      {"PrintRep442", Type("DateFrom_", "31/13/2026"), "The date is not valid."},
      {"PrintRep506", [](auto& d) { ASSERT_TRUE(d.check("cbInsurance", true)); },
       "Invalid Insurance Company."},
      {"PrintRep413", Type("DateRange_", "01/05/2026 02/05/2026 03/05/2026"),
       "Incorrect date range. You can only enter one date or two dates separated by blank space."},
      {"PrintRep445", [](auto&) {}, "Invalid User Name"},
      {"PrintRepVATTAX", [](auto& d) { ASSERT_TRUE(d.check("ClinicCheckbox", true)); },
       "Please specify the clinic."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(std::string(c.opener) + ": " + c.message);
    auto d = Start(false);
    d->run([&] { core::RunOpener(c.opener); });
    c.enter(*d);
    ASSERT_TRUE(d->click("btnOk"));
    ASSERT_FALSE(d->boxes().empty());
    EXPECT_EQ(d->boxes().back().text, c.message);
    EXPECT_EQ(Viewers(*d), 0);
  }
}

// Without the screen key's "Open" right nothing opens and nothing is said; the VAT report answers to its
// catalogue name too, and the user's daily income starts on the logged-in user.
TEST_P(CompanyVatReports, OpenersFollowTheOpenRight) {
  auto refused = Start(false, false);
  for (const char* opener : {"PrintRep450", "PrintRep508", "PrintRepVATTAX", "VAT_Report"})
    refused->run([&] { core::RunOpener(opener); });
  EXPECT_EQ(refused->formIds().size(), 0u);
  EXPECT_TRUE(refused->boxes().empty());

  auto allowed = Start(false);
  allowed->run([] { core::RunOpener("VAT_Report"); });
  EXPECT_EQ(allowed->formCaption(allowed->formIds().back()), "VAT Report");
  auto user = Start(false);
  user->run([] { core::RunOpener("PrintRep413"); });
  web::Json items = user->prop("User_id", "items");
  int index = static_cast<int>(user->prop("User_id", "index").asInt(-1));
  ASSERT_GE(index, 0);
  EXPECT_EQ(items.at(static_cast<size_t>(index)).asString(), "50: layla");
}

// The users' income reports offer users, never their groups.
TEST_P(CompanyVatReports, UserListsOfferUsersOnly) {
  auto d = Start(false);
  for (const auto& [opener, list] :
       {std::pair{"PrintRep413", "User_id"}, {"PrintRep445", "UserDropDownlist"}}) {
    SCOPED_TRACE(opener);
    d->run([opener = opener] { core::RunOpener(opener); });
    std::set<std::string> items;
    const web::Json shown = d->prop(list, "items");
    for (const auto& item : shown.items()) items.insert(item.asString());
    EXPECT_TRUE(items.count("50: layla") && items.count("51: omar"));
    EXPECT_FALSE(items.count("40: cashiers"));
    d->click("btnCancel");
  }
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(CompanyVatReports);

}  // namespace
}  // namespace report_screens
