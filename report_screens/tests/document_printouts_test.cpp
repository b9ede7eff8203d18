// The document printouts end to end: a small clinic (a cash bill with two lines and its receipt, an insured
// bill, payment, adjustment, deposit and draw vouchers) inserted on each engine, every printout produced in
// an English and an Arabic session, its data checked, and one page of each kept as PNG in the build folder's
// test-artifacts/report_screens for looking at.
#include <gtest/gtest.h>

#include <unistd.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <tuple>
#include <vector>

#include "billing/invoices/invoice_printouts.h"
#include "core/arabic_amount_words.h"
#include "core/cust_info_rec.h"
#include "core/date_texts.h"
#include "core/patient_records.h"
#include "core/report_dataset.h"
#include "core/report_tools.h"
#include "core/service_openers.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "platform/report/report.h"
#include "platform/report/template_check.h"
#include "platform/report/template_reader.h"
#include "platform/web/test_driver.h"
#include "report_screens/printouts/claim_printout.h"
#include "report_screens/printouts/day_list_printouts.h"
#include "report_screens/printouts/list_printouts.h"
#include "report_screens/printouts/patient_data_printout.h"
#include "report_screens/printouts/printouts_records.h"
#include "report_screens/printouts/receipt_printouts.h"
#include "report_screens/printouts/result_printouts.h"
#include "report_screens/printouts/sensitivity_printout.h"
#include "report_screens/printouts/statement_printout.h"
#include "report_screens/printouts/visit_card_printout.h"
#include "report_screens/printouts/voucher_printouts.h"
#include "report_screens/register_printouts.h"
#include "report_screens/tests/printout_pdfs.h"
#include "reports/report_screen.h"
#include "tests/support/report_session_fixture.h"
#include "tests/support/report_test_support.h"

namespace report_screens {
namespace {

namespace fs = std::filesystem;

using test::PdfText;

// Flattens the prepared layout into one list, page after page and object after object, so a check
// can ask whether a text was printed without knowing its page or place. Objects that hold no text
// add an empty string, and a document without pages gives an empty list.
std::vector<std::string> Texts(const report::LayoutDocument& doc) {
  std::vector<std::string> texts;
  for (const auto& page : doc.pages)
    for (const auto& o : page.objects) texts.push_back(o.text);
  return texts;
}

// Compares whole object texts, not parts of them. An expected text must therefore carry its label
// and punctuation as laid out, unlike the PDF checks, which search for a substring in the text of
// the whole document.
bool Has(const std::vector<std::string>& texts, const std::string& t) {
  return std::find(texts.begin(), texts.end(), t) != texts.end();
}

// Fixture for the tests that run once on each database engine. SetUp puts the same small clinic
// into the database before each test, so the keys and amounts below (cash bill 7, insured bill 8,
// receipt 31, refund 12 and so on) are what the expected texts rest on. Changing one amount
// usually means changing sums in several tests.
class DocumentPrintouts : public reporttest::ReportSessionTest {
 protected:
  // The base class prepares the connection first, and the rows follow in list order. A test that
  // needs further vouchers or a changed patient runs its own statements before it starts a
  // session.
  void SetUp() override {
    ReportSessionTest::SetUp();
    // A skip raised in the base SetUp leaves only that function. Without this return the inserts
    // would go on against an engine that was not made ready.
    if (IsSkipped()) return;
    // Dates are yyyymmdd numbers and times are hhmm without a leading zero, so 930 is 9:30. VAT_B
    // on a bill line is per unit while on the bill it is the sum: bill 7 has 2 x 15 + 1 x 15 = 45.
    // Its total is 2 x 100 + 100 + 45 = 345, less 20 is 325, less the 200 paid leaves 125. Patient
    // 1001 carries the same 325 and 200 in Debits and Credits, stored apart from the bills.
    for (const char* sql :
         {"Insert Into secUsers (User_id, User_name) Values (50, 'huda')",
          "Insert Into Doctors (Doctor_id, Name_a, Name_e) Values (33, 'د. سامي', 'Dr. Sami'), "
          "(34, 'د. ليلى', 'Dr. Layla')",
          "Insert Into LClinic (Item_id, Name_a, Name_e) Values (20, 'الباطنية', 'Internal medicine')",
          "Insert Into Proc_b (Proc_id, Group_id, Name_a, Name_e, Cost) Values "
          "(901, 1, 'كشف', 'Consultation', 100), (902, 1, 'تحليل دم', 'Blood test', 100)",
          "Insert Into Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e, Birth_date, Female, "
          "Debits, Credits) Values (1001, 1, 555, 'أحمد علي', 'Ahmed Ali', 19900315, 0, 325, 200), "
          "(1002, 1, 556, 'منى سالم', '', 0, 1, 35, 35)",
          "Insert Into InsuranceCompany (IC_id, Name_a, Name_e) Values (2, 'التعاونية', 'Cooperative "
          "Insurance')",
          "Insert Into Company (Company_id, Name_a, Name_e) Values (6, 'شركة الخليج', 'Gulf Trading Co')",
          "Insert Into company_Contracts (Contract_id, Company_id, IC_id, Contract_Name_a, Contract_Name_e, "
          "Responsible_Name_a, Responsible_Name_e) Values (4, 6, 2, 'عقد الموظفين', 'Staff contract', 'س', "
          "'S')",
          // A cash bill: two consultations and a blood test with 15 % VAT, 20 off, 200 paid by receipt 31.
          "Insert Into Bills_a (Bill_type, Bill_id, Bill_date, Bill_time, Duty_type, Doctor_id, Clinic_id, "
          "Cust_id, Total_Cost, Co_disc, Pat_disc, Amount, VAT_B, Followup_date, User_id, Deleted) Values "
          "(1, 7, 20261215, 930, 0, 33, 20, 1001, 345, 0, 20, 200, 45, 20261222, 50, 0)",
          "Insert Into Bills_b (Bill_type, Bill_id, Row_id, Proc_id, Qty, Unit_price, Co_disc, Pat_disc, "
          "Doctor_id, Clinic_id, VAT_Ratio, VAT_B) Values "
          "(1, 7, 1, 901, 2, 100, 0, 20, 33, 20, 15, 15), (1, 7, 2, 902, 1, 100, 0, 0, 33, 20, 15, 15)",
          // An insured bill of patient 1002 under contract 4: the company bears 80 of 115.
          "Insert Into Bills_a (Bill_type, Bill_id, Bill_date, Bill_time, Doctor_id, Clinic_id, Cust_id, "
          "Contract_id, Contract_class_id, Total_Cost, Co_disc, Pat_disc, Amount, VAT_B, User_id, Claim_id, "
          "Deleted) Values (2, 8, 20261216, 1015, 33, 20, 1002, 4, 1, 115, 80, 0, 35, 15, 50, 3, 0), "
          // Claim 3 also holds medicines of patient 1001 (group 15 only), and a cancelled bill.
          "(2, 9, 20261216, 1030, 33, 20, 1001, 4, 1, 23, 18, 0, 0, 3, 50, 3, 0), "
          "(2, 10, 20261216, 1040, 33, 20, 1001, 4, 1, 100, 90, 0, 0, 0, 50, 3, 1)",
          "Insert Into Proc_b (Proc_id, Group_id, Name_a, Name_e, Cost) Values (903, 15, 'دواء', "
          "'Paracetamol', 10)",
          "Insert Into Bills_b (Bill_type, Bill_id, Row_id, Proc_id, Qty, Unit_price, Co_disc, Pat_disc) "
          "Values "
          "(2, 9, 1, 903, 2, 10, 18, 0), (2, 10, 1, 901, 1, 100, 90, 0)",
          "Insert Into Bills_b (Bill_type, Bill_id, Row_id, Proc_id, Qty, Unit_price, Co_disc, Pat_disc, "
          "Doctor_id, Clinic_id, VAT_Ratio, VAT_B) Values (2, 8, 1, 901, 1, 100, 80, 0, 33, 20, 15, 15)",
          "Insert Into Vouchers (Trans_type, Trans_id, Trans_date, Trans_time, Doctor_id, Clinic_id, "
          "Cust_id, "
          "Bill_type, Bill_id, Debits, Credits, Pay_method, Check_id, Check_bank, Check_date, Remarks, "
          "User_id, "
          "Deleted) Values "
          "(0, 31, 20261215, 935, 33, 20, 1001, 1, 7, 0, 200, 0, NULL, NULL, NULL, NULL, 50, 0), "
          "(0, 32, 20261216, 1020, 33, 20, 1002, 2, 8, 0, 35, 0, NULL, NULL, NULL, NULL, 50, 0), "
          "(1, 12, 20261217, 1100, 33, 20, 1001, 1, 7, 40, 0, 1, 'CH-778', 'Riyad Bank', 20261218, "
          "'REFUND-CHEQUE', 50, 0), "
          "(1, 13, 20261217, 1105, 33, 20, 1001, 1, 7, 15, 0, 0, NULL, NULL, NULL, 'REFUND-CASH', 50, 1), "
          "(2, 5, 20261217, 1110, 33, 20, 1001, 1, 7, 0, 10, 0, NULL, NULL, NULL, 'ADJUST-NOTE', 50, 0), "
          "(3, 4, 20261217, 1200, 0, 0, 0, 0, 0, 0, 500, 0, NULL, NULL, NULL, 'DEPOSIT-NOTE', 50, 0), "
          "(4, 6, 20261217, 1300, 0, 0, 0, 0, 0, 250, 0, 0, NULL, NULL, NULL, 'DRAW-NOTE', 50, 0)",
          // An analysis of two items, an X-ray and an ultrasound of patient 1001.
          "Insert Into Labs (Lab_Id, NameA, NameE) Values (90, 'مختبر الدم', 'HAEMATOLOGY-LAB')",
          "Insert Into Lab_Tests (Test_ID, Lab_ID, NameA, NameE, Price) Values (900, 90, 'صورة دم', 'CBC', "
          "80)",
          "Insert Into Test_Items (Item_ID, NameA, NameE, Item_Type, Lab_ID, Test_ID, Normal, Item_Order) "
          "Values "
          "(1, 'هيموجلوبين', 'Hemoglobin', 1, 90, 900, '12 - 16', 1), (2, 'كريات بيضاء', 'WBC', 1, 90, 900, "
          "'4 - 11', 2)",
          "Insert Into Analysis_a (Trans_ID, Cust_ID, Ref_Doctor_ID, Pathologist_ID, Lab_ID, Analysis_Date, "
          "Analysis_time, User_Id, Rep_Comment, Deleted, AnalysisType) Values "
          "(41, 1001, 33, 34, 90, 20261217, 1130, 50, 'LAB-COMMENT', 0, 0), "
          "(42, 1002, 34, 33, 90, 20261217, 1000, 50, '', 0, 1), (43, 1002, 34, 33, 90, 20261201, 900, 50, "
          "'', 0, 1)",
          // Analysis 42: a urine culture with its organism and eight antibiotics, the last without a result.
          "Insert Into Lab_Tests (Test_ID, Lab_ID, NameA, NameE, Price) Values (901, 90, 'مزرعة بول', 'URINE "
          "CULTURE', 120)",
          "Insert Into Test_Items (Item_ID, NameA, NameE, Item_Type, Lab_ID, Test_ID, Item_Order, "
          "SenstivityItem) Values "
          "(10, 'الميكروب', 'Organism', 1, 90, 901, 1, 0), (11, 'م1', 'AB-1', 1, 90, 901, 2, 1), "
          "(12, 'م2', 'AB-2', 1, 90, 901, 3, 1), (13, 'م3', 'AB-3', 1, 90, 901, 4, 1), (14, 'م4', 'AB-4', 1, "
          "90, 901, 5, 1), "
          "(15, 'م5', 'AB-5', 1, 90, 901, 6, 1), (16, 'م6', 'AB-6', 1, 90, 901, 7, 1), (17, 'م7', 'AB-7', 1, "
          "90, 901, 8, 1), "
          "(18, 'م8', 'AB-8', 1, 90, 901, 9, 1)",
          "Insert Into Analysis_Test_Items (Trans_Id, Lab_ID, Test_ID, Item_ID, Test_Result, "
          "Test_Result_Memo) Values "
          "(42, 90, 901, 10, NULL, 'E. COLI ISOLATED'), (42, 90, 901, 11, 'S', NULL), (42, 90, 901, 12, 'R', "
          "NULL), "
          "(42, 90, 901, 13, 'I', NULL), (42, 90, 901, 14, 'S', NULL), (42, 90, 901, 15, 'R', NULL), "
          "(42, 90, 901, 16, 'S', NULL), (42, 90, 901, 17, 'S', NULL), (42, 90, 901, 18, NULL, NULL)",
          "Insert Into Reservations (Booking_Id, Clinic_id, Doctor_id, Trans_date, Trans_time, Cust_id, "
          "Status_id) "
          "Values (1, 20, 33, 20261218, 900, 1001, 1), (2, 20, 33, 20261219, 1000, 1002, 3)",
          "Insert Into Analysis_Test_Items (Trans_Id, Lab_ID, Test_ID, Item_ID, Test_Result) Values "
          "(41, 90, 900, 1, '13.5'), (41, 90, 900, 2, '7.2')",
          "Insert Into XRays (Trans_Id, Trans_date, Trans_Time, Report, Cust_ID, Ref_doctor_ID, "
          "Rad_Doctor_Id, "
          "User_ID, Deleted) Values (61, 20261217, 1140, 'NO-FRACTURE-SEEN', 1001, 33, 34, 50, 1)",
          "Insert Into UltraSoundTrans (Trans_Id, Ref_Doctor_Id, Trans_date, Rad_Doctor_Id, Trans_time, "
          "Cust_ID, "
          "Liver, Gall_bladder, Lf_Kidney, Rt_Kindney, Pancereas, Spleen, Otheres, Conclutions, User_ID, "
          "Deleted) "
          "Values (71, 33, 20261217, 34, 1150, 1001, 'LIVER-NORMAL', 'GALL-NORMAL', 'LEFT-KIDNEY-NORMAL', "
          "'RIGHT-KIDNEY-NORMAL', 'PANCREAS-NORMAL', 'SPLEEN-NORMAL', 'OTHERS-NONE', 'CONCLUSION-TEXT', 50, "
          "0)"})
      conn().Execute(sql);
    // Copied for the printouts that load a template by its number. The template name check further
    // down does not use this copy; it reads REPORTS_TEMPLATES_DIR itself.
    CopyReportTemplates(REPORTS_TEMPLATES_DIR);
  }

