// The patient and general reports end to end on a small clinic: cash and company bills of one user in May
// 2026 with their vouchers (one of each cancelled), two contracts, reservations and a periodic bill with its
// sessions. Each report runs from its dialog in an English and an Arabic session and its PDF must show the
// right rows and totals; the first page of each is kept as a PNG for looking at.
#include <gtest/gtest.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "care/pickers/cust_select.h"
#include "core/code_combos.h"
#include "core/report_tools.h"
#include "core/service_openers.h"
#include "core/uni_main_module.h"
#include "platform/web/check_box.h"
#include "platform/web/combo_box.h"
#include "platform/web/edit.h"
#include "platform/web/label.h"
#include "platform/web/radio_group.h"
#include "platform/web/test_driver.h"
#include "report_screens/patient_general/patient_card_fields.h"
#include "report_screens/patient_general/rep_409_429_bills.h"
#include "report_screens/patient_general/rep_410_company_patients.h"
#include "report_screens/patient_general/rep_412_430_receipts.h"
#include "report_screens/patient_general/rep_418_visit_card.h"
#include "report_screens/patient_general/rep_423b_reservations.h"
#include "report_screens/patient_general/rep_443_user_income.h"
#include "report_screens/patient_general/rep_452_patient_file.h"
#include "report_screens/patient_general/rep_456_periodic_sessions.h"
#include "report_screens/register_patient_general_reports.h"
#include "report_screens/tests/report_cases.h"
#include "tests/support/report_session_fixture.h"
#include "tests/support/report_test_support.h"

