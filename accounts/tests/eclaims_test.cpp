// E-claims staging: the rows each bill stages in the exchange's format (summed services, skipped price-0
// lines, the diagnosis only for a listed code, the rules for provider, payer, sex, nationality and dates),
// staging twice adding nothing, one transaction per claim with every failure told; the staging screen's
// search, ticks, send, rights and report 460_Claim; the diagnosis codes list.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "accounts/eclaims/eclaim_report.h"
#include "accounts/eclaims/eclaim_source.h"
#include "accounts/eclaims/eclaim_staging.h"
#include "accounts/eclaims/list_dignosis_codes.h"
#include "accounts/eclaims/waseel_navigator.h"
#include "accounts/register_eclaims.h"
#include "core/named_commands.h"
#include "core/report_tools.h"
#include "core/service_openers.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"
#include "platform/report/report_data.h"
#include "platform/report/template_check.h"
#include "platform/report/template_reader.h"
#include "platform/web/combo_box.h"
#include "platform/web/session.h"
#include "platform/web/test_driver.h"
#include "tests/support/list_screen_fixture.h"

namespace accountstest {
namespace {

namespace fs = std::filesystem;

constexpr int kEclaimsToday = 20260601;
constexpr const char* kFirm = "مجمع عيادات النخبة الطبية التخصصي";  // 33 characters, 60-odd bytes

class EClaims : public masterdatatest::ListScreenTest {
 protected:
  void SetUp() override {
    ListScreenTest::SetUp();
    if (IsSkipped()) return;
    accounts::RegisterEClaimScreens();
    for (const char* sql : {
             // Insurer 1 names its payer and administrator; insurer 2 neither.
             "Insert Into InsuranceCompany (IC_id, Name_a, Name_e, PAYERID, TPACompany_id) Values (1, "
             "'بوبا', "
             "'Bupa Co', 'PAY-01', 7)",
             "Insert Into InsuranceCompany (IC_id, Name_a, Name_e) Values (2, 'التعاونية', 'Tawuniya')",
             "Insert Into Company (Company_id, Name_a, Name_e) Values (1, 'شركة النور', 'Nour Co')",
             "Insert Into company_Contracts (Contract_id, Company_id, IC_id, Policy_id, Contract_Name_a, "
             "Contract_Name_e, Responsible_Name_a, Responsible_Name_e) Values (1, 1, 1, 'POL-1', 'ع1', 'C1', "
             "'-', "
             "'-')",
             "Insert Into company_Contracts (Contract_id, Company_id, IC_id, Policy_id, Contract_Name_a, "
             "Contract_Name_e, Responsible_Name_a, Responsible_Name_e) Values (2, 1, 2, 'POL-2', 'ع2', 'C2', "
             "'-', "
             "'-')",
             // A woman of nationality 1 born 1990-05-14; a man without nationality, born on a Hijri date.
             "Insert Into Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e, Family_nameA, "
             "Family_nameE, National_id, Birth_date, Cust_Age, Female, Insurance_id) Values (1, 1, 501, "
             "'سارة', "
             "'Sara', 'العتيبي', 'Alotaibi', 1, 19900514, 36, 1, 'M-501')",
             "Insert Into Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e, Family_nameA, "
             "Family_nameE, National_id, Birth_date, Female, Insurance_id) Values (2, 1, 502, 'خالد', "
             "'Khalid', "
             "'الحربي', 'Alharbi', 0, 14100101, 0, 'M-502')",
             "Insert Into Doctors (Doctor_id, Name_a, Name_e) Values (5, 'د. منى', 'Dr. Mona')",
             "Insert Into LClinic (Item_id, Name_a, Name_e, WaseelDepartmentCode_id) Values (50, 'الباطنة', "
             "'Internal', 'D10')",
             "Insert Into LClinic (Item_id, Name_a, Name_e, WaseelDepartmentCode_id) Values (51, 'الأسنان', "
             "'Dental', '')",
             "Insert Into Proc_b (Proc_id, Group_id, Name_a, Name_e) Values (901, 1, 'كشف', 'Consultation')",
             "Insert Into Proc_b (Proc_id, Group_id, Name_a, Name_e) Values (902, 1, 'حشو', 'Filling')",
             "Insert Into Proc_b (Proc_id, Group_id, Name_a, Name_e) Values (903, 1, 'متابعة', 'Follow-up')",
             // Two code rows share a text: the first is the one claimed.
             "Insert Into DiagnosisCodes (Item_id, Diagnosis_Description, DxCodeType_id, DxCode) Values (1, "
             "'Acute sinusitis', '01', 'J01')",
             "Insert Into DiagnosisCodes (Item_id, Diagnosis_Description, DxCodeType_id, DxCode) Values (2, "
             "'Sinusitis again', '01', 'J01')",
         })
      Exec(sql);
    // Bill 101: Sara, insurer 1, a listed code; two consultations (one at 10.005), a filling on two teeth,
    // a free follow-up.
    Bill(101, 20260510, 1, 1, 50, "'J01'", "260.005", "200", "10", "20260420");
    Line(101, 1, 901, 1, "10.005", "8", "1");
    Line(101, 2, 901, 2, "10", "16", "2");
    Line(101, 3, 902, 1, "120", "90", "3", "'11'");
    Line(101, 4, 902, 1, "120", "90", "3", "'12'");
    Line(101, 5, 903, 1, "0", "0", "0");
    // Bill 102: Khalid, insurer 2, a code the list does not hold, a clinic without a department code.
    Bill(102, 20260511, 2, 2, 51, "'ZZZ9'", "100", "80", "0", "20260401");
    Line(102, 1, 902, 1, "100", "80", "0");
  }
  void TearDown() override {
    core::Withdraw(core::SendWaseelRequest);
    core::Withdraw(core::ListDiagnosisCode);
    ListScreenTest::TearDown();
  }