  // A session of an administrator, or of a cashier who holds no right at all.
  std::unique_ptr<web::TestDriver> Start(bool arabic, bool administrator = true) {
    // User 50 is the 'huda' inserted in SetUp, whose name the receipts and vouchers print. Group
    // 10 stands for a group without rights, because SetUp inserts no rights for it. The callback
    // captures the language by value, so it does not depend on this call's parameter still being
    // there when it runs.
    return StartSession(
        arabic, {.user = 50,
                 .group = administrator ? core::kAdministratorsGroupId : 10,
                 .more = [arabic](core::TUniMainModule& m) {
                   m.SetupData.FirmInfo.Address = arabic ? "الرياض" : "Riyadh";
                   m.SetupData.FirmInfo.Phone = "011 222 3333";
                   // The receipts print CRFooter and the payment vouchers print DebFoorer.
                   // Different texts in the two let a test notice when a printout takes the wrong
                   // one.
                   m.SetupData.FirmInfo.CRFooter.Footer1 = arabic ? "شكراً لزيارتكم" : "RECEIPT-FOOTER";
                   m.SetupData.FirmInfo.DebFoorer.Footer1 = arabic ? "تذييل الصرف" : "PAYMENT-FOOTER";
                   // The amounts in words take the currency from here. The Arabic expectations
                   // call DefaultCurrencyNames too, so both sides must keep the same names.
                   m.SetupData.CurrNames = core::DefaultCurrencyNames();
                   // The place in this list decides the variable: the first caption becomes
                   // Audit_1 and the fifth Audit_5, as PaymentVoucherData checks. Reordering them
                   // moves the captions to other signature places.
                   m.SetupData.Audit_2 = {"CAPTION-ACCOUNTANT", "CAPTION-CASHIER", "CAPTION-AUDITOR",
                                          "CAPTION-MANAGER", "CAPTION-RECEIVER"};
                 }});
  }