namespace report_screens {
namespace {

namespace fs = std::filesystem;
using test::Dialog;
using test::Pick;
using test::ReportCase;

// The visit card's template comes with the visit card printout; until it is delivered the test prints the
// card on this stand-in, which uses what the dialog hands over.
const char* kVisitCardStandIn = R"(<?xml version="1.0" encoding="utf-8"?>
<TfrxReport><TfrxReportPage Name="Page1">
  <TfrxReportTitle Name="ReportTitle1" Top="0" Height="30">
    <TfrxMemoView Name="Head" Left="0" Top="0" Width="700" Height="24" Text="Visit card [_DoctorName] / [_ClinicName]"/>
  </TfrxReportTitle>
  <TfrxMasterData Name="MasterData1" Top="40" Height="24" DataSet="db">
    <TfrxMemoView Name="Row" Left="0" Top="0" Width="700" Height="22"
      Text="[db.&quot;Cust_name_e&quot;] [db.&quot;File_id&quot;] [db.&quot;NationalNameE&quot;] [db.&quot;OnePhone&quot;] ([db.&quot;AgeName&quot;]) [db.&quot;Cust_name&quot;] [db.&quot;Birth_date&quot;] [db.&quot;NationalNameA&quot;] [db.&quot;Phone&quot;]"/>
  </TfrxMasterData>
</TfrxReportPage></TfrxReport>
)";

class PatientGeneralReports : public reporttest::ReportSessionTest {
 protected:
  void SetUp() override {
    ReportSessionTest::SetUp();
    if (IsSkipped()) return;
    for (
        const char* sql :
        {"Insert Into secUsers (User_id, User_name) Values (5, 'mona')",
         "Insert Into Doctors (Doctor_id, Name_a, Name_e) Values (1, 'د. أمل', 'Dr Amal'), (2, 'د. بدر', 'Dr "
         "Badr')",
         "Insert Into DoctorDuty (Doctor_id, Day_id, Clinic_id, Shift_id) Values (1, 1, 1, 1), (1, 2, 1, 1), "
         "(1, 3, 3, 1)",
         "Insert Into Classes (Class_id, Company_id, Name_a, Name_e) Values (1, 0, 'مميز', 'VIP')",
         "Insert Into Company (Company_id, Name_a, Name_e) Values (1, 'شركة أكمي', 'Acme')",
         "Insert Into company_Contracts (Contract_id, Company_id, Contract_Name_a, Contract_Name_e, "
         "Responsible_Name_a, Responsible_Name_e) Values (1, 1, 'تأمين أكمي', 'Acme Insurance', '-', '-'), "
         "(2, 1, 'رعاية بيتا', 'Beta Care', '-', '-')",
         "Insert Into Contract_Classes (Class_id, Contract_id, Name_a, Name_e) Values (1, 1, 'ذهبية', "
         "'Gold'), "
         "(2, 1, 'فضية', 'Silver'), (1, 2, 'أساسية', 'Basic')",
         "Insert Into Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e, Reg_date, National_id, "
         "Birth_date, Female, Phone, Class_id) Values "
         "(1001, 1, 501, 'سارة علي', 'Sara Ali', 20250101, 2, 19900115, 1, '0555 123', 1), "
         "(1002, 1, 502, 'عمر أوهارا', 'Omar O''Hara', 20250202, 3, 0, 0, '0501-777', 0)",
         "Insert Into Customer_Contracts (Cust_id, Contract_id, Contract_Class_id, Contract_Card_ID) Values "
         "(1002, 1, 1, 'C-77'), (1001, 2, 1, 'B-1')",
         "Insert Into Bills_a (Bill_type, Bill_id, Bill_date, Bill_time, Doctor_id, Clinic_id, Cust_id, "
         "Contract_id, "
         "Contract_class_id, Total_Cost, Co_disc, Pat_disc, Amount, User_id, Deleted, IsPeriodic) Values "
         "(1, 1, 20260503, 900, 1, 1, 1001, 0, 0, 300, 0, 20, 280, 5, 0, 1), "
         "(1, 2, 20260504, 1000, 2, 1, 1002, 0, 0, 200, 0, 0, 150, 5, 1, 0), "
         "(2, 1, 20260510, 1100, 1, 1, 1002, 1, 1, 500, 400, 0, 100, 5, 0, 1), "
         "(2, 2, 20260511, 1200, 2, 1, 1001, 2, 1, 300, 250, 10, 40, 5, 0, 0), "
         "(2, 3, 20260512, 1300, 2, 1, 1002, 1, 1, 60, 0, 0, 0, 5, 0, 0), "
         "(1, 3, 20260601, 900, 1, 1, 1001, 0, 0, 70, 0, 0, 70, 1, 0, 0)",
         "Insert Into Vouchers (Trans_type, Trans_id, Trans_date, Trans_time, Cust_id, Bill_type, Bill_id, "
         "Debits, "
         "Credits, Deleted) Values "
         "(0, 1, 20260503, 905, 1001, 1, 1, 0, 280, 0), (0, 2, 20260504, 1005, 1002, 1, 2, 0, 150, 1), "
         "(1, 3, 20260505, 1000, 1001, 1, 1, 30, 0, 0), (2, 4, 20260506, 1000, 1001, 1, 1, 0, 5, 0), "
         "(0, 5, 20260510, 1105, 1002, 2, 1, 0, 100, 0), (0, 6, 20260511, 1205, 1001, 2, 2, 0, 40, 0)",
         "Insert Into Reservations (Clinic_id, Doctor_id, Trans_date, Trans_time, Cust_id, Status_id) Values "
         "(1, 1, 20260520, 930, 1001, 1), (1, 2, 20260521, 1000, 1002, 3), (1, 1, 20260601, 900, 1002, 1)",
         "Insert Into Bills_b (Bill_type, Bill_id, Row_id, Proc_id, Qty, Unit_price, Doctor_id, IsCompleted, "
         "Completed_Num) Values (1, 1, 1, 1, 4, 75, 1, 0, 1), (2, 1, 1, 1, 1, 500, 1, 1, 1)",
         // Line 1/1: done, cancelled, still ahead, missed; line 2/1 has its one session done.
         "Insert Into Bills_C (Bill_type, Bill_id, Bill_date, Bill_time, Doctor_id, Proc_Row_id, Proc_id, "
         "Row_id, "
         "Date_Act, Time_Act, Status) Values (1, 1, 20260504, 900, 1, 1, 1, 1, 20260504, 915, 2), "
         "(1, 1, 20260506, 900, 1, 1, 1, 2, 0, 0, 1), (1, 1, 20990101, 1000, 1, 1, 1, 3, 0, 0, 0), "
         "(1, 1, 20260507, 1100, 1, 1, 1, 4, 0, 0, 0), (2, 1, 20260510, 1130, 1, 1, 1, 1, 20260510, 1140, "
         "2)"})
      conn().Execute(sql);
    CopyReportTemplates(REPORTS_TEMPLATES_DIR);
    if (!fs::exists(ReportsFolder() / "418.fr3"))
      std::ofstream(ReportsFolder() / "418.fr3") << kVisitCardStandIn;
    RegisterPatientGeneralReports();
  }