  void Bill(int id, int date, int contract, int cust, int clinic, const char* dx, const char* total,
            const char* co, const char* pat, const char* lmp, int deleted = 0) {
    Exec(
        "Insert Into Bills_a (Bill_type, Bill_id, Bill_date, Doctor_id, Clinic_id, Cust_id, Contract_id, "
        "Total_Cost, Co_disc, Pat_disc, Deleted, DIAGNOSISCODE, MAINSYMPTOM, TEMPERATURE, "
        "LASTMENSTRUATIONPERIOD) Values (2, " +
        std::to_string(id) + ", " + std::to_string(date) + ", 5, " + std::to_string(clinic) + ", " +
        std::to_string(cust) + ", " + std::to_string(contract) + ", " + total + ", " + co + ", " + pat +
        ", " + std::to_string(deleted) + ", " + dx + ", 'Headache', 38.5, " + lmp + ")");
  }
  void Line(int bill, int row, int proc, int qty, const char* price, const char* co, const char* pat,
            const char* tooth = "Null") {
    Exec(
        "Insert Into Bills_b (Bill_type, Bill_id, Row_id, Proc_id, Qty, Unit_price, Co_disc, Pat_disc, "
        "TOOTHNO) Values (2, " +
        std::to_string(bill) + ", " + std::to_string(row) + ", " + std::to_string(proc) + ", " +
        std::to_string(qty) + ", " + price + ", " + co + ", " + pat + ", " + tooth + ")");
  }

  accounts::EClaimStagingResult Stage(const std::vector<int32_t>& bills, const std::string& firm = kFirm) {
    accounts::EClaimStagingResult r;
    driver->run([&] {
      r = accounts::StageEClaims(core::UniMainModule()->Conn.Database(), bills, {firm, kEclaimsToday});
    });
    return r;
  }