  // The first page as PNG under the artifacts folder, named after the printout, language and engine.
  void KeepFirstPage(const std::string& pdf, const std::string& name) {
    // The engine suffix keeps the second engine's run from overwriting the pictures of the first.
    // The namespace has to be written out, because the member of the same name hides the free
    // function and an unqualified call would call itself without end.
    test::KeepFirstPage(pdf, name + (engine() == db::Engine::SQLite ? "-sqlite" : "-postgresql"));
  }
};

// The receipt's data: the receipt row with its calculated fields, the lines, and the variables.
TEST_P(DocumentPrintouts, ReceiptDataOfAVoucher) {
  // Fills the report data directly, without a template or a PDF, so a failure here points to the
  // queries or the calculated fields and not to the layout.
  auto d = Start(false);
  report::ReportData data;
  // The code inside run executes in the session, where UniMainModule gives that session's module
  // and connection. An ASSERT inside the lambda leaves only the lambda, which is why the row sets
  // are tested again afterwards before they are read.
  d->run([&] {
    auto* m = core::UniMainModule();
    lib::Tx60ADODataSet db1(&m->Conn), db2(&m->Conn);
    ASSERT_TRUE(
        reports::OpenReportDataSet(db1, Rep503HeaderSQL(TReceiptSource::ReceiptVoucher), {db::Variant(31)}));
    // The lines are found by bill type and bill number together. They have to name the bill that
    // voucher 31 belongs to, since nothing in this query ties them to the voucher.
    ASSERT_TRUE(reports::OpenReportDataSet(db2, Rep503LinesSQL(), {db::Variant(1), db::Variant(7)}));
    FillReceiptReport(data, db1, db2, 1, 0, TReceiptSource::ReceiptVoucher);
  });
  // The data sets opened in the lambda are gone by now, so these checks also show that the report
  // data holds its rows on its own.
  const report::RowSet* db1 = data.DataSet("db1");
  ASSERT_TRUE(db1 && db1->RowCount() == 1);
  report::RowCursor r{db1, 0};
  EXPECT_EQ(r.Field("Trans_id").AsInt(), 31);
  EXPECT_EQ(r.Field("Bill_id").AsInt(), 7);
  EXPECT_EQ(r.Field("Cust_name_e").AsText(), "Ahmed Ali");
  EXPECT_EQ(r.Field("File_id").AsInt(), 555);
  // Two sources meet in this one row: Credits is the money of voucher 31, while Total_Cost is the
  // total of bill 7 before its discount.
  EXPECT_EQ(r.Field("Credits").AsCurrency(), db::Currency::FromUnits(200));
  EXPECT_EQ(r.Field("Total_Cost").AsCurrency(), db::Currency::FromUnits(345));
  EXPECT_EQ(r.Field("User_name").AsText(), "huda");
  EXPECT_EQ(r.Field("DoctorNameE").AsText(), "Dr. Sami");
  EXPECT_EQ(r.Field("ClinicNameA").AsText(), "الباطنية");
  EXPECT_EQ(r.Field("PayMethodNameE").AsText(), "Cash");
  // The stored 935 becomes "9:35", with no zero put before the hour. StrDate, in spite of its
  // name, is still the yyyymmdd number.
  EXPECT_EQ(r.Field("TransTimeStr").AsText(), "9:35");
  EXPECT_EQ(r.Field("StrDate").AsInt(), 20261215);
  // With contract 0 the company fields exist and are empty. They have to be present all the same,
  // because a template may name them.
  EXPECT_EQ(r.Field("CompanyNameE").AsText(), "");
  const report::RowSet* db2 = data.DataSet("db2");
  ASSERT_TRUE(db2 && db2->RowCount() == 2);
  report::RowCursor l1{db2, 0}, l2{db2, 1};
  EXPECT_EQ(l1.Field("ProcNameE").AsText(), "Consultation");
  // The line amounts leave VAT out: 2 x 100 = 200, less 20 gives 180. The 210.00 seen on the
  // printed receipt is this 180 plus 2 x 15 VAT.
  EXPECT_EQ(l1.Field("TotalCost").AsCurrency(), db::Currency::FromUnits(200));
  EXPECT_EQ(l1.Field("Discount").AsCurrency(), db::Currency::FromUnits(20));
  EXPECT_EQ(l1.Field("netCost").AsCurrency(), db::Currency::FromUnits(180));
  EXPECT_EQ(l2.Field("ProcNameA").AsText(), "تحليل دم");
  EXPECT_EQ(data.Variable("RecordCount")->AsInt(), 2);
  // This is the 1 handed to FillReceiptReport, not a count made from the vouchers. The English
  // receipts show the same: printed with 2, the form says "Receipts of this bill: 2" although bill
  // 7 has one.
  EXPECT_EQ(data.Variable("CollectVoucherCount")->AsInt(), 1);
  // The bill's paid total and the receipt's own credit are both 200 here, so the two texts agree.
  // AReceiptShowsItsOwnAmountInFullWords adds a receipt of 62.50 to tell them apart.
  EXPECT_EQ(data.Variable("AmountWordsEn")->AsText(), "Two Hundreds Riyals");
  EXPECT_EQ(data.Variable("CreditWordsEn")->AsText(), "Two Hundreds Riyals");
  EXPECT_EQ(data.Variable("ReceivedAmount")->AsCurrency(), db::Currency::FromUnits(200));
  // The expected Arabic comes from the same function the printout can use. The check is therefore
  // about which amount and currency reach it, not about the wording itself.
  EXPECT_EQ(data.Variable("AmountWordsAr")->AsText(),
            core::AmountToArabicWords(db::Currency::FromUnits(200), core::DefaultCurrencyNames()));
}

// How the receipt row is found and which template prints it, in an English session.
TEST_P(DocumentPrintouts, ReceiptsInEnglish) {
  struct Case {
    const char* name;
    std::function<bool()> printout;
    std::vector<std::string> expected;
  };
  // The money of the first case follows bill 7: 345.00 in total, 325.00 after 20 off, 200.00 paid,
  // 125.00 left, and 210.00 for the first line with VAT. On insured bill 8 the company bears 80.00
  // and the patient's 35.00 is the amount put in words. In PrintRep503Voucher the first argument
  // also changes the form (1 gives the invoice with receipt, 2 the short receipt voucher), and a
  // contract other than 0 gives the insurance invoice.
  const std::vector<Case> cases = {
      {"receipt-503-en",
       [] { return PrintRep503Voucher(1, 31, 0); },
       {"Invoice / Receipt", "Elite Clinics", "Riyadh", "Ahmed Ali", "555", "Consultation", "Blood test",
        "Dr. Sami - Internal medicine", "15/12/2026 9:35", "345.00", "325.00", "200.00", "125.00", "210.00",
        "Two Hundreds Riyals only", "Cash", "huda", "22/12/2026", "RECEIPT-FOOTER"}},
      {"receipt-503_1-en",
       [] { return PrintRep503Voucher(2, 31, 0); },
       {"Receipt Voucher", "Received:", "Two Hundreds Riyals only", "Receipts of this bill: 2"}},
      {"receipt-503-bill-en", [] { return PrintRep503(1, 7); }, {"Invoice / Receipt", "Ahmed Ali", "31"}},
      {"receipt-503_2-en",
       [] { return PrintCompanyRep503(1, 8, 4); },
       {"Insurance Invoice", "Gulf Trading Co", "Staff contract", "Cooperative Insurance", "80.00", "35.00",
        "Thirty Five Riyals only"}},
      {"receipt-503_2-voucher-en",
       [] { return PrintRep503Voucher(1, 32, 4); },
       {"Insurance Invoice", "Gulf Trading Co", "Cooperative Insurance"}},
  };
  auto d = Start(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string pdf = Print(*d, c.printout);
    // Print gives back an empty path when nothing was produced, and reading text from such a path
    // would only add misleading failures. The ASSERT ends the whole test, so the cases after the
    // failing one are not run.
    ASSERT_FALSE(pdf.empty());
    // A printout that succeeds raises no message, and the form opened last is the report viewer,
    // recognised by its caption.
    EXPECT_TRUE(d->boxes().empty());
    EXPECT_EQ(d->formCaption(d->formIds().back()), "Report");
    std::string text = PdfText(pdf);
    // The text is searched as a whole, so neither the order nor the place of the expected words is
    // checked. On failure the full text of the PDF is shown beside the missing word.
    for (const auto& t : c.expected) EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    KeepFirstPage(pdf, c.name);
  }
  // A patient without an English name is printed under the Arabic one; that one is not Latin text, so the
  // line reads as the label alone.
  std::string insured = PdfText(Print(*d, [] { return PrintCompanyRep503(1, 8, 4); }));
  // Bill 8 belongs to patient 1002. Finding the name of patient 1001 here would mean that the
  // receipt was joined to the wrong customer.
  EXPECT_EQ(insured.find("Ahmed Ali"), std::string::npos);
}

TEST_P(DocumentPrintouts, ReceiptInArabicRunsRightToLeft) {
  // The Arabic PDF is only checked for being produced without a message and kept as a picture. Its
  // words are checked further down on the prepared layout, because the Arabic text is not read
  // back from the PDF.
  auto d = Start(true);
  std::string pdf = Print(*d, [] { return PrintRep503Voucher(1, 31, 0); });
  ASSERT_FALSE(pdf.empty());
  EXPECT_TRUE(d->boxes().empty());
  KeepFirstPage(pdf, "receipt-503-ar");
  KeepFirstPage(Print(*d, [] { return PrintCompanyRep503(1, 8, 4); }), "receipt-503_2-ar");

  // The same receipt through the layout model, where the Arabic texts are read.
  std::optional<report::Report> rep;
  d->run([&] {
    auto* m = core::UniMainModule();
    lib::Tx60ADODataSet db1(&m->Conn), db2(&m->Conn);
    ASSERT_TRUE(
        reports::OpenReportDataSet(db1, Rep503HeaderSQL(TReceiptSource::ReceiptVoucher), {db::Variant(31)}));
    ASSERT_TRUE(reports::OpenReportDataSet(db2, Rep503LinesSQL(), {db::Variant(1), db::Variant(7)}));
    // Loading comes before filling: the optional holds no report until LoadReport has put one
    // there, and the data that is filled belongs to that report.
    ASSERT_TRUE(core::LoadReport(rep, "503", -1));
    FillReceiptReport(rep->Data(), db1, db2, 1, 0, TReceiptSource::ReceiptVoucher);
  });
  auto doc = rep->Prepare();
  // The position checks below look at the first page alone, so the receipt has to fit on one page
  // before they can mean anything.
  ASSERT_EQ(doc.pages.size(), 1u);
  auto texts = Texts(doc);
  for (const char* t : {"فاتورة / سند قبض", "عيادات النخبة", "أحمد علي", "كشف", "تحليل دم",
                        "د. سامي - الباطنية", "شكراً لزيارتكم", "طريقة الدفع: نقداً"})
    EXPECT_TRUE(Has(texts, t)) << t;
  // The sentence is built as a whole, with the opening and closing words around the amount,
  // because Has compares complete object texts.
  std::string words = "فقط " +
                      core::AmountToArabicWords(db::Currency::FromUnits(200), core::DefaultCurrencyNames()) +
                      " لا غير";
  EXPECT_TRUE(Has(texts, words)) << words;
  // The service column is at the right, the net amount at the left.
  const report::LayoutObject *service = nullptr, *net = nullptr;
  // The cells repeat for each bill line, and only the first object of each name is kept. Both
  // pointers therefore belong to the first line, so their places can be compared and the amount is
  // that of the consultation.
  for (const auto& o : doc.pages[0].objects) {
    if (o.name == "Cell2" && !service) service = &o;
    if (o.name == "Cell8" && !net) net = &o;
  }
  ASSERT_TRUE(service && net);
  // In a mirrored layout the service cell starts where the net cell ends, or further right. The
  // one unit taken off allows for rounding where two cells share an edge.
  EXPECT_GT(service->x, net->x + net->width - 1);
  EXPECT_EQ(net->text, "210.00");  // the first line: 2 x 100, 20 off, 2 x 15 VAT
}

// A second receipt of a bill, printed from the receipt voucher screen (which asks for template "503"): it
// shows the money of that voucher and says all of it in words, halalas and currency included, in either
// language; the bill's own paid total stays in the totals.
TEST_P(DocumentPrintouts, AReceiptShowsItsOwnAmountInFullWords) {
  // Only the voucher is added; the Amount of bill 7 stays 200. That difference is the point of the
  // test: a printout that takes its words from the bill would say two hundred instead of sixty two
  // and a half.
  conn().Execute(
      "Insert Into Vouchers (Trans_type, Trans_id, Trans_date, Trans_time, Doctor_id, Clinic_id, Cust_id, "
      "Bill_type, Bill_id, Debits, Credits, Pay_method, User_id, Deleted) Values "
      "(0, 33, 20261216, 1000, 33, 20, 1001, 1, 7, 0, 62.5, 0, 50, 0)");
  auto english = Start(false);
  std::string text = PdfText(Print(*english, [] { return PrintRep503Voucher(1, 33, 0); }));
  // Whole riyals are written in words and the rest as hundredths: 62.5 becomes "Sixty Two Riyals
  // And 50/100". The figure beside it has two decimals.
  for (const char* t : {"Received:", "62.50", "Sixty Two Riyals And 50/100 only"})
    EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
  EXPECT_EQ(text.find("Two Hundreds"), std::string::npos) << "the bill's paid total is not this receipt";

  auto arabic = Start(true);
  std::optional<report::Report> rep;
  // The Arabic text is read from the layout again. The receipt is looked up by voucher 33, while
  // its lines still come from bill 7, because both receipts belong to the same bill.
  arabic->run([&] {
    auto* m = core::UniMainModule();
    lib::Tx60ADODataSet db1(&m->Conn), db2(&m->Conn);
    ASSERT_TRUE(
        reports::OpenReportDataSet(db1, Rep503HeaderSQL(TReceiptSource::ReceiptVoucher), {db::Variant(33)}));
    ASSERT_TRUE(reports::OpenReportDataSet(db2, Rep503LinesSQL(), {db::Variant(1), db::Variant(7)}));
    ASSERT_TRUE(core::LoadReport(rep, "503", -1));
    FillReceiptReport(rep->Data(), db1, db2, 1, 0, TReceiptSource::ReceiptVoucher);
  });
  // Only the 62 goes through the words function. The half riyal is expected as the digits 50/100
  // after it, as in English, so passing 62.5 here would not describe the expected sentence.
  const std::string words =
      "فقط " + core::AmountToArabicWords(db::Currency::FromUnits(62), core::DefaultCurrencyNames()) +
      " و 50/100 لا غير";
  EXPECT_TRUE(Has(Texts(rep->Prepare()), words)) << words;
}

// A bill's own Print, the bill having no receipt of its own save but receipts made by vouchers (31 of 200,
// 33 of 62.50, and 34 cancelled): the receipt lists the receipts that stand and says what they took in
// together, never the first one's number beside the bill's paid total; printed by its voucher, a receipt
// keeps its own number and amount.
TEST_P(DocumentPrintouts, AReceiptPrintedFromTheBillListsItsReceipts) {
  // Voucher 34 is cancelled and worth 5. If it were counted, the bill's receipts would come to
  // 267.5 and the list would show three numbers.
  conn().Execute(
      "Insert Into Vouchers (Trans_type, Trans_id, Trans_date, Trans_time, Doctor_id, Clinic_id, Cust_id, "
      "Bill_type, Bill_id, Debits, Credits, Pay_method, User_id, Deleted) Values "
      "(0, 33, 20261216, 1000, 33, 20, 1001, 1, 7, 0, 62.5, 0, 50, 0), "
      "(0, 34, 20261216, 1005, 33, 20, 1001, 1, 7, 0, 5, 0, 50, 1)");
  // The source decides what the key means: a bill number for CashBill and a voucher number for
  // ReceiptVoucher. The amount is kept as text and parsed later, so the comparison is made in
  // exact currency and not in floating point.
  struct Case {
    TReceiptSource source;
    int key;
    const char* numbers;
    const char* received;
  };
  // From the bill, both standing receipts are listed and added: 200 + 62.5 = 262.5. From voucher
  // 33, only its own number and its own 62.5 are expected, although the bill and its lines are the
  // same.
  for (const Case& c : {Case{TReceiptSource::CashBill, 7, "31, 33", "262.5"},
                        Case{TReceiptSource::ReceiptVoucher, 33, "33", "62.5"}}) {
    for (bool arabic : {false, true}) {
      auto d = Start(arabic);
      std::optional<report::Report> rep;
      d->run([&] {
        auto* m = core::UniMainModule();
        lib::Tx60ADODataSet db1(&m->Conn), db2(&m->Conn);
        ASSERT_TRUE(reports::OpenReportDataSet(db1, Rep503HeaderSQL(c.source), {db::Variant(c.key)}));
        ASSERT_TRUE(reports::OpenReportDataSet(db2, Rep503LinesSQL(), {db::Variant(1), db::Variant(7)}));
        ASSERT_TRUE(core::LoadReport(rep, "503", -1));
        // The 3 is the same for both sources, yet the expected list has two numbers in one case
        // and one in the other. What the receipt lists depends on the source and the vouchers, not
        // on this argument.
        FillReceiptReport(rep->Data(), db1, db2, 3, 0, c.source);
      });
      SCOPED_TRACE(std::string(c.numbers) + (arabic ? " ar" : " en"));
      // The variables are checked first and the laid out objects after them, so a failure shows
      // whether the data was wrong or the template did not print it.
      EXPECT_EQ(rep->Data().Variable("ReceiptNumbers")->AsText(), c.numbers);
      const db::Currency amount = *db::Currency::Parse(c.received);
      EXPECT_EQ(rep->Data().Variable("ReceivedAmount")->AsCurrency(), amount);
      const report::LayoutDocument doc = rep->Prepare();
      std::string number, received;
      // Picks the two objects by their template names. Renaming ReceiptNo or Received in either
      // language's template leaves the string empty here and fails the comparison. A layout
      // without pages makes at(0) throw.
      for (const auto& o : doc.pages.at(0).objects) {
        if (o.name == "ReceiptNo") number = o.text;
        if (o.name == "Received") received = o.text;
      }
      EXPECT_EQ(number, c.numbers);
      // The layout shows two decimals where the case has one, so 262.5 is expected as 262.50.
      EXPECT_EQ(received, amount.ToFixed(2));
    }
  }
  // The invoice's Print of that bill, as a picture in both languages.
  for (bool arabic : {false, true}) {
    // These prints go through the normal entry point and its viewer. They are kept for looking at;
    // the numbers and sums were already checked above on the layout.
    auto d = Start(arabic);
    KeepFirstPage(Print(*d, [] { return PrintRep503(3, 7); }),
                  arabic ? "receipt-503-bill-ar" : "receipt-503-bill-list-en");
  }
}

TEST_P(DocumentPrintouts, ReceiptPaperFromTheSettings) {
  auto d = Start(false);
  // The paper size is read from the session's settings at print time, so it has to be set before
  // the first Print. It is in centimetres: 21 x 15 is 210 x 150 mm, and 210 / 25.4 x 72 gives the
  // 595.276 points expected below.
  d->run([] {
    auto& s = core::UniMainModule()->SetupData;
    s.Normal_Inv_width = 21;
    s.Normal_Inv_height = 15;
  });
  std::string pdf = Print(*d, [] { return PrintRep503Voucher(1, 31, 0); });
  ASSERT_FALSE(pdf.empty());
  // 210 x 150 mm, landscape: 595.28 x 425.2 points.
  EXPECT_NE(report::test::Run("pdfinfo '" + pdf + "'").find("595.276 x 425.197 pts"), std::string::npos);
  // Insured receipts keep the template's own page (A5 landscape) while Company_Inv_width is 0.
  std::string insured = Print(*d, [] { return PrintCompanyRep503(1, 8, 4); });
  // 148 mm gives 148 / 25.4 x 72 = 419.528 points. Printed in the same session as the resized cash
  // receipt, it also shows that the Normal_Inv settings leave insured receipts alone.
  EXPECT_NE(report::test::Run("pdfinfo '" + insured + "'").find("595.276 x 419.528 pts"), std::string::npos);
}

TEST_P(DocumentPrintouts, VouchersInEnglishAndArabic) {
  struct Case {
    const char* name;
    std::function<bool()> printout;
    std::vector<std::string> expected;
  };
  // Payments 12 and 13 differ in pay method, so they use different forms: the cheque one shows
  // bank, number and cheque date, the cash one says so. Payment 13 is also cancelled and is still
  // printed, with the mark on it. Deposit and draw have no patient or bill, so only amount, remark
  // and user are expected.
  const std::vector<Case> cases = {
      {"payment-405b",
       [] { return PrintRep405(12); },
       {"Payment Voucher", "Ahmed Ali", "40.00", "Forty Riyals only", "CH-778", "Riyad Bank", "18/12/2026",
        "Cheque", "REFUND-CHEQUE", "Normal patient - bill No. 7", "CAPTION-ACCOUNTANT", "CAPTION-RECEIVER",
        "PAYMENT-FOOTER", "17/12/2026 11:00"}},
      {"payment-405a",
       [] { return PrintRep405(13); },
       {"Payment Voucher", "Paid in cash", "15.00", "Fifteen Riyals only", "REFUND-CASH", "CANCELLED"}},
      {"adjustment-406",
       [] { return PrintRep406(5); },
       {"Adjustment Voucher", "Ahmed Ali", "10.00", "ADJUST-NOTE", "Normal patient - bill No. 7"}},
      {"deposit-407",
       [] { return PrintRep407(4); },
       {"Cash Deposit Voucher", "500.00", "DEPOSIT-NOTE", "huda"}},
      {"draw-408", [] { return PrintRep408(6); }, {"Cash Draw Voucher", "250.00", "DRAW-NOTE", "huda"}},
  };
  // One session prints all the cases in turn, so a message or a setting left behind by one voucher
  // would show in the next.
  auto en = Start(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string pdf = Print(*en, c.printout);
    ASSERT_FALSE(pdf.empty());
    EXPECT_TRUE(en->boxes().empty());
    std::string text = PdfText(pdf);
    for (const auto& t : c.expected) EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    KeepFirstPage(pdf, std::string(c.name) + "-en");
  }
  // The counterpart to payment 13: the mark has to depend on the voucher's Deleted value and may
  // not be a fixed text of the form. The word is looked for on a voucher that stands.
  EXPECT_EQ(PdfText(Print(*en, [] { return PrintRep405(12); })).find("CANCELLED"), std::string::npos);
  // The Arabic run checks that each form is produced without a message and keeps its picture. The
  // expected list is English and is not applied here.
  auto ar = Start(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string pdf = Print(*ar, c.printout);
    ASSERT_FALSE(pdf.empty());
    EXPECT_TRUE(ar->boxes().empty());
    KeepFirstPage(pdf, std::string(c.name) + "-ar");
  }
}

// A voucher's data: its row with the names and calculated fields, and the signature captions of payments.
TEST_P(DocumentPrintouts, PaymentVoucherData) {
  auto d = Start(true);
  report::ReportData data;
  d->run([&] {
    lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
    // The voucher type is given twice, to the query and to the filling. Both have to agree, since
    // numbers are only unique within a type and the type also decides the calculated fields, such
    // as the signature captions of payments.
    ASSERT_TRUE(reports::OpenReportDataSet(db, VoucherPrintSQL(1), {db::Variant(12)}));
    FillVoucherReport(data, db, 1);
  });
  const report::RowSet* db = data.DataSet("db");
  ASSERT_TRUE(db && db->RowCount() == 1);
  report::RowCursor r{db, 0};
  // The row carries the names in both languages whatever the session is, as the English bill type
  // in this Arabic session shows. The template chooses between them.
  EXPECT_EQ(r.Field("Cust_name").AsText(), "أحمد علي");
  EXPECT_EQ(r.Field("FileTypeA").AsText(), "طب بشري");
  EXPECT_EQ(r.Field("BillTypeE").AsText(), "Normal patient");
  EXPECT_EQ(r.Field("User_name").AsText(), "huda");
  EXPECT_EQ(r.Field("Check_id").AsText(), "CH-778");
  EXPECT_EQ(r.Field("TransTimeStr").AsText(), "11:00");
  // A payment is money going out, so its words come from Debits, here 40. A receipt takes its
  // words from Credits.
  EXPECT_EQ(r.Field("DebitsToWords").AsText(),
            core::AmountToArabicWords(db::Currency::FromUnits(40), core::DefaultCurrencyNames()));
  EXPECT_EQ(data.Variable("Audit_1")->AsText(), "CAPTION-ACCOUNTANT");
  EXPECT_EQ(data.Variable("Audit_5")->AsText(), "CAPTION-RECEIVER");
  // The argument is the pay method. Cash (0) has a form of its own, and both other methods tried
  // here share the form with the cheque fields.
  EXPECT_EQ(Rep405Template(0), "405a");
  EXPECT_EQ(Rep405Template(1), "405b");
  EXPECT_EQ(Rep405Template(2), "405b");
}

// A key that finds nothing is told, and nothing is shown; a voucher of another kind is not printed as this
// one.
TEST_P(DocumentPrintouts, MissingRecordsAreToldAndNothingIsShown) {
  struct Case {
    std::function<bool()> printout;
    const char* message;
  };
  // Most of these keys exist under another kind, which is a stricter test than a number nobody
  // uses. Voucher 12 is a payment and not a receipt, bill 8 is insured and bill 7 is cash, 6 is a
  // draw and 4 a deposit, 61 is an X-ray and 71 an ultrasound. Analysis 43 does exist but has no
  // result rows, and the sensitivity printout treats that as not found.
  const std::vector<Case> cases = {
      {[] { return PrintRep503Voucher(1, 999, 0); },
       "Receipt voucher No. 999 was not found; nothing was printed."},
      {[] { return PrintRep503Voucher(1, 12, 0); },
       "Receipt voucher No. 12 was not found; nothing was printed."},
      {[] { return PrintRep503(1, 8); }, "Cash bill No. 8 was not found; nothing was printed."},
      {[] { return PrintCompanyRep503(1, 7, 4); }, "Insured bill No. 7 was not found; nothing was printed."},
      {[] { return PrintRep405(31); }, "Payment voucher No. 31 was not found; nothing was printed."},
      {[] { return PrintRep406(999); }, "Adjustment voucher No. 999 was not found; nothing was printed."},
      {[] { return PrintRep407(6); }, "Cash deposit voucher No. 6 was not found; nothing was printed."},
      {[] { return PrintRep408(4); }, "Cash draw voucher No. 4 was not found; nothing was printed."},
      {[] { return PrintRep431(999, true, false); }, "Analysis No. 999 was not found; nothing was printed."},
      {[] { return PrintRep433(71); }, "X-ray report No. 71 was not found; nothing was printed."},
      {[] { return PrintRep439(61); }, "Ultrasound report No. 61 was not found; nothing was printed."},
      {[] { return PrintRep427(99999); }, "Patient No. 99999 was not found; nothing was printed."},
      {[] { return PrintRep431b(999); }, "Analysis No. 999 was not found; nothing was printed."},
      {[] { return PrintRep431b(43); }, "Analysis No. 43 was not found; nothing was printed."},
  };
  auto d = Start(false);
  // Taken once before the loop. Each case has to leave exactly this number of forms, so an empty
  // viewer that opened and stayed would be noticed.
  size_t forms = d->formIds().size();
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    EXPECT_EQ(Print(*d, c.printout), "");
    ASSERT_EQ(d->boxes().size(), 1u);
    EXPECT_EQ(d->boxes()[0].text, c.message);
    // The box has to be answered before the next case. Left open, it would be counted again and
    // the check for a single box would fail for the following printout.
    d->answer(web::mrOk);
    EXPECT_EQ(d->formIds().size(), forms);
  }
  // One printout stands for the Arabic messages. It uses a voucher that exists as a receipt, so
  // the lookup by type is exercised as well.
  auto ar = Start(true);
  EXPECT_EQ(Print(*ar, [] { return PrintRep405(31); }), "");
  ASSERT_EQ(ar->boxes().size(), 1u);
  EXPECT_EQ(ar->boxes()[0].text, "سند الصرف رقم 31 غير موجود، لم تتم الطباعة.");
}

// Without the key's Open right the receipts and the adjustment say so; the other vouchers stay quiet.
TEST_P(DocumentPrintouts, RightsAreChecked) {
  // The flag says whether the refusal is told to the user. In both cases nothing may be printed;
  // the difference is only between a message and silence.
  struct Case {
    std::function<bool()> printout;
    bool message;
  };
  const std::vector<Case> cases = {
      {[] { return PrintRep503Voucher(1, 31, 0); }, true},
      {[] { return PrintRep503(1, 7); }, true},
      {[] { return PrintCompanyRep503(1, 8, 4); }, true},
      {[] { return PrintRep405(12); }, false},
      {[] { return PrintRep406(5); }, true},
      {[] { return PrintRep407(4); }, false},
      {[] { return PrintRep408(6); }, false},
      {[] { return PrintRep431(41, true, false); }, true},
      {[] { return PrintRep433(61); }, false},
      {[] { return PrintRep439(71); }, false},
      {[] { return PrintRep404(20261217); }, false},
      {[] { return PrintRep401(); }, true},
      {[] { return PrintRep400(); }, false},
      {[] { return PrintRep432(); }, false},
      {[] { return PrintRep411Patient(1001); }, false},
      {[] { return PrintRep418b(33, 20, 1001); }, true},
      {[] { return PrintRep402(Rep402SQL(), {db::Variant(20261216)}); }, false},
      {[] { return PrintRep424(20261217); }, false},
      {[] { return PrintRep427(1001); }, false},
      {[] { return PrintRep431b(42); }, false},
      {[] { return PrintRep505(20261201, 20261231, 3, 4, "", ""); }, false},
  };
  // The session belongs to group 10, which holds no right. The keys in the list belong to records
  // that exist, so a missing record cannot be the reason for an empty result.
  auto d = Start(false, /*administrator=*/false);
  size_t forms = d->formIds().size();
  for (size_t i = 0; i < cases.size(); ++i) {
    SCOPED_TRACE(i);
    // Print gives an empty path for a told and for a silent refusal alike, so the boxes have to be
    // looked at as well to tell the two apart.
    EXPECT_EQ(Print(*d, cases[i].printout), "");
    if (cases[i].message) {
      ASSERT_EQ(d->boxes().size(), 1u);
      EXPECT_EQ(d->boxes()[0].text, "You do not have permission to do this task");
      d->answer(web::mrOk);
    } else {
      EXPECT_TRUE(d->boxes().empty());
    }
    // Checked after the box is answered, so that neither a viewer nor a leftover message form
    // remains from the refused printout.
    EXPECT_EQ(d->formIds().size(), forms);
  }
}

// Every template of these printouts parses and uses only the names its printout supplies, in either
// language and with either header set (receipts on the clinic's paper get the short one).
TEST_P(DocumentPrintouts, TemplatesUseOnlyWhatThePrintoutsSupply) {
  // The file is the template's name without language letter and extension. The fill function does
  // what the printout does with its queries, so the names it supplies are the ones the template
  // may use.
  struct Case {
    std::string file;
    std::function<void(report::ReportData&)> fill;
  };
  // Builds a fill function for one receipt. The inner lambda copies the arguments, because it runs
  // long after this call has returned; references to them would no longer be valid.
  auto receipt = [](TReceiptSource source, int key, int billType, int billId, int contract) {
    return [=](report::ReportData& data) {
      auto* m = core::UniMainModule();
      lib::Tx60ADODataSet db1(&m->Conn), db2(&m->Conn);
      ASSERT_TRUE(reports::OpenReportDataSet(db1, Rep503HeaderSQL(source), {db::Variant(key)}));
      ASSERT_TRUE(
          reports::OpenReportDataSet(db2, Rep503LinesSQL(), {db::Variant(billType), db::Variant(billId)}));
      FillReceiptReport(data, db1, db2, 1, contract, source);
    };
  };
  // The same for vouchers, with one type serving the query and the filling.
  auto voucher = [](int type, int id) {
    return [=](report::ReportData& data) {
      lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
      ASSERT_TRUE(reports::OpenReportDataSet(db, VoucherPrintSQL(type), {db::Variant(id)}));
      FillVoucherReport(data, db, type);
    };
  };
  // Each template gets a record that suits it: 405a the cash refund 13, 405b the cheque refund 12,
  // and 503_2 the insured bill 8 with bill type 2 and contract 4. Names are supplied by the
  // filling, so a template added to the printouts needs a line here to be checked.
  std::vector<Case> cases;
  for (const char* n : {"503", "503_1"})
    cases.push_back({n, receipt(TReceiptSource::ReceiptVoucher, 31, 1, 7, 0)});
  cases.push_back({"503_2", receipt(TReceiptSource::InsuredBill, 8, 2, 8, 4)});
  cases.push_back({"405a", voucher(1, 13)});
  cases.push_back({"405b", voucher(1, 12)});
  cases.push_back({"406", voucher(2, 5)});
  cases.push_back({"407", voucher(3, 4)});
  cases.push_back({"408", voucher(4, 6)});
  cases.push_back({"431", [](report::ReportData& data) {
                     lib::Tx60ADODataSet dba(&core::UniMainModule()->Conn);
                     ASSERT_TRUE(reports::OpenReportDataSet(dba, Rep431SQL(), {db::Variant(41)}));
                     FillRep431Report(data, dba, true, false);
                   }});
  // The init captures give each lambda its own query text and key. The tuples of this loop are
  // gone when the fill functions run.
  for (const auto& [file, sql, id] : {std::tuple{"433", Rep433SQL(), 61}, std::tuple{"439", Rep439SQL(), 71}})
    cases.push_back({file, [sql = sql, id = id](report::ReportData& data) {
                       lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
                       ASSERT_TRUE(reports::OpenReportDataSet(db, sql, {db::Variant(id)}));
                       FillRadiologyReport(data, db);
                     }});
  cases.push_back({"404", [](report::ReportData& data) {
                     lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
                     ASSERT_TRUE(reports::OpenReportDataSet(db, Rep404SQL(), {db::Variant(20261217)}));
                     FillRep404Report(data, db, 20261217);
                   }});
  cases.push_back({"401", [](report::ReportData& data) {
                     lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
                     ASSERT_TRUE(reports::OpenReportDataSet(db, Rep401SQL("")));
                     FillRep401Report(data, db);
                   }});
  cases.push_back({"411", [](report::ReportData& data) {
                     auto* m = core::UniMainModule();
                     lib::Tx60ADODataSet db1(&m->Conn), db2(&m->Conn);
                     ASSERT_TRUE(reports::OpenReportDataSet(db1, Rep411BillsSQL(), {db::Variant(1001)}));
                     ASSERT_TRUE(reports::OpenReportDataSet(db2, Rep411VouchersSQL(), {db::Variant(1001)}));
                     // The statement needs the patient's record besides its two data sets, and it
                     // is loaded inside the session. If it cannot be loaded, the case stops before
                     // the filling.
                     core::CustInfoRec patient;
                     ASSERT_TRUE(core::GetCustomerInfo(patient, 1001));
                     FillRep411Report(data, db1, db2, patient);
                   }});
  cases.push_back({"505", [](report::ReportData& data) {
                     lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
                     ASSERT_TRUE(reports::OpenReportDataSet(
                         db, Rep505SQL(),
                         {db::Variant(20261201), db::Variant(20261231), db::Variant(3), db::Variant(4)}));
                     FillRep505Report(data, db, 20261201, 20261231, 3, 4, "A", "E");
                   }});
  cases.push_back({"418", [](report::ReportData& data) {
                     lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
                     ASSERT_TRUE(reports::OpenReportDataSet(db, Rep418SQL(), {db::Variant(1001)}));
                     FillRep418Report(data, db, 33, 20);
                   }});
  cases.push_back({"402", [](report::ReportData& data) {
                     lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
                     ASSERT_TRUE(reports::OpenReportDataSet(db, Rep402SQL(), {db::Variant(20261216)}));
                     FillRep402Report(data, db);
                   }});
  cases.push_back({"424", [](report::ReportData& data) {
                     lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
                     const db::Variant day(20261217);
                     ASSERT_TRUE(reports::OpenReportDataSet(db, Rep424SQL(), {day}));
                     FillRep424Report(data, db);
                   }});
  cases.push_back({"423", [](report::ReportData& data) {
                     lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
                     ASSERT_TRUE(reports::OpenReportDataSet(db, Rep423SQL("")));
                     FillRep423Report(data, db, "T");
                   }});
  // These two lists have no filling of their own here. The rows named "db" and the page header
  // variables are everything their templates can refer to.
  for (const auto& [file, sql] : {std::pair{"400", Rep400SQL()}, std::pair{"432", Rep432SQL()}})
    cases.push_back({file, [sql = sql](report::ReportData& data) {
                       auto db = std::make_shared<lib::Tx60ADODataSet>(&core::UniMainModule()->Conn);
                       ASSERT_TRUE(reports::OpenReportDataSet(*db, sql));
                       data.AddDataSet("db", core::DataSetRows(*db));
                     }});
  cases.push_back({"431b", [](report::ReportData& data) {
                     auto* m = core::UniMainModule();
                     lib::Tx60ADODataSet a(&m->Conn), b(&m->Conn), c(&m->Conn), sen(&m->Conn);
                     // One analysis number serves four queries: header, tests, culture and
                     // sensitivity. They are handed over in that order, and since they share a
                     // type, the compiler would not notice two of them exchanged.
                     const db::Variant key(42);
                     ASSERT_TRUE(reports::OpenReportDataSet(a, Rep431bHeaderSQL(), {key}));
                     ASSERT_TRUE(reports::OpenReportDataSet(b, Rep431bTestsSQL(), {key}));
                     ASSERT_TRUE(reports::OpenReportDataSet(c, Rep431bCultureSQL(), {key}));
                     ASSERT_TRUE(reports::OpenReportDataSet(sen, Rep431bSensitivitySQL(), {key}));
                     FillRep431bReport(data, a, b, c, sen);
                   }});
  cases.push_back({"427", [](report::ReportData& data) {
                     lib::Tx60ADODataSet dbr(&core::UniMainModule()->Conn);
                     ASSERT_TRUE(reports::OpenReportDataSet(dbr, Rep427SQL(), {db::Variant(1001)}));
                     data.AddDataSet("dbr", core::DataSetRows(dbr));
                   }});
  for (bool arabic : {false, true}) {
    auto d = Start(arabic);
    for (const auto& c : cases) {
      // The bare name is the Arabic template and an added "e" marks the English one: 503.fr3 and
      // 503e.fr3, or 405b.fr3 and 405be.fr3.
      std::string file = c.file + (arabic ? "" : "e") + ".fr3";
      SCOPED_TRACE(file);
      report::Template t;
      // The template is read once and checked against each header set. A file that is missing or
      // does not parse ends the test here.
      ASSERT_NO_THROW(t = report::ReadTemplateFile((fs::path(REPORTS_TEMPLATES_DIR) / file).string()));
      for (bool shortHeader : {false, true}) {
        // rfind with position 0 tests only the start of the name, so 503, 503_1 and 503_2 are
        // checked with the short header too, and the other templates with the full one alone.
        if (shortHeader && c.file.rfind("503", 0) != 0) continue;
        // Fresh data for each header set. If it were reused, names left by the full header would
        // hide a name that the short one does not supply.
        report::ReportData data;
        d->run([&] {
          const auto& firm = core::UniMainModule()->SetupData.FirmInfo;
          if (shortHeader)
            core::SetReportPageHeaderVariables(data, firm, arabic);
          else
            core::SetReportHeaderVariables(data, firm, arabic);
          c.fill(data);
        });
        // Comparing with an empty list, instead of asking whether it is empty, makes a failure
        // print the offending names.
        EXPECT_EQ(report::CheckTemplateNames(t, data), std::vector<std::string>{});
      }
    }
  }
}

TEST_P(DocumentPrintouts, ResultsInEnglishAndArabic) {
  struct Case {
    const char* name;
    std::function<bool()> printout;
    std::vector<std::string> expected, absent;
  };
  // The second argument of PrintRep431 decides whether the normal ranges are printed: with false,
  // "12 - 16" and the heading have to disappear while the results stay. X-ray 61 is marked deleted
  // in SetUp and has to carry the notice; analysis 41 and ultrasound 71 stand and must not have
  // it.
  const std::vector<Case> cases = {
      {"lab-431",
       [] { return PrintRep431(41, true, false); },
       {"Laboratory Result", "Ahmed Ali", "Male", "CBC", "Hemoglobin", "13.5", "12 - 16", "WBC", "7.2",
        "4 - 11", "Physical Exam", "HAEMATOLOGY-LAB", "Referred by: Dr. Sami", "Pathologist: Dr. Layla",
        "LAB-COMMENT", "17/12/2026 11:30", "Page 1 of 1"},
       {"This record id Deleted"}},
      {"lab-431-no-normal",
       [] { return PrintRep431(41, false, true); },
       {"Hemoglobin", "13.5"},
       {"12 - 16", "Normal"}},
      {"xray-433",
       [] { return PrintRep433(61); },
       {"X-Ray Report", "NO-FRACTURE-SEEN", "Male", "Radiologist: Dr. Layla", "This record id Deleted",
        "17/12/2026"},
       {}},
      {"ultrasound-439",
       [] { return PrintRep439(71); },
       {"Ultrasound Report", "LIVER-NORMAL", "Right kidney: RIGHT-KIDNEY-NORMAL",
        "Conclusions: CONCLUSION-TEXT", "Radiologist: Dr. Layla"},
       {"This record id Deleted"}},
  };
  auto en = Start(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string pdf = Print(*en, c.printout);
    ASSERT_FALSE(pdf.empty());
    EXPECT_TRUE(en->boxes().empty());
    std::string text = PdfText(pdf);
    for (const auto& t : c.expected) EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    // The absent texts matter as much as the expected ones, since a notice or a column that is
    // always printed would pass the search above.
    for (const auto& t : c.absent) EXPECT_EQ(text.find(t), std::string::npos) << t << "\n" << text;
    KeepFirstPage(pdf, std::string(c.name) + "-en");
  }
  auto ar = Start(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string pdf = Print(*ar, c.printout);
    ASSERT_FALSE(pdf.empty());
    KeepFirstPage(pdf, std::string(c.name) + "-ar");
  }
  // The Arabic result through the layout model: the Arabic names, sex and the deleted text.
  std::optional<report::Report> rep;
  // X-ray 61 is used again because it is the deleted one, so the Arabic notice can be checked
  // together with the translated names.
  ar->run([&] {
    lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
    ASSERT_TRUE(reports::OpenReportDataSet(db, Rep433SQL(), {db::Variant(61)}));
    ASSERT_TRUE(core::LoadReport(rep, "433", -1));
    FillRadiologyReport(rep->Data(), db);
  });
  auto texts = Texts(rep->Prepare());
  for (const char* t : {"تقرير الأشعة", "أحمد علي", "ذكر", "هذا السند ملغى", "طبيب الأشعة: د. ليلى"})
    EXPECT_TRUE(Has(texts, t)) << t;
}

TEST_P(DocumentPrintouts, ListsInEnglishAndArabic) {
  struct Case {
    const char* name;
    std::function<bool()> printout;
    std::vector<std::string> expected, absent;
  };
  // On 17 December the money out is 40 + 250 = 290.00 and the money in 10 + 500 = 510.00; counting
  // the cancelled 15 would give 305. The receipts are of the 15th and 16th, so no collecting slip
  // may appear. In the receivables patient 1001 owes 325 - 200 = 125.00, while patient 1002 owes
  // 35 - 35 = 0 and is expected to be left out.
  const std::vector<Case> cases = {
      // The cancelled payment of 15 is listed but not counted.
      {"day-vouchers-404",
       [] { return PrintRep404(20261217); },
       {"Daily transactions", "17 December, 2026", "Outlay slip", "Adjustment", "Deposit", "Draw", "13:00",
        "290.00", "510.00", "Ahmed Ali"},
       {"Collecting slip"}},
      {"receivables-401",
       [] { return PrintRep401("Due"); },
       {"Patient receivables report", "1001", "555", "125.00", "Ahmed Ali"},
       {"منى"}},
      {"services-400",
       [] { return PrintRep400(); },
       {"Medical services", "Consultation", "Blood test", "901"},
       {}},
      {"labs-432",
       [] { return PrintRep432(); },
       {"Laboratories and its tests", "HAEMATOLOGY-LAB", "CBC", "80.00"},
       {}},
  };
  // This English session stays open after the loop. The checks by name and through the billing
  // services further down use it again.
  auto en = Start(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string pdf = Print(*en, c.printout);
    ASSERT_FALSE(pdf.empty());
    EXPECT_TRUE(en->boxes().empty());
    std::string text = PdfText(pdf);
    for (const auto& t : c.expected) EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    for (const auto& t : c.absent) EXPECT_EQ(text.find(t), std::string::npos) << t;
    KeepFirstPage(pdf, std::string(c.name) + "-en");
  }
  auto ar = Start(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string pdf = Print(*ar, c.printout);
    ASSERT_FALSE(pdf.empty());
    KeepFirstPage(pdf, std::string(c.name) + "-ar");
  }
  // The catalogue reaches the lists by name.
  RegisterPrintouts();
  // Counted just before the call, because the printouts above have already opened forms in this
  // session. The opener has to add exactly one, the report viewer.
  size_t forms = en->formIds().size();
  en->run([] { core::RunOpener("PrintRep432"); });
  EXPECT_EQ(en->formIds().size(), forms + 1);
  EXPECT_EQ(en->formCaption(en->formIds().back()), "Report");
  // The openers registered above are taken out again, so that tests running later in the same
  // process, and the second engine's run of this one, start without them.
  for (const char* name : {"PrintRep400", "PrintRep432", "PrintRep401", "PrintRep411"})
    core::UnregisterOpener(name);
  // The invoice screens reach the receipt and the refund through the services it provides.
  EXPECT_FALSE(Print(*en, [] { return billing::PrintReceipt(1, 31, 0); }).empty());
  // The billing names are called as an invoice screen would call them. Receipt 31 and refund 12
  // are the ones printed directly elsewhere, so an empty result points to the connection between
  // the two.
  EXPECT_FALSE(Print(*en, [] { return billing::PrintRefund(12); }).empty());
  EXPECT_TRUE(en->boxes().empty());
  // Withdrawn only after the last call above, since the calls depend on what was provided. Each
  // service provided for billing has to be withdrawn for the tests that follow.
  core::Withdraw(billing::PrintReceipt);
  core::Withdraw(billing::PrintInsuredBill);
  core::Withdraw(billing::PrintCashBill);
  core::Withdraw(billing::PrintRefund);
  core::Withdraw(billing::PrintVisitCard);
}

// The receivables' sort column is one of the list's own columns or the name, never the caller's text.
TEST(DocumentPrintoutSQL, ReceivablesSortOnlyByTheirOwnColumns) {
  EXPECT_NE(Rep401SQL("").find("Order By Cust_name, Cust_id"), std::string::npos);
  // A column is recognised whatever its letter case, and the query uses the spelling of its own
  // list: "file_id" comes out as File_id. The patient number follows as second column, so equal
  // values keep a fixed order.
  EXPECT_NE(Rep401SQL("file_id").find("Order By File_id, Cust_id"), std::string::npos);
  EXPECT_NE(Rep401SQL("Due").find("Order By Due, Cust_id"), std::string::npos);
  // The text begins with a valid column name but is not one. The comparison is with the whole
  // text, so it falls back to the order by name and none of the given text reaches the query.
  std::string hostile = Rep401SQL("Cust_name; Delete From Customers");
  EXPECT_NE(hostile.find("Order By Cust_name, Cust_id"), std::string::npos);
  EXPECT_EQ(hostile.find("Delete"), std::string::npos);
}

// Up to 12 months the age is given in months, and by 14 months in years and months with a comma
// between. From 20250920 there are 453 days, 453 / 30.4375 = 14.88, so 14 months or "1,2 Year".
// The comma is not a decimal sign: 441 months are 36 years and 9 months. A birth date of 0 gives
// an empty text. Arabic changes its plural, with one form for 5 months and another from 11.
TEST(DocumentPrintoutTexts, AgeText) {
  struct Case {
    int birth;
    const char *en, *ar;
  };
  // Whole months up to 17 December 2026, a month counted as 30.4375 days.
  const std::vector<Case> cases = {
      {0, "", ""},
      {20261110, "One month", "شهر واحد"},
      {20261010, "Two Months", "شهران"},
      {20260701, "5 Months", "5 شهور"},
      {20260115, "11 Months", "11 شهراً"},
      {20251215, "12 Months", "12 شهراً"},
      {20250920, "1,2 Year", "1,2 عام"},
      {19900315, "36,9 Year", "36,9 عام"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.birth);
    // The reference day is passed in and fixed, so the ages do not change with the day on which
    // the tests run.
    EXPECT_EQ(AgeText(c.birth, 20261217, false), c.en);
    EXPECT_EQ(AgeText(c.birth, 20261217, true), c.ar);
  }
}

TEST_P(DocumentPrintouts, PatientStatement) {
  auto en = Start(false);
  // The bills come to 325 + 5 = 330.00. The credits are the receipt of 200 and the adjustment of
  // 10, together 210.00, against the 40.00 paid back by cheque. The cancelled bill 10 would have
  // added another 10 to the bills.
  std::string pdf = Print(*en, [] { return PrintRep411Patient(1001); });
  ASSERT_FALSE(pdf.empty());
  EXPECT_TRUE(en->boxes().empty());
  std::string text = PdfText(pdf);
  // Bills 7 (325) and 9 (23 - 18); the receipt, the cheque refund and the adjustment, not the cancelled
  // refund.
  for (const char* t :
       {"Patient Statement", "Ahmed Ali", "555", "Normal patient", "Company patient", "325.00", "5.00",
        "330.00", "15/12/2026", "REFUND-CHEQUE", "ADJUST-NOTE", "40.00", "210.00", "Collecting slip"})
    EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
  // Refund 13 is cancelled. The daily list shows such a voucher without counting it, while the
  // statement leaves it out altogether.
  EXPECT_EQ(text.find("REFUND-CASH"), std::string::npos);
  KeepFirstPage(pdf, "statement-411-en");
  auto ar = Start(true);
  KeepFirstPage(Print(*ar, [] { return PrintRep411Patient(1001); }), "statement-411-ar");

  // A patient that does not exist is told by the patient loader; from the catalogue the picker comes first.
  EXPECT_EQ(Print(*en, [] { return PrintRep411Patient(99999); }), "");
  ASSERT_EQ(en->boxes().size(), 1u);
  EXPECT_EQ(en->boxes()[0].text, "The required record doesnt exists.");
  // The message has to be closed before the form count is taken, so that the next step is measured
  // from a session at rest.
  en->answer(web::mrOk);
  size_t forms = en->formIds().size();
  // Without a patient number the statement cannot start, so exactly one new form is expected, and
  // it is not the report viewer.
  en->run([] { PrintRep411(); });
  ASSERT_EQ(en->formIds().size(), forms + 1);
  EXPECT_NE(en->formCaption(en->formIds().back()), "Report");
}

TEST_P(DocumentPrintouts, CompanyClaim) {
  auto en = Start(false);
  report::ReportData data;
  en->run([&] {
    lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
    // The four values are bound in the order of the query: first day, last day, claim number and
    // contract. The first two and the last two look alike, so an exchange would not be noticed
    // until the result is wrong.
    ASSERT_TRUE(reports::OpenReportDataSet(
        db, Rep505SQL(), {db::Variant(20261201), db::Variant(20261231), db::Variant(3), db::Variant(4)}));
    FillRep505Report(data, db, 20261201, 20261231, 3, 4, "شركة الخليج", "Gulf Trading Co");
  });
  // Patient 1001 has medicines only and is claimed all the same; the cancelled bill counts nowhere.
  const report::RowSet* rows = data.DataSet("db");
  // One row for each patient, not for each bill or service.
  ASSERT_TRUE(rows && rows->RowCount() == 2);
  auto money = [](const report::RowCursor& r, const char* f) { return r.Field(f).AsCurrency(); };
  for (size_t i = 0; i < 2; ++i) {
    report::RowCursor r{rows, i};
    // The rows are recognised by patient number, so the test does not depend on their order.
    bool medicines = r.Field("Cust_id").AsInt() == 1001;
    SCOPED_TRACE(r.Field("Cust_id").AsInt());
    // The digit in a field name is a group of services: the consultation falls into the first and
    // the medicines into the third. Patient 1001 has 2 x 10 = 20 of medicines, of which the
    // company bears 18 and the patient 2; patient 1002 has 100, split into 80 and 20. These
    // amounts leave VAT out, so bill 9 counts as 20 and not as 23.
    EXPECT_EQ(money(r, "Gross1"), db::Currency::FromUnits(medicines ? 0 : 100));
    EXPECT_EQ(money(r, "Gross3"), db::Currency::FromUnits(medicines ? 20 : 0));
    EXPECT_EQ(money(r, "after_Cost1"), db::Currency::FromUnits(medicines ? 0 : 20));
    EXPECT_EQ(money(r, "Pat_Cost3"), db::Currency::FromUnits(medicines ? 2 : 0));
    EXPECT_EQ(money(r, "TotalGross"), db::Currency::FromUnits(medicines ? 20 : 100));
    EXPECT_EQ(money(r, "PBear"), db::Currency::FromUnits(medicines ? 2 : 20));
    EXPECT_EQ(money(r, "ReqFrComp"), db::Currency::FromUnits(medicines ? 18 : 80));
  }
  // The company's names are the ones handed over by the caller, while the insurer's name is found
  // from contract 4, which belongs to insurance company 2.
  EXPECT_EQ(data.Variable("_CompanyE")->AsText(), "Gulf Trading Co");
  EXPECT_EQ(data.Variable("_ICNameA")->AsText(), "التعاونية");
  EXPECT_EQ(data.Variable("_Claimid")->AsInt(), 3);

  std::string pdf =
      Print(*en, [] { return PrintRep505(20261201, 20261231, 3, 4, "شركة الخليج", "Gulf Trading Co"); });
  ASSERT_FALSE(pdf.empty());
  std::string text = PdfText(pdf);
  // The totals add both patients: 100 + 20 = 120.00 gross, 20 + 2 = 22.00 borne by the patients
  // and 80 + 18 = 98.00 asked from the company. "Arabic)" is the end of the mark given to patient
  // 1002, who has no English name.
  for (const char* t :
       {"Company Claim", "Gulf Trading Co", "Cooperative Insurance", "01/12/2026 - 31/12/2026",
        "Claim No.: 3", "120.00", "22.00", "98.00", "1001", "1002", "Ahmed Ali", "Arabic)"})
    EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
  KeepFirstPage(pdf, "claim-505-en");
  auto ar = Start(true);
  KeepFirstPage(
      Print(*ar, [] { return PrintRep505(20261201, 20261231, 3, 4, "شركة الخليج", "Gulf Trading Co"); }),
      "claim-505-ar");
}

TEST_P(DocumentPrintouts, VisitCardAndPatientData) {
  // Runs before the sessions start. The two phones in one field are needed to show that the card
  // prints the first and the data sheet prints both.
  conn().Execute(
      "Update Customers Set National_id = 3, Phone = '0501234567 / 0112223333' Where Cust_id = 1001");
  auto en = Start(false);
  report::ReportData data;
  en->run([&] {
    lib::Tx60ADODataSet db(&core::UniMainModule()->Conn);
    ASSERT_TRUE(reports::OpenReportDataSet(db, Rep418SQL(), {db::Variant(1001)}));
    FillRep418Report(data, db, 33, 20);
  });
  // Reads row 0 directly, so the filling above has to have produced the patient's row.
  report::RowCursor r{data.DataSet("db"), 0};
  EXPECT_EQ(r.Field("NationalNameE").AsText(), "Egypt");
  // The text is cut at the space before the slash, by the rule that FirstPhone is tested for
  // below.
  EXPECT_EQ(r.Field("OnePhone").AsText(), "0501234567");
  // The age is written in Arabic in every session.
  int today = 0;
  // The patient's age grows with time, so the expected text is worked out from the current day.
  // The day is asked for inside the session, as the printout does it.
  en->run([&] { today = core::TodayInt(); });
  EXPECT_EQ(r.Field("AgeName").AsText(), AgeText(19900315, today, true));
  // Doctor and clinic are not part of the patient's row. They are looked up from the numbers 33
  // and 20 that the caller gives, and appear in the language of the session.
  EXPECT_EQ(data.Variable("_DoctorName")->AsText(), "Dr. Sami");
  EXPECT_EQ(data.Variable("_ClinicName")->AsText(), "Internal medicine");

  std::string pdf = Print(*en, [] { return PrintRep418b(33, 20, 1001); });
  ASSERT_FALSE(pdf.empty());
  std::string text = PdfText(pdf);
  for (const char* t :
       {"Visit Card", "Ahmed Ali", "555", "Egypt", "0501234567", "Dr. Sami", "Internal medicine"})
    EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
  // The second phone must not reach the card, even though the stored field holds it.
  EXPECT_EQ(text.find("0112223333"), std::string::npos);
  KeepFirstPage(pdf, "visit-card-418-en");
  auto ar = Start(true);
  KeepFirstPage(Print(*ar, [] { return PrintRep418b(33, 20, 1001); }), "visit-card-418-ar");

  // The patient's data sheet of the same patient.
  std::string sheet = PdfText(Print(*en, [] { return PrintRep427(1001); }));
  // The data sheet takes the phone field as it is stored, with both numbers and the slash.
  for (const char* t : {"Patient Data", "1001", "555", "Ahmed Ali", "Egypt", "0501234567 / 0112223333"})
    EXPECT_NE(sheet.find(t), std::string::npos) << t << "\n" << sheet;
  KeepFirstPage(Print(*ar, [] { return PrintRep427(1001); }), "patient-data-427-ar");

  EXPECT_EQ(Print(*en, [] { return PrintRep418b(33, 20, 99999); }), "");
  // This is the first message in the English session, so the successful card and data sheet before
  // it raised none. Its text is the one the statement gives for an unknown patient, not the "was
  // not found" text of the vouchers.
  ASSERT_EQ(en->boxes().size(), 1u);
  EXPECT_EQ(en->boxes()[0].text, "The required record doesnt exists.");
}

// The phone ends at the first space, comma, hyphen, slash, colon, semicolon or backslash. Nothing
// is trimmed, so a leading space gives an empty result and a number written with hyphens is cut at
// the first of them: "12-34" gives "12".
TEST(DocumentPrintoutTexts, FirstPhone) {
  const std::vector<std::pair<std::string, std::string>> cases = {{"0501234567", "0501234567"},
                                                                  {"050 123", "050"},
                                                                  {"0501,0502", "0501"},
                                                                  {"12-34", "12"},
                                                                  {"a/b", "a"},
                                                                  {"x:y", "x"},
                                                                  {"p;q", "p"},
                                                                  {"r\\s", "r"},
                                                                  {"", ""},
                                                                  {" 0501", ""}};
  for (const auto& [phone, first] : cases) EXPECT_EQ(FirstPhone(phone), first) << phone;
}

TEST_P(DocumentPrintouts, DayListsOfTheReception) {
  struct Case {
    const char* name;
    std::function<bool()> printout;
    std::vector<std::string> expected, absent;
  };
  // On 16 December the patients' shares are 35 + 5 = 40.00; bill 10 would add 10 but is listed,
  // with its time 10:40, at nothing. Both standing bills are insured, so "Normal patient" must not
  // appear. The two reservations differ in day and status, so the filtered list may show
  // "Reserved" alone and the unfiltered one shows "Missed" as well.
  const std::vector<Case> cases = {
      // Bills 8 (35) and 9 (5) of the day, and the cancelled bill 10 counted as 0.
      {"day-bills-402",
       [] { return PrintRep402(Rep402SQL(), {db::Variant(20261216)}); },
       {"Bills for a specific day", "16 December, 2026", "Company patient", "10:40", "Dr. Sami", "40.00",
        "35.00"},
       {"Normal patient"}},
      {"day-analyses-424",
       [] { return PrintRep424(20261217); },
       {"Analysis for a specific day", "17 December, 2026", "Ultrasound", "X-Ray", "Analysis-Senstivity",
        // The English list names each patient in English, an Arabic name without an English one marked.
        "11:30", "Dr. Layla", "Cancelled", "Ahmed Ali", "Arabic)"},
       {}},
      {"reservations-423",
       [] {
         // The filter is a condition with placeholders and the values that go with them, in the
         // same order. An empty filter, as in the next case, takes all reservations.
         return PrintRep423({"Reservations.Trans_date = ?", {db::Variant(20261218)}}, "RES-TITLE");
       },
       {"Reservations report", "RES-TITLE", "Ahmed Ali", "18/12/2026", "9:00", "Reserved",
        "Internal medicine"},
       {"Missed"}},
      {"reservations-all-423",
       [] { return PrintRep423({}, "ALL-RESERVATIONS"); },
       {"ALL-RESERVATIONS", "Reserved", "Missed", "19/12/2026"},
       {}},
  };
  // The same session prints the four lists one after another, each with its own parameters.
  auto en = Start(false);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string pdf = Print(*en, c.printout);
    ASSERT_FALSE(pdf.empty());
    EXPECT_TRUE(en->boxes().empty());
    std::string text = PdfText(pdf);
    for (const auto& t : c.expected) EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
    for (const auto& t : c.absent) EXPECT_EQ(text.find(t), std::string::npos) << t << "\n" << text;
    KeepFirstPage(pdf, std::string(c.name) + "-en");
  }
  // Newest time first: the ultrasound of 11:50 before the X-ray, the analysis and the sensitivity analysis.
  std::string day = PdfText(Print(*en, [] { return PrintRep424(20261217); }));
  // The order of rows is read from the order of their times in the extracted text, since each of
  // the four entries of that day has a different time.
  EXPECT_LT(day.find("11:50"), day.find("11:40"));
  EXPECT_LT(day.find("11:40"), day.find("11:30"));
  EXPECT_LT(day.find("11:30"), day.find("10:00"));
  // Only the cancelled X-ray (11:40) is marked.
  EXPECT_EQ(day.find("Cancelled"), day.rfind("Cancelled"));
  // The mark has to stand between 11:40 and 11:30, which is the stretch of text that belongs to
  // the X-ray's row. Together with the check that it occurs once, this ties it to that entry.
  EXPECT_LT(day.find("11:40"), day.find("Cancelled"));
  EXPECT_LT(day.find("Cancelled"), day.find("11:30"));
  // The Arabic lists are only checked for being produced. Their pictures are for looking at.
  auto ar = Start(true);
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::string pdf = Print(*ar, c.printout);
    ASSERT_FALSE(pdf.empty());
    KeepFirstPage(pdf, std::string(c.name) + "-ar");
  }
}