  // Opens the report (the visit card's patient search is closed at once), enters, presses Ok; gives the new
  // PDF's path ("" when none was made) and keeps its first page as a PNG.
  std::string Run(web::TestDriver& d, const ReportCase& c, bool arabic) {
    std::string before = LastPdf(d);
    d.run([&] { core::RunOpener(c.opener); });
    if (c.opener == "PrintRep418") d.closeTopForm();
    d.run([&] { c.enter(d.session()); });
    EXPECT_TRUE(d.click("btnOk"));
    std::string pdf = LastPdf(d);
    if (pdf.empty() || pdf == before) return "";
    fs::path dir = fs::current_path() / "test-artifacts" / "report_screens" / "patient_general" /
                   (engine() == db::Engine::SQLite ? "sqlite" : "postgresql");
    fs::create_directories(dir);
    std::string stem = (dir / ("rep" + c.name + (arabic ? "-ar" : "-en"))).string();
    report::test::Run("pdftoppm -png -r 60 -f 1 -l 1 '" + pdf + "' '" + stem + "'");
    d.closeTopForm();  // the viewer
    d.click("btnCancel");
    return pdf;
  }
};

const char* kMay = "01/05/2026 31/05/2026";

std::vector<ReportCase> PatientGeneralCases() {
  return {
      {"443",
       "PrintRep443",
       [](web::Session& s) {
         auto& f = Dialog<TRep443>(s);
         f.DateRange_->setText(kMay);
         Pick(*f.UserDropDownlist, "5");
       },
       // Company bills with a company share: 2/1 (Acme) and 2/2 (Beta); 2/3 has none.
       {"User Income - company patients", "Acme Insurance", "Beta Care", "Gold", "Basic", "Omar O'Hara",
        "800.00", "650.00", "140.00", "Bills: 2"},
       {"60.00"}},
      {"443_1",
       "PrintRep443",
       [](web::Session& s) {
         auto& f = Dialog<TRep443>(s);
         f.DateRange_->setText(kMay);
         Pick(*f.UserDropDownlist, "5");
         f.PatientKind->setItemIndex(1);
       },
       // The cancelled cash bill 1/2 and user 1's bill of June are left out.
       {"User Income - normal patients", "Sara Ali", "300.00", "20.00", "280.00", "Bills: 1"},
       {"Omar", "70.00"}},
      {"412",
       "PrintRep412",
       [](web::Session& s) { Dialog<TRep412>(s).DateRange_->setText(kMay); },
       // No type ticked: receipts, refunds and adjustments of cash bills; the cancelled receipt is hidden.
       {"Receipts normal patients report", "Collecting slip", "Outlay slip", "Adjustment", "285.00", "30.00"},
       {"150.00", "100.00"}},
      {"412-deleted",
       "PrintRep412",
       [](web::Session& s) {
         auto& f = Dialog<TRep412>(s);
         f.DateRange_->setText(kMay);
         f.ShowDeleted->setChecked(true);
       },
       // Shown on request, and still not counted.
       {"150.00", "Deleted", "285.00"}},
      {"412-receipts",
       "PrintRep412",
       [](web::Session& s) {
         auto& f = Dialog<TRep412>(s);
         f.DateRange_->setText(kMay);
         f.Type[0]->setChecked(true);
         f.File_id->setText("500-501");
       },
       {"280.00"},
       {"30.00", "5.00"}},
      {"430",
       "PrintRep430",
       [](web::Session& s) { Dialog<TRep430>(s).DateRange_->setText(kMay); },
       {"Receipts contracted patients report", "Omar O'Hara", "Sara Ali", "100.00", "40.00", "140.00"}},
      {"430-contract",
       "PrintRep430",
       [](web::Session& s) {
         auto& f = Dialog<TRep430>(s);
         f.DateRange_->setText(kMay);
         Pick(*f.Contractid, "2");
         f.Contractid->OnChange.emit(f.Contractid);
         Pick(*f.Classid, "1");
       },
       {"Sara Ali", "40.00"},
       {"Omar", "100.00"}},
      {"430-name",
       "PrintRep430",
       [](web::Session& s) {
         auto& f = Dialog<TRep430>(s);
         f.DateRange_->setText(kMay);
         // The quote is matched as a quote; Arabic sessions match the Arabic name.
         f.Cust_name_->setText(core::CurrentIsArabic() ? "عمر أو*" : "omar o'h*");
       },
       {"Omar O'Hara", "100.00"},
       {"Sara"}},
      {"409",
       "PrintRep409",
       [](web::Session& s) { Dialog<TRep409>(s).DateRange_->setText(kMay); },
       {"Bills for normal patients", "Sara Ali", "9:00", "280.00", "Bills: 1"},
       {"Omar", "Deleted"}},
      {"409-deleted",
       "PrintRep409",
       [](web::Session& s) {
         auto& f = Dialog<TRep409>(s);
         f.DateRange_->setText(kMay);
         f.ShowDeleted->setChecked(true);
       },
       // The cancelled bill prints with a cost of 0.
       {"Omar O'Hara", "Deleted", "0.00", "280.00", "Bills: 2"}},
      {"409-class",
       "PrintRep409",
       [](web::Session& s) {
         auto& f = Dialog<TRep409>(s);
         f.DateRange_->setText(kMay);
         f.ShowDeleted->setChecked(true);
         Pick(*f.ClassID, "1");
       },
       {"Sara Ali", "280.00"},
       {"Omar"}},
      {"429",
       "PrintRep429",
       [](web::Session& s) { Dialog<TRep429>(s).DateRange_->setText(kMay); },
       {"Bills for company patients", "Dr Amal", "Dr Badr", "100.00", "40.00", "60.00", "200.00",
        "Bills: 3"}},
      {"429-contract",
       "PrintRep429",
       [](web::Session& s) {
         auto& f = Dialog<TRep429>(s);
         f.DateRange_->setText(kMay);
         Pick(*f.Contractid, "1");
         f.Contractid->OnChange.emit(f.Contractid);
         Pick(*f.Classid, "1");
       },
       {"Omar O'Hara", "160.00"},
       {"Sara"}},
      {"410",
       "PrintRep410",
       [](web::Session&) {},
       {"Company patients", "Acme Insurance", "Beta Care", "C-77", "B-1", "Gold", "Jordan", "Egypt",
        "Patients: 2"}},
      {"410-contract",
       "PrintRep410",
       [](web::Session& s) {
         auto& f = Dialog<TRep410>(s);
         Pick(*f.Contractid, "1");
         f.Contractid->OnChange.emit(f.Contractid);
       },
       {"Omar O'Hara", "C-77", "Patients: 1"},
       {"Sara"}},
      {"423b",
       "PrintRep423b",
       [](web::Session& s) { Dialog<TRep423b>(s).DateTo_->setDateValue(20260531); },
       {"Reservations", "20/05/2026", "9:30", "Dr Amal", "Sara Ali", "21/05/2026", "Missed",
        "Reservations: 2"},
       {"01/06/2026"}},
      {"423b-doctor-time",
       "PrintRep423b",
       [](web::Session& s) {
         auto& f = Dialog<TRep423b>(s);
         Pick(*f.Doctor_id, "2");
         f.TimeFrom->setTimeValue(1000);  // a start time alone asks for that time
       },
       {"21/05/2026", "Dr Badr", "Omar O'Hara", "Reservations: 1"},
       {"Sara"}},
      {"423b-patient",
       "PrintRep423b",
       [](web::Session& s) { Dialog<TRep423b>(s).Cust_id->setText("1002"); },
       {"21/05/2026", "01/06/2026", "Reservations: 2"},
       {"20/05/2026"}},
      {"418",
       "PrintRep418",
       [](web::Session& s) {
         auto& f = Dialog<TRep418>(s);
         f.LoadPatient(1001);
         Pick(*f.Doctor_id, "1");
         f.Doctor_id->OnChange.emit(f.Doctor_id);
         Pick(*f.Clinic_id, "3");
       },
       {"Dr Amal", "Pediatric", "Sara Ali", "501", "Jordan", "0555"},
       {"0555 123"}},
      {"418-empty",
       "PrintRep418",
       [](web::Session& s) {
         auto& f = Dialog<TRep418>(s);  // the patient search was closed without a patient
         Pick(*f.Doctor_id, "1");
         f.Doctor_id->OnChange.emit(f.Doctor_id);
         Pick(*f.Clinic_id, "1");
       },
       // An empty card: the card's template decides what of it prints without a patient.
       {},
       {"Sara", "Omar"}},
      {"452",
       "PrintRep452",
       [](web::Session& s) {
         auto& f = Dialog<TRep452>(s);
         f.Cust_id->setText("1001");
         Pick(*f.Doctor_id, "1");
       },
       {"Patient file", "Doctor: 1: Dr Amal", "Sara Ali", "501", "15/01/1990", "Jordan", "0555", "Female",
        "VIP", "01/01/2025"},
       {"0555 123"}},
      {"456",
       "PrintRep456",
       [](web::Session&) {},
       // Summary of lines not completed: 1/1 (4 sessions of 75, the bill fully paid).
       {"Patient periodic report - summary", "Sara Ali", "75.00", "0.00", "Active", "Lines: 1"},
       {"Omar", "500.00"}},
      {"456-completed",
       "PrintRep456",
       [](web::Session& s) { Dialog<TRep456>(s).cbCompleted->setChecked(true); },
       // The insured line 2/1 is completed; its bill owes nothing (500 - 400 - 0 - 100).
       {"Omar O'Hara", "500.00", "Completed", "Lines: 2"}},
      {"456-details",
       "PrintRep456",
       [](web::Session& s) {
         auto& f = Dialog<TRep456>(s);
         f.ReportKind->setItemIndex(1);
         f.Cust_id->setText("1001");
         f.Cust_name_->setText("Sara Ali");
       },
       // Sessions of lines not completed whose own state is not done: cancelled, ahead, missed.
       {"Patient periodic report - details", "Deleted", "Active", "Expired", "Sessions: 3", "01-01-2099"},
       {"Omar", "9:15", "Completed"}},
      {"456-details-period",
       "PrintRep456",
       [](web::Session& s) {
         auto& f = Dialog<TRep456>(s);
         f.ReportKind->setItemIndex(1);
         f.cbCompleted->setChecked(true);
         f.cbperiod->setChecked(true);
         f.DateFrom_->setDateValue(20260509);
         f.DateTo_->setDateValue(20260531);
       },
       {"From 09/05/2026 To 31/05/2026", "Omar O'Hara", "Completed", "11:40", "Sessions: 1"},
       {"Sara"}},
  };
}

// Runs every case in one session and hands each PDF's text to check; a case that shows a message or makes
// no PDF fails.
void RunAll(web::TestDriver& d, const std::function<std::string(web::TestDriver&, const ReportCase&)>& run,
            const std::function<void(const ReportCase&, const std::string&)>& check) {
  for (const auto& c : PatientGeneralCases()) {
    SCOPED_TRACE(c.name);
    std::string pdf = run(d, c);
    for (const auto& b : d.boxes()) ADD_FAILURE() << "message: " << b.text;
    while (!d.boxes().empty()) d.answer(web::mrOk);
    if (pdf.empty()) {
      ADD_FAILURE() << "no PDF";
      continue;
    }
    check(c, report::test::Run("pdftotext -layout '" + pdf + "' -"));
  }
}

TEST_P(PatientGeneralReports, EveryReportPrintsItsRowsAndTotalsInEnglish) {
  auto d = StartSession(false);
  RunAll(
      *d, [this](web::TestDriver& dr, const ReportCase& c) { return Run(dr, c, false); },
      [](const ReportCase& c, const std::string& text) {
        for (const auto& e : c.expected) EXPECT_NE(text.find(e), std::string::npos) << e << "\n" << text;
        for (const auto& a : c.absent) EXPECT_EQ(text.find(a), std::string::npos) << a << "\n" << text;
      });
}

TEST_P(PatientGeneralReports, EveryReportPrintsInArabic) {
  auto d = StartSession(true);
  // Digits come through the text layer in both languages: the amounts of each case are there.
  RunAll(
      *d, [this](web::TestDriver& dr, const ReportCase& c) { return Run(dr, c, true); },
      [](const ReportCase& c, const std::string& text) {
        for (const auto& e : c.expected)
          if (e.find_first_not_of("0123456789.,") == std::string::npos) {
            EXPECT_NE(text.find(e), std::string::npos) << e;
          }
      });
}

// What each dialog refuses on Ok, with its message; nothing is printed.
TEST_P(PatientGeneralReports, OkRefusesMissingOrMalformedEntries) {
  auto d = StartSession(false);
  struct Refusal {
    const char* opener;
    std::function<void(web::Session&)> enter;
    const char* message;
  } cases[] = {
      {"PrintRep443", [](web::Session& s) { Dialog<TRep443>(s).DateRange_->setText(" "); },
       "Please enter date range."},
      {"PrintRep443", [](web::Session&) {}, "Invalid User Name"},
      {"PrintRep412",
       [](web::Session& s) { Dialog<TRep412>(s).DateRange_->setText("01/05/2026 02/05/2026 03/05/2026"); },
       "Incorrect date range. You can only enter one date or two dates separated by blank space."},
      {"PrintRep430", [](web::Session& s) { Dialog<TRep430>(s).Cust_id->setText("10x"); },
       "The patient number must be a whole number."},
      {"PrintRep409", [](web::Session& s) { Dialog<TRep409>(s).DateRange_->setText(""); },
       "Please enter date range."},
      {"PrintRep412", [](web::Session& s) { Dialog<TRep412>(s).File_id->setText("5; drop"); }, "No numbers."},
      {"PrintRep423b", [](web::Session&) {}, "Please specify at least one criteria."},
      {"PrintRep418", [](web::Session&) {}, "Doctor must be specified."},
      {"PrintRep418",
       [](web::Session& s) {
         auto& f = Dialog<TRep418>(s);
         Pick(*f.Doctor_id, "2");  // a doctor without duty rows offers no clinic
         f.Doctor_id->OnChange.emit(f.Doctor_id);
       },
       "Clinic must be specified."},
      {"PrintRep452", [](web::Session&) {}, "You must enter patient name."},
      {"PrintRep452", [](web::Session& s) { Dialog<TRep452>(s).Cust_id->setText("1001"); },
       "You must select doctor name."},
      {"PrintRep456", [](web::Session& s) { Dialog<TRep456>(s).Cust_id->setText("-3"); },
       "The patient number must be a whole number."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    std::string before = LastPdf(*d);
    d->run([&] { core::RunOpener(c.opener); });
    if (std::string(c.opener) == "PrintRep418") d->closeTopForm();
    d->run([&] { c.enter(d->session()); });
    ASSERT_TRUE(d->click("btnOk"));
    ASSERT_EQ(d->boxes().size(), 1u);
    EXPECT_EQ(d->boxes()[0].text, c.message);
    d->answer(web::mrOk);
    EXPECT_EQ(LastPdf(*d), before);
    d->click("btnCancel");
  }
}

// The patient search fills the dialogs: the visit card opens it at once and shows the picked patient's file;
// the patient file sheet's button writes the picked patient's number and name.
TEST_P(PatientGeneralReports, PatientSearchFillsTheDialogs) {
  auto d = StartSession(false);
  auto pickFile501 = [&] {
    d->run([&] {
      auto* picker = d->session().find<care::TCustSelecTUniForm>();
      ASSERT_NE(picker, nullptr);
      picker->Search.File_id->setText("501");
      picker->Find();
      picker->SelectClick();
    });
  };
  size_t forms = d->formIds().size();
  d->run([] { core::RunOpener("PrintRep418"); });
  EXPECT_EQ(d->formIds().size(), forms + 2);  // the dialog and the patient search over it
  pickFile501();
  d->run([&] {
    auto& f = Dialog<TRep418>(d->session());
    EXPECT_EQ(f.lblName->Caption().pick(false), "Sara Ali");
    EXPECT_EQ(f.lblClass->Caption().pick(false), "VIP");
    EXPECT_EQ(f.LoadedPatient(), 1001);
  });
  d->click("btnCancel");

  d->run([] { core::RunOpener("PrintRep452"); });
  ASSERT_TRUE(d->click("Cust_name"));
  pickFile501();
  d->run([&] {
    auto& f = Dialog<TRep452>(d->session());
    EXPECT_EQ(f.Cust_id->Text(), "1001");
    EXPECT_EQ(f.Cust_name_->Text(), "Sara Ali");
  });
}

// Without a report's "Open" right its opener does nothing: no dialog, no PDF, no message.
TEST_P(PatientGeneralReports, OpenersWithoutTheRightDoNothing) {
  auto d = StartSession(false);
  d->run([] {
    auto* m = core::UniMainModule();
    m->UserInfo.User_id = 12;
    m->UserInfo.Parent_ID = 10;
    m->ScreenRights = {{"Rep_410", "", "", true, false, false, false}};
  });
  size_t forms = d->formIds().size();
  for (const char* opener : {"PrintRep443", "PrintRep412", "PrintRep430", "PrintRep409", "PrintRep429",
                             "PrintRep423b", "PrintRep418", "PrintRep452", "PrintRep456"}) {
    SCOPED_TRACE(opener);
    d->run([&] { core::RunOpener(opener); });
    EXPECT_EQ(d->formIds().size(), forms);
    EXPECT_TRUE(d->boxes().empty());
  }
  d->run([] { core::RunOpener("PrintRep410"); });  // the one granted
  EXPECT_EQ(d->formIds().size(), forms + 1);
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(PatientGeneralReports);

// The first phone number of the patient cards.
TEST(PatientCardFields, CardPhone) {
  EXPECT_EQ(CardPhone("0555 123"), "0555");
  EXPECT_EQ(CardPhone("0501-777/12"), "0501");
  EXPECT_EQ(CardPhone("0501\\7"), "0501");
  EXPECT_EQ(CardPhone("0501"), "0501");
}

}  // namespace
}  // namespace report_screens