  // Every staged row of the five tables as text, one line per row, in key order; null shows as "~".
  std::string Staged() {
    std::string out;
    for (const char* sql : {"Select * From wsl_invoices Order By INVOICENO",
                            "Select * From wsl_service_details Order By INVOICENO, "
                            "SERVICECODE",
                            "Select * From wsl_claim_diagnosis Order By PROVCLAIMNO",
                            "Select * From wsl_geninfo Order By PROVCLAIMNO",
                            "Select * From wsl_claim_illness Order By PROVCLAIMNO"}) {
      for (const auto& row : conn().Query(sql).rows) {
        for (const auto& v : row) out += (v.IsNull() ? "~" : Shown(v)) + "|";
        out += "\n";
      }
    }
    return out;
  }
  // Amounts with two decimals and dates without a time, whichever engine read them.
  static std::string Shown(const db::Variant& v) {
    if (v.Type() == db::VarType::Currency || v.Type() == db::VarType::Float) return v.AsCurrency().ToFixed(2);
    return v.AsText();
  }
  // One row of a staging table as column -> shown value.
  std::map<std::string, std::string> Row(const std::string& sql) {
    db::Result r = conn().Query(sql);
    std::map<std::string, std::string> out;
    if (r.rows.empty()) return out;
    for (size_t c = 0; c < r.columns.size(); ++c) {
      std::string name = r.columns[c].name;
      for (char& ch : name) ch = static_cast<char>(toupper(static_cast<unsigned char>(ch)));
      out[name] = r.rows[0][c].IsNull() ? "~" : Shown(r.rows[0][c]);
    }
    return out;
  }
  int Count(const std::string& table) { return std::stoi(Scalar("Select Count(*) From " + table)); }