TEST_P(DocumentPrintouts, SensitivityResult) {
  auto en = Start(false);
  report::ReportData data;
  en->run([&] {
    // The rows are built from the sensitivity query alone and stored under the name the template
    // uses, without header, tests or culture, so the arrangement in threes is checked by itself.
    lib::Tx60ADODataSet sen(&core::UniMainModule()->Conn);
    ASSERT_TRUE(reports::OpenReportDataSet(sen, Rep431bSensitivitySQL(), {db::Variant(42)}));
    data.AddDataSet("CDS1", SensitivityRows(sen));
  });
  // Eight antibiotics three to a row: counters 1 to 3, the last row with its third pair empty.
  const report::RowSet* cds = data.DataSet("CDS1");
  // Eight antibiotics make rows of 3, 3 and 2. The organism is an item of the same test but not a
  // sensitivity item; if it were taken in, there would be nine entries and no empty place.
  ASSERT_TRUE(cds && cds->RowCount() == 3);
  for (size_t i = 0; i < 3; ++i)
    EXPECT_EQ((report::RowCursor{cds, i}.Field("Counter").AsInt()), int64_t(i + 1));
  // The places run across before they go down: the first row holds AB-1 to AB-3 and the last AB-7
  // and AB-8. The middle row follows from the count and the counters.
  report::RowCursor first{cds, 0}, last{cds, 2};
  EXPECT_EQ(first.Field("Item1").AsText(), "AB-1");
  EXPECT_EQ(first.Field("Result2").AsText(), "R");
  EXPECT_EQ(last.Field("Item1").AsText(), "AB-7");
  EXPECT_EQ(last.Field("Item2").AsText(), "AB-8");
  // AB-8 has no result in the database and gives an empty text, the same as the unused third
  // place. Only the item name tells an antibiotic without a result from an empty place.
  EXPECT_EQ(last.Field("Result2").AsText(), "");
  EXPECT_EQ(last.Field("Item3").AsText(), "");
  EXPECT_EQ(last.Field("Result3").AsText(), "");

  std::string pdf = Print(*en, [] { return PrintRep431b(42); });
  ASSERT_FALSE(pdf.empty());
  std::string text = PdfText(pdf);
  // The organism's finding is stored in the memo field and the antibiotics' in the short result
  // field, and both have to be printed. In analysis 42 the two doctors are exchanged compared with
  // analysis 41, so here Dr. Sami is the pathologist.
  for (const char* t : {"Culture & Sensitivity", "URINE CULTURE", "Organism", "E. COLI ISOLATED",
                        "Sensitivity", "AB-1", "AB-8", "Female", "Pathologist: Dr. Sami"})
    EXPECT_NE(text.find(t), std::string::npos) << t << "\n" << text;
  KeepFirstPage(pdf, "sensitivity-431b-en");
  auto ar = Start(true);
  // Kept as a picture only; the values were checked above in the English session and do not depend
  // on the language.
  KeepFirstPage(Print(*ar, [] { return PrintRep431b(42); }), "sensitivity-431b-ar");
}

// Parameterised tests run only when they are instantiated, so this line is what makes each TEST_P
// above run on both engines. The plain TEST cases need no database and run once.
SORVALDI_INSTANTIATE_BOTH_ENGINES(DocumentPrintouts);

}  // namespace
}  // namespace report_screens