  accounts::TWaseelNavigator* Screen() {
    accounts::TWaseelNavigator* f = nullptr;
    driver->run([&] { f = driver->session().find<accounts::TWaseelNavigator>(); });
    return f;
  }
  void OpenScreen() {
    driver->run([] {
      core::UniMainModule()->SetupData.FirmInfo.FirmName = "Elite Clinics";
      core::CallProc("SendWaseelRequest");
    });
  }
  // The item of the insurer in the screen's combo.
  void ChooseInsurer(int IC_id) {
    auto* f = Screen();
    ASSERT_NE(f, nullptr);
    int item = -1;
    driver->run([&] {
      for (size_t i = 0; i < f->cbInsuranceComp->items().size(); ++i) {
        if (f->cbInsuranceComp->items()[i].en.rfind(std::to_string(IC_id) + ":", 0) == 0)
          item = static_cast<int>(i);
      }
    });
    ASSERT_GE(item, 0);
    ASSERT_TRUE(driver->choose("cbInsuranceComp", item));
  }
};

TEST_P(EClaims, EachBillStagesOnceInTheExchangeFormat) {
  accounts::EClaimStagingResult r = Stage({101, 102});
  EXPECT_TRUE(r.AllSent()) << (r.Failures.empty() ? "" : r.Failures[0].English);
  EXPECT_EQ(r.Sent, 2);

  // Invoices: totals as the exchange names them (patient share = total - company - patient discount).
  EXPECT_EQ(Row("Select * From wsl_invoices Where INVOICENO = '101'"),
            (std::map<std::string, std::string>{{"INVOICENO", "101"},
                                                {"PROVCLAIMNO", "101"},
                                                {"INVOICEDATE", "2026-05-10"},
                                                {"INVOICEDEPT", "50"},
                                                {"TOTINVGRSAMT", "260.01"},
                                                {"TOTINVDISC", "0.00"},
                                                {"TOTINVPATSHARE", "50.01"},
                                                {"TOTINVNETAMT", "210.00"}}));
  // The two consultations are one row (3 units, their amounts summed, the unit price their average); the
  // fillings one row with both teeth; the free follow-up none.
  const std::string services = [&] {
    std::string out;
    for (const auto& row :
         conn()
             .Query("Select SERVICECODE, SERVICEDESC, UNITSERVICEPRICE, QTY, TOOTHNO, "
                    "TOTSERVICEGRSAMT, TOTSERVICEPATSHARE, TOTSERVICENETAMT, UNITSERVICETYPE, "
                    "SERVICEDATE From wsl_service_details Where INVOICENO = '101' Order By "
                    "SERVICECODE")
             .rows) {
      for (const auto& v : row) out += Shown(v) + "|";
      out += "\n";
    }
    return out;
  }();
  EXPECT_EQ(services,
            "901|Consultation|10.00|3.00|0|30.01|3.01|27.00|N/A|2026-05-10|\n"
            "902|Filling|120.00|2.00|11,12|240.00|54.00|186.00|N/A|2026-05-10|\n");

  // Only the listed code is claimed, with the first description of its text.
  EXPECT_EQ(
      Scalar(
          "Select DIAGNOSISCODE || ':' || DIAGNOSISDESC From wsl_claim_diagnosis Where PROVCLAIMNO = '101'"),
      "J01:Acute sinusitis");
  EXPECT_EQ(Scalar("Select Count(*) From wsl_claim_diagnosis Where PROVCLAIMNO = '102'"), "0");
  EXPECT_EQ(Count("wsl_claim_illness"), 2);
  EXPECT_EQ(Scalar("Select ILLNESSTYPE From wsl_claim_illness Where PROVCLAIMNO = '102'"), "N/A");

  // Sending the same bills again, and one of them once more with a third, adds and changes nothing of them.
  const std::string before = Staged();
  r = Stage({102, 101, 101});
  EXPECT_TRUE(r.AllSent());
  EXPECT_EQ(Staged(), before);
}

TEST_P(EClaims, HeaderFollowsTheFormatsRules) {
  ASSERT_TRUE(Stage({101, 102}).AllSent());
  struct Case {
    const char* claim;
    const char* column;
    const char* value;  // "~": null
  };
  const Case cases[] = {
      // The provider is the clinic's name cut to 20 characters (not bytes).
      {"101", "PROVIDERID", "مجمع عيادات النخبة ا"},
      {"101", "PAYERID", "PAY-01"},
      {"102", "PAYERID", "N/A"},
      {"101", "TPAID", "7"},
      {"102", "TPAID", "N/A"},
      {"101", "MEMBERID", "M-501"},
      {"101", "POLICYNO", "POL-1"},
      {"101", "PLANTYPE", "~"},
      {"101", "FULLNAME", "Sara Alotaibi"},
      {"101", "FIRSTNAME", "Sara"},
      {"101", "MIDDLENAME", "~"},
      {"101", "LASTNAME", "Alotaibi"},
      {"101", "PATFILENO", "501"},
      {"101", "ACCCODE", "~"},
      {"101", "MEMBERDOB", "1990-05-14"},
      {"102", "MEMBERDOB", "1989-08-03"},  // 1 Muharram 1410, the Gregorian day
      {"101", "MEMBERAGE", "36.00"},
      {"101", "UNITAGE", "Year"},
      {"101", "GENDER", "Female"},
      {"102", "GENDER", "Male"},
      {"101", "NATIONALITY", "Saudi Arabia"},
      {"102", "NATIONALITY", "~"},
      {"101", "PHYID", "5"},
      {"101", "PHYNAME", "Dr. Mona"},
      {"101", "PHYCATEGORY", "Internal"},
      {"101", "DEPTCODE", "D10"},
      {"102", "DEPTCODE", "~"},
      {"101", "VISITTYPE", "followUp"},
      {"101", "CLAIMDATE", "2026-06-01"},
      {"101", "CLAIMTYPE", "outpatient"},
      {"101", "MAINSYMPTOM", "Headache"},
      {"101", "SIGNIFICANTSIGN", "~"},
      {"101", "UNITOFDURATION", "Day"},
      {"101", "TEMPERATURE", "38.50"},
      {"101", "PULSE", "~"},
      // A woman's last period is claimed; a man's is null whatever the bill holds.
      {"101", "LASTMENSTRUATIONPERIOD", "2026-04-20"},
      {"102", "LASTMENSTRUATIONPERIOD", "~"},
      {"101", "TOTCLAIMGRSAMT", "260.01"},
      {"101", "TOTCLAIMDISC", "0.00"},
      {"101", "TOTCLAIMPATSHARE", "50.01"},
      {"101", "TOTCLAIMNETAMT", "210.00"},
  };
  std::map<std::string, std::map<std::string, std::string>> rows;
  for (const char* claim : {"101", "102"})
    rows[claim] = Row(std::string("Select * From wsl_geninfo Where PROVCLAIMNO = '") + claim + "'");
  for (const Case& c : cases) EXPECT_EQ(rows[c.claim][c.column], c.value) << c.claim << " " << c.column;
}

TEST_P(EClaims, AFailedClaimWritesNothingAndIsToldWhileTheOthersGoOn) {
  // Bill 103 names a patient file that is not there: the header's file number cannot be null, so the
  // claim fails after its invoice and services were written, and all of it is undone. Bill 104 is cancelled.
  Bill(103, 20260512, 1, 99, 50, "Null", "50", "40", "0", "0");
  Line(103, 1, 901, 1, "50", "40", "0");
  Bill(104, 20260512, 1, 1, 50, "Null", "50", "40", "0", "0", /*deleted=*/1);
  Line(104, 1, 901, 1, "50", "40", "0");

  accounts::EClaimStagingResult r = Stage({103, 101, 104});
  EXPECT_EQ(r.Sent, 1);
  ASSERT_EQ(r.Failures.size(), 2u);
  EXPECT_EQ(r.Failures[0].Bill_id, 103);
  EXPECT_NE(r.Failures[0].English.find("Bill 103 was not sent"), std::string::npos) << r.Failures[0].English;
  EXPECT_EQ(r.Failures[1].Bill_id, 104);
  EXPECT_EQ(r.Failures[1].English,
            "Bill 104 is cancelled, has no company share or no lines; nothing was sent for it.");
  for (const char* table : {"wsl_invoices", "wsl_service_details", "wsl_geninfo", "wsl_claim_illness"}) {
    EXPECT_EQ(Scalar(std::string("Select Count(*) From ") + table + " Where " +
                     (std::string(table) == "wsl_invoices" || std::string(table) == "wsl_service_details"
                          ? "INVOICENO"
                          : "PROVCLAIMNO") +
                     " In ('103', '104')"),
              "0")
        << table;
  }
  EXPECT_EQ(Scalar("Select Count(*) From wsl_geninfo Where PROVCLAIMNO = '101'"), "1");
}

TEST_P(EClaims, SearchFindsTheInsurersBillsByFileNameAndDates) {
  struct Case {
    accounts::EClaimSearch search;
    std::vector<std::string> bills;  // one entry per listed line
  };
  auto search = [](int ic, int64_t file, const char* name, int from, int to) {
    accounts::EClaimSearch s;
    s.IC_id = ic;
    s.File_id = file;
    s.Name = name;
    s.DateFrom = from;
    s.DateTo = to;
    return s;
  };
  // A bill without a company share and a cancelled one are never listed.
  Bill(105, 20260513, 1, 1, 50, "Null", "50", "0", "0", "0");
  Line(105, 1, 901, 1, "50", "0", "0");
  Bill(106, 20260513, 1, 1, 50, "Null", "50", "40", "0", "0", 1);
  Line(106, 1, 901, 1, "50", "40", "0");
  const Case cases[] = {
      {search(1, 0, "", 0, 0), {"101", "101", "101", "101", "101"}},
      {search(2, 0, "", 0, 0), {"102"}},
      {search(1, 502, "", 0, 0), {}},
      {search(2, 502, "", 0, 0), {"102"}},
      {search(2, 0, "kha", 0, 0), {"102"}},
      {search(2, 0, "*ali", 0, 0), {"102"}},
      {search(2, 0, "خا", 0, 0), {"102"}},  // either name, whatever the session's language
      {search(2, 0, "sara", 0, 0), {}},
      {search(1, 0, "", 20260510, 0), {"101", "101", "101", "101", "101"}},
      {search(1, 0, "", 20260511, 0), {}},
      {search(2, 0, "", 0, 20260511), {"102"}},
      {search(2, 0, "", 20260501, 20260510), {}},
  };
  for (const Case& c : cases) {
    db::Result r = accounts::SearchEClaimBills(conn(), c.search);
    std::vector<std::string> bills;
    for (const auto& row : r.rows)
      bills.push_back(row[static_cast<size_t>(r.ColumnIndex("Bill_id"))].AsText());
    EXPECT_EQ(bills, c.bills) << c.search.IC_id << " " << c.search.File_id << " " << c.search.Name << " "
                              << c.search.DateFrom << "-" << c.search.DateTo;
  }
}

TEST_P(EClaims, TheScreenSearchesTicksSendsAndPrints) {
  fs::create_directories(app.dir() / "Reports");
  // The delivered templates with their subfolders.
  fs::copy(REPORTS_TEMPLATES_DIR, app.dir() / "Reports",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  OpenScreen();
  ASSERT_NE(Screen(), nullptr);
  EXPECT_EQ(driver->formCaption(), "Waseel navigator");

  // No insurer: refused with its message, nothing listed.
  ASSERT_TRUE(driver->click("btnSearch"));
  EXPECT_EQ(LastBox(), "You must select Insurance Company.");
  EXPECT_TRUE(Screen()->Rows().rows.empty());

  ChooseInsurer(1);
  ASSERT_TRUE(driver->click("btnSearch"));
  EXPECT_EQ(driver->caption("lbCount"), "(5)");
  // Nothing ticked: nothing is sent.
  ASSERT_TRUE(driver->click("btnSend"));
  EXPECT_EQ(LastBox(), "Tick the bills to send first.");
  EXPECT_EQ(Count("wsl_geninfo"), 0);

  // One line ticked by a double click stands for its whole bill.
  ASSERT_TRUE(driver->dblClick("Gr", 2));
  EXPECT_EQ(Screen()->Ticks(), (std::vector<bool>{false, false, true, false, false}));
  ASSERT_TRUE(driver->pressKey("Gr", "Enter", 2));  // and a key clears it again
  ASSERT_TRUE(driver->pressKey("Gr", "Insert", 0));
  ASSERT_TRUE(driver->click("btnSend"));
  EXPECT_EQ(LastBox(), "Record sent successfully");
  EXPECT_EQ(Count("wsl_service_details"), 2);
  // Every line of the sent bill shows its claim number.
  EXPECT_EQ(driver->prop("Gr", "rows").at(4).at(8).asString(), "101");
  EXPECT_EQ(Scalar("Select PROVIDERID From wsl_geninfo"), "Elite Clinics");

  // The list prints as 460_Claim, every line, ticked or not.
  std::string pdf;
  ASSERT_TRUE(driver->click("btnReport"));
  driver->run([&] { pdf = core::DataFrTools().LastFile(); });
  ASSERT_TRUE(fs::is_regular_file(pdf)) << LastBox();
  if (const char* keep = std::getenv("REPORT_TEST_KEEP")) {
    fs::copy_file(pdf,
                  fs::path(keep) / (std::string("460_Claim-") +
                                    (engine() == db::Engine::SQLite ? "sqlite" : "pg") + ".pdf"),
                  fs::copy_options::overwrite_existing);
  }
  std::string text;
  if (FILE* p = popen(("pdftotext -layout '" + pdf + "' - 2>/dev/null").c_str(), "r")) {
    char buf[4096];
    for (size_t n; (n = fread(buf, 1, sizeof buf, p)) > 0;) text.append(buf, n);
    pclose(p);
  }
  for (const char* expected : {"Insured bills for e-claims", "Bupa Co", "Consultation", "Filling",
                               "Sara Alotaibi", "10/05/2026", "Yes"})
    EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;

  // Select all and send: the bill staged before adds nothing.
  const std::string before = Staged();
  ASSERT_TRUE(driver->click("btnSelectAll"));
  ASSERT_TRUE(driver->click("btnSend"));
  EXPECT_EQ(LastBox(), "Record sent successfully");
  EXPECT_EQ(Staged(), before);

  // No clinic name: nothing is sent.
  driver->run([] { core::UniMainModule()->SetupData.FirmInfo.FirmName = " "; });
  ASSERT_TRUE(driver->click("btnSend"));
  EXPECT_EQ(LastBox(), "Incorrect PMA Name.");
}

TEST_P(EClaims, TheScreenChecksItsRights) {
  LoginWithRights("Waseel_Navigator", {.open = false});
  OpenScreen();
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
  EXPECT_EQ(Screen(), nullptr);

  LoginWithRights("Waseel_Navigator", {.open = true, .add = false});
  OpenScreen();
  ASSERT_NE(Screen(), nullptr);
  ChooseInsurer(2);
  ASSERT_TRUE(driver->click("btnSearch"));
  ASSERT_TRUE(driver->click("btnSelectAll"));
  ASSERT_TRUE(driver->click("btnSend"));
  EXPECT_EQ(LastBox(), "Sorry, you are not permitted to add.");
  EXPECT_EQ(Count("wsl_geninfo"), 0);
}

TEST_P(EClaims, TheReportTemplatesUseOnlyWhatTheScreenSupplies) {
  db::Result rows = accounts::SearchEClaimBills(conn(), [] {
    accounts::EClaimSearch s;
    s.IC_id = 1;
    return s;
  }());
  for (const char* file : {"460_Claim.fr3", "460_Claime.fr3"}) {
    SCOPED_TRACE(file);
    report::Template t;
    ASSERT_NO_THROW(t = report::ReadTemplateFile((fs::path(REPORTS_TEMPLATES_DIR) / file).string()));
    report::ReportData data;
    driver->run([&] {
      core::SetReportHeaderVariables(data, core::UniMainModule()->SetupData.FirmInfo, file[9] != 'e');
      accounts::FillEClaimReport(data, accounts::EClaimReportRows(rows, {}), 20260501, 20260531);
    });
    EXPECT_EQ(report::CheckTemplateNames(t, data), std::vector<std::string>{});
  }
}

TEST_P(EClaims, DiagnosisCodesNeedADescriptionAndAType) {
  driver->run([] { core::CallProc("ListDiagnosisCode"); });
  accounts::TListDignosisCodes* f = nullptr;
  driver->run([&] { f = driver->session().find<accounts::TListDignosisCodes>(); });
  ASSERT_NE(f, nullptr);
  EXPECT_EQ(driver->formCaption(), "List Diagnosis Code");

  ASSERT_TRUE(driver->click("btn_Add_db"));
  auto set = [&](const char* field, const char* text) {
    driver->run([&] { f->db.FieldByName(field).SetAsString(text); });
  };
  set("DxCode", "K29");
  set("Diagnosis_Description", "Gastritis");
  ASSERT_TRUE(driver->click("btn_Save_db"));
  EXPECT_EQ(LastBox(), "Please enter Diagnosis code description and code and type .");
  EXPECT_EQ(Count("DiagnosisCodes"), 2);

  set("DxCodeType_id", "01");
  ASSERT_TRUE(driver->click("btn_Save_db"));
  EXPECT_EQ(
      Scalar("Select Item_id || ':' || Diagnosis_Description || ':' || DxCodeType_id From DiagnosisCodes "
             "Where DxCode = 'K29'"),
      "3:Gastritis:01");
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(EClaims);

}  // namespace
}  // namespace accountstest
