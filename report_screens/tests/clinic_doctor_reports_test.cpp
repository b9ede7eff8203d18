// The clinic and doctor reports end to end on a small clinic: bills and vouchers of two doctors in two
// clinics, each report run from its dialog (or at once) in an English and an Arabic session, its PDF shown
// in the viewer with the right totals. Each PDF and its first page as a PNG are kept for looking at.
#include <gtest/gtest.h>

#include <array>
#include <cstdio>
#include <filesystem>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "core/code_combos.h"
#include "core/date_texts.h"
#include "core/report_tools.h"
#include "core/service_openers.h"
#include "core/uni_main_module.h"
#include "library/int_date.h"
#include "platform/web/check_box.h"
#include "platform/web/combo_box.h"
#include "platform/web/edit.h"
#include "platform/web/panel.h"
#include "platform/web/radio_group.h"
#include "platform/web/test_driver.h"
#include "report_screens/clinic_doctor/rep_414_doctor_daily_income.h"
#include "report_screens/clinic_doctor/rep_415_clinic_daily_income.h"
#include "report_screens/clinic_doctor/rep_416_doctors_revenue_chart.h"
#include "report_screens/clinic_doctor/rep_417_clinics_revenue_chart.h"
#include "report_screens/clinic_doctor/rep_426_doctors_clinics_table.h"
#include "report_screens/clinic_doctor/rep_435_clinic_visits.h"
#include "report_screens/clinic_doctor/rep_436_clinic_totals_income.h"
#include "report_screens/clinic_doctor/rep_437_clinic_income_statistics.h"
#include "report_screens/clinic_doctor/rep_448_doctor_income_statistics.h"
#include "report_screens/clinic_doctor/rep_457_doctor_sessions.h"
#include "report_screens/clinic_doctor/rep_459_doctors_income.h"
#include "report_screens/register_clinic_doctor_reports.h"
#include "report_screens/register_company_vat_reports.h"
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

// May 2026: Dr Amal (1) works in clinic 1 and Dr Badr (2) in clinic 2. Receipts and refunds in May: clinic 1
// 200 cash + 80 card + 100 cash - 30 refund = 350, clinic 2 150; a cancelled receipt of 999 and a cancelled
// adjustment of 500 count nowhere; one adjustment of 10 in clinic 1.
class ClinicDoctorReports : public reporttest::ReportSessionTest {
 protected:
  void SetUp() override {
    ReportSessionTest::SetUp();
    if (IsSkipped()) return;
    for (const char* sql :
         {"Insert Into Doctors (Doctor_id, Name_a, Name_e, Is_active) Values (1, 'د. أمل', 'Dr Amal', 1), "
          "(2, 'د. بدر', 'Dr Badr', 1), (3, 'د. غائب', 'Dr Away', 0)",
          "Insert Into Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e) Values "
          "(1001, 1, 501, 'سارة علي', 'Sara Ali'), (1002, 1, 502, 'عمر أوهارا', 'Omar O''Hara')",
          "Insert Into Bills_a (Bill_type, Bill_id, Bill_date, Bill_time, Doctor_id, Clinic_id, Cust_id, "
          "Total_Cost, "
          "Co_disc, Pat_disc, Amount, Deleted) Values "
          "(1, 1, 20260503, 900, 1, 1, 1001, 300, 0, 20, 280, 0), "
          "(1, 2, 20260503, 930, 2, 2, 1002, 200, 0, 0, 150, 0), "
          "(2, 1, 20260510, 1000, 1, 1, 1002, 500, 400, 0, 100, 0), "
          "(1, 3, 20260511, 1000, 1, 2, 1001, 100, 0, 0, 0, 1), "
          "(1, 4, 20260601, 1000, 2, 1, 1001, 70, 0, 0, 0, 0)",
          "Insert Into Vouchers (Trans_type, Trans_id, Trans_date, Trans_time, Doctor_id, Clinic_id, "
          "Cust_id, "
          "Bill_type, Bill_id, Debits, Credits, Pay_method, Deleted) Values "
          "(0, 1, 20260503, 905, 1, 1, 1001, 1, 1, 0, 200, 0, 0), "
          "(0, 2, 20260503, 906, 1, 1, 1001, 1, 1, 0, 80, 1, 0), "
          "(0, 3, 20260503, 935, 2, 2, 1002, 1, 2, 0, 150, 0, 0), "
          "(0, 4, 20260510, 1005, 1, 1, 1002, 2, 1, 0, 100, 0, 0), "
          "(1, 5, 20260512, 1100, 1, 1, 1001, 1, 1, 30, 0, 0, 0), "
          "(0, 6, 20260512, 1110, 1, 1, 1001, 1, 1, 0, 999, 0, 1), "
          "(2, 7, 20260512, 1120, 1, 1, 1001, 1, 1, 0, 10, 0, 0), "
          "(2, 8, 20260512, 1130, 1, 1, 1001, 1, 1, 0, 500, 0, 1)",
          // Bill 1/1 has a periodic line with two sessions: one done, one cancelled.
          "Insert Into Bills_b (Bill_type, Bill_id, Row_id, Proc_id, Qty, Unit_price, IsCompleted) Values "
          "(1, 1, 1, 1, 2, 150, 0)",
          "Insert Into Bills_C (Bill_type, Bill_id, Bill_date, Bill_time, Doctor_id, Proc_Row_id, Proc_id, "
          "Row_id, "
          "Date_Act, Time_Act, Status) Values (1, 1, 20260504, 900, 1, 1, 1, 1, 20260504, 915, 2), "
          "(1, 1, 20260506, 900, 1, 1, 1, 2, 0, 0, 1)"})
      conn().Execute(sql);
    CopyReportTemplates(REPORTS_TEMPLATES_DIR);
    RegisterClinicDoctorReports();
  }

  // Runs the case; gives the new PDF's path ("" when none was made) and keeps its first page as a PNG.
  std::string Run(web::TestDriver& d, const ReportCase& c, bool arabic) {
    std::string before = LastPdf(d);
    d.run([&] { core::RunOpener(c.opener); });
    if (c.enter) {
      d.run([&] { c.enter(d.session()); });
      EXPECT_TRUE(d.click("btnOk"));
    }
    std::string pdf = LastPdf(d);
    if (pdf.empty() || pdf == before) return "";
    fs::path dir = fs::current_path() / "test-artifacts" / "report_screens" /
                   (engine() == db::Engine::SQLite ? "sqlite" : "postgresql");
    fs::create_directories(dir);
    std::string stem = (dir / ("rep" + c.name + (arabic ? "-ar" : "-en"))).string();
    fs::copy_file(pdf, stem + ".pdf", fs::copy_options::overwrite_existing);
    report::test::Run("pdftoppm -png -r 60 -f 1 -l 1 '" + pdf + "' '" + stem + "'");
    if (c.enter) d.click("btnCancel");
    return pdf;
  }
};

void Range(reports::TReportDialog& f, const char* text) {
  f.DateRange_->setText(text);
}
// May as if picked with the calendar buttons, or typed into the date boxes.
void May(TClinicDoctorDialog& f) {
  f.KeptDateFrom = 20260501;
  f.KeptDateTo = 20260531;
}
void TypedMay(TClinicDoctorDialog& f) {
  f.DateFrom_->setText("01/05/2026");
  f.DateTo_->setText(" 31/05/2026 ");
}
void TickAll(TClinicDoctorDialog& f) {
  for (const auto& child : f.PickList->children())
    if (auto* box = dynamic_cast<web::CheckBox*>(child.get())) box->setChecked(true);
}

std::vector<ReportCase> Cases() {
  const char* may = "01/05/2026 31/05/2026";
  return {
      {"436",
       "PrintClinicRep436",
       [may](web::Session& s) { Range(Dialog<TRep436>(s), may); },
       // Income 280 + 200 + 500; cash 170 + 150 + 100; card 80; company 400; collected 900; adjustment 10.
       {"Clinics total income", "Internal medicine", "Sara Ali", "Omar O'Hara", "980.00", "420.00", "80.00",
        "900.00", "10.00"},
       {"999", "01/06/2026"}},
      {"436-clinic2",
       "PrintClinicRep436",
       [may](web::Session& s) {
         auto& f = Dialog<TRep436>(s);
         Range(f, may);
         // Picked behind the switch, then unticked: the clinic still limits the report.
         f.ClinicCheckbox->setChecked(true);
         Pick(*f.Clinic_id, "2");
         f.ClinicCheckbox->setChecked(false);
       },
       {"Gynacology", "200.00", "150.00"},
       {"Internal medicine", "980.00"}},
      {"415",
       "PrintRep415",
       [may](web::Session& s) {
         auto& f = Dialog<TRep415>(s);
         Range(f, may);
         Pick(*f.Clinic_id, "1");
       },
       {"Clinic's daily income in detail", "380.00", "30.00", "Net income: 350.00", "9:05"},
       {"999", "150.00"}},
      {"417",
       "PrintRep417",
       [may](web::Session& s) {
         auto& f = Dialog<TRep417>(s);
         Range(f, may);
         TickAll(f);
       },
       {"Clinics revenue chart", "Internal medicine", "350.00", "Gynacology", "150.00", "500.00"}},
      {"437",
       "PrintRep437",
       [may](web::Session& s) { Range(Dialog<TRep437>(s), may); },
       // Clinic 1: income 350 + 10, bills 800 with 420 discount; clinic 2: 150 and bills 200.
       {"Statistical clinic income report", "2026", "05", "360.00", "800.00", "420.00", "380.00", "510.00",
        "1,000.00"},
       {"999", "500.00"}},
      {"435",
       "PrintRep435",
       [may](web::Session& s) { Range(Dialog<TRep435>(s), may); },
       {"Number of patient visits in clinics", "Visits: 3", "Dr Amal", "Dr Badr"}},
      {"414",
       "PrintRep414",
       [](web::Session& s) {
         auto& f = Dialog<TRep414>(s);
         May(f);
         Pick(*f.Doctor_id, "2");
       },
       {"Doctor's daily income", "Dr Badr", "150.00", "Net income: 150.00"},
       {"380.00"}},
      {"416",
       "PrintRep416",
       [](web::Session& s) {
         auto& f = Dialog<TRep416>(s);
         TypedMay(f);
         TickAll(f);
       },
       {"Doctors revenue chart", "Dr Amal", "350.00", "Dr Badr", "150.00", "500.00"},
       {"Dr Away"}},
      {"426",
       "PrintRep426",
       [](web::Session& s) { TypedMay(Dialog<TRep426>(s)); },
       {"Doctors-clinics income", "From 01/05/2026 To 31/05/2026", "Dr Amal", "350", "150"}},
      {"419",
       "PrintRep419",
       nullptr,
       {"Remaining receivables details", "Dr Badr", "50.00", "70.00", "120.00"},
       {"280.00"}},
      {"448",
       "PrintRep448",
       [](web::Session& s) { TypedMay(Dialog<TRep448>(s)); },
       {"Statistical doctor income report", "Dr Amal", "360.00", "800.00", "Dr Badr", "150.00", "1,000.00"}},
      {"420",
       "PrintRep420",
       nullptr,
       {"Doctors total funds income", "Dr Badr", "270.00", "150.00", "120.00"},
       {"Dr Amal"}},
      {"457",
       "PrintRep457",
       [may](web::Session& s) { Range(Dialog<TRep457>(s), may); },
       {"Doctor periodic report", "Sara Ali", "General Physician", "Completed", "Deleted", "Active", "9:15"},
       {"0000-00-00", "0:00"}},
      {"459",
       "PrintRep459",
       [](web::Session& s) {
         auto& f = Dialog<TRep459>(s);
         TypedMay(f);
         f.PatientKind->setItemIndex(2);  // normal patients only
       },
       // Bills 1/1 and 1/2: income 480, cash 170 + 150, card 80, collected 400.
       {"Doctors income", "Dr Amal", "Dr Badr", "480.00", "320.00", "80.00", "400.00"},
       {"500.00"}},
      // A blank "From" box: every bill up to the end of May (nothing earlier), not the June bill of 70.
      {"459-upto",
       "PrintRep459",
       [](web::Session& s) {
         auto& f = Dialog<TRep459>(s);
         f.DateFrom_->setText("");
         f.DateTo_->setText("31/05/2026");
         f.PatientKind->setItemIndex(2);
       },
       {"Doctors income", "( -- Sun. 31 May, 2026)", "480.00", "400.00"},
       {"01-06-2026"}},
  };
}

TEST_P(ClinicDoctorReports, EveryReportPrintsItsTotalsInEnglish) {
  auto d = StartSession(false);
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.name);
    std::string pdf = Run(*d, c, false);
    for (const auto& b : d->boxes()) ADD_FAILURE() << "message: " << b.text;
    if (pdf.empty()) {
      ADD_FAILURE() << "no PDF";
      continue;
    }
    EXPECT_EQ(d->formCaption(d->formIds().back()), "Report");
    std::string text = report::test::Run("pdftotext -layout '" + pdf + "' -");
    for (const auto& e : c.expected) EXPECT_NE(text.find(e), std::string::npos) << e << "\n" << text;
    for (const auto& a : c.absent) EXPECT_EQ(text.find(a), std::string::npos) << a << "\n" << text;
    while (!d->boxes().empty()) d->answer(web::mrOk);
  }
}

TEST_P(ClinicDoctorReports, EveryReportPrintsInArabic) {
  auto d = StartSession(true);
  for (const auto& c : Cases()) {
    SCOPED_TRACE(c.name);
    std::string pdf = Run(*d, c, true);
    for (const auto& b : d->boxes()) ADD_FAILURE() << "message: " << b.text;
    if (pdf.empty()) {
      ADD_FAILURE() << "no PDF";
      continue;
    }
    // Digits come through the text layer in both languages; the first money total of each case is there.
    std::string text = report::test::Run("pdftotext -layout '" + pdf + "' -");
    for (const auto& e : c.expected)
      if (e.find_first_not_of("0123456789.,") == std::string::npos) {
        EXPECT_NE(text.find(e), std::string::npos) << e;
      }
    EXPECT_NE(text.find("عيادات النخبة"), std::string::npos) << "the Arabic template's header";
    while (!d->boxes().empty()) d->answer(web::mrOk);
  }
}

// What each dialog refuses on Ok, with its message; nothing is printed.
TEST_P(ClinicDoctorReports, OkRefusesMissingEntries) {
  auto d = StartSession(false);
  struct Refusal {
    const char* opener;
    std::function<void(web::Session&)> enter;
    const char* message;
  } cases[] = {
      {"PrintClinicRep436", [](web::Session& s) { Range(Dialog<TRep436>(s), " "); },
       "Please enter date or date range."},
      {"PrintClinicRep436", [](web::Session& s) { Dialog<TRep436>(s).ClinicCheckbox->setChecked(true); },
       "Please specify the clinic."},
      {"PrintRep415", [](web::Session&) {}, "Please specify the clinic."},
      {"PrintRep417",
       [](web::Session& s) {
         auto& f = Dialog<TRep417>(s);
         dynamic_cast<web::CheckBox&>(*f.PickList->children().front()).setChecked(true);  // one clinic alone
       },
       "Please select more than one clinic to compare."},
      {"PrintRep414",
       [](web::Session& s) {
         auto& f = Dialog<TRep414>(s);
         f.DateFrom_->setText("");
         f.DateTo_->setText("");
       },
       "Please enter date or date range."},
      {"PrintRep414", [](web::Session&) {}, "Please specify doctor."},
      // A box that holds no date is refused, never read as today.
      {"PrintRep459", [](web::Session& s) { Dialog<TRep459>(s).DateTo_->setText("32/05/2026"); },
       "The date is not valid."},
      {"PrintRep426", [](web::Session& s) { Dialog<TRep426>(s).DateFrom_->setText("May"); },
       "The date is not valid."},
      {"PrintRep448", [](web::Session& s) { Dialog<TRep448>(s).DoctorCheckbox->setChecked(true); },
       "Please specify the Doctor."},
      {"PrintRep457", [](web::Session& s) { Range(Dialog<TRep457>(s), ""); }, "Please enter date range."},
      {"PrintRep435", [](web::Session& s) { Range(Dialog<TRep435>(s), "01/05/2026 02/05/2026 03/05/2026"); },
       "Incorrect date range. You can only enter one date or two dates separated by blank space."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.message);
    std::string before = LastPdf(*d);
    d->run([&] { core::RunOpener(c.opener); });
    d->run([&] { c.enter(d->session()); });
    ASSERT_TRUE(d->click("btnOk"));
    ASSERT_EQ(d->boxes().size(), 1u);
    EXPECT_EQ(d->boxes()[0].text, c.message);
    d->answer(web::mrOk);
    EXPECT_EQ(LastPdf(*d), before);
    d->click("btnCancel");
  }
}

// Without a report's "Open" right its opener does nothing: no dialog, no PDF, no message.
TEST_P(ClinicDoctorReports, OpenersWithoutTheRightDoNothing) {
  auto d = StartSession(false);
  d->run([] {
    auto* m = core::UniMainModule();
    m->UserInfo.User_id = 12;
    m->UserInfo.Parent_ID = 10;
    m->ScreenRights = {{"Rep_435", "", "", true, false, false, false}};
  });
  size_t forms = d->formIds().size();
  for (const char* opener :
       {"PrintClinicRep436", "PrintRep415", "PrintRep417", "PrintRep437", "PrintRep414", "PrintRep416",
        "PrintRep426", "PrintRep419", "PrintRep448", "PrintRep420", "PrintRep457", "PrintRep459"}) {
    SCOPED_TRACE(opener);
    d->run([&] { core::RunOpener(opener); });
    EXPECT_EQ(d->formIds().size(), forms);
    EXPECT_TRUE(d->boxes().empty());
    EXPECT_EQ(LastPdf(*d), "");
  }
  d->run([] { core::RunOpener("PrintRep435"); });  // the one granted
  EXPECT_EQ(d->formIds().size(), forms + 1);
}

// The table has 27 clinic columns: with 30 clinics the first 27 by number are shown, the rest are not.
TEST_P(ClinicDoctorReports, DoctorsClinicsTableShowsTheFirst27Clinics) {
  for (int id = 15; id <= 30; ++id)
    conn().Execute("Insert Into LClinic (Item_id, Name_a, Name_e) Values (" + std::to_string(id) + ", 'K" +
                   std::to_string(id) + "', 'K" + std::to_string(id) + "')");
  conn().Execute(
      "Insert Into Vouchers (Trans_type, Trans_id, Trans_date, Doctor_id, Clinic_id, Credits, Deleted) "
      "Values (0, 20, 20260520, 2, 27, 45, 0), (0, 21, 20260520, 2, 28, 46, 0)");
  auto d = StartSession(false);
  std::string pdf =
      Run(*d, {"426-30clinics", "PrintRep426", [](web::Session& s) { May(Dialog<TRep426>(s)); }, {}}, false);
  ASSERT_FALSE(pdf.empty());
  std::string text = report::test::Run("pdftotext -layout '" + pdf + "' -");
  for (const char* shown : {"K15", "K27", "45", "350"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown;
  for (const char* hidden : {"K28", "K30", "46"}) EXPECT_EQ(text.find(hidden), std::string::npos) << hidden;
}

// The comparison shows only what earned something: a clinic with refunds alone, with takings refunded to the
// cent, or with nothing, has no bar.
TEST_P(ClinicDoctorReports, ClinicsComparisonLeavesOutIncomeNotAboveZero) {
  // Clinic 3 has a refund alone; clinic 4 took 0.1 and 0.2 and gave 0.3 back, which is no income.
  conn().Execute(
      "Insert Into Vouchers (Trans_type, Trans_id, Trans_date, Doctor_id, Clinic_id, Debits, Credits, "
      "Deleted) "
      "Values (1, 30, 20260520, 3, 3, 20, 0, 0), (0, 31, 20260520, 3, 4, 0, 0.1, 0), "
      "(0, 32, 20260520, 3, 4, 0, 0.2, 0), (1, 33, 20260520, 3, 4, 0.3, 0, 0)");
  auto d = StartSession(false);
  std::string pdf = Run(*d,
                        {"417-refunds",
                         "PrintRep417",
                         [](web::Session& s) {
                           auto& f = Dialog<TRep417>(s);
                           Range(f, "01/05/2026 31/05/2026");
                           TickAll(f);
                         },
                         {}},
                        false);
  ASSERT_FALSE(pdf.empty());
  std::string text = report::test::Run("pdftotext -layout '" + pdf + "' -");
  for (const char* shown : {"Internal medicine", "Gynacology", "500.00"})
    EXPECT_NE(text.find(shown), std::string::npos) << shown;
  for (const char* hidden : {"Pediatric", "Dermatology", "20.00"})
    EXPECT_EQ(text.find(hidden), std::string::npos) << hidden;
}

// A bill paid in full is not owed, though 14.38 - 10 is not 4.38 in binary: neither the detail nor the
// doctors' totals list it.
TEST_P(ClinicDoctorReports, BillsPaidInFullAreNotReceivables) {
  conn().Execute(
      "Insert Into Bills_a (Bill_type, Bill_id, Bill_date, Bill_time, Doctor_id, Clinic_id, Cust_id, "
      "Total_Cost, Co_disc, Pat_disc, Amount, Deleted) Values (2, 9, 20260520, 900, 1, 1, 1001, 14.38, 10, "
      "0, "
      "4.38, 0), (1, 10, 20260520, 900, 1, 1, 1001, 0.3, 0.1, 0.2, 0, 0)");
  auto d = StartSession(false);
  for (const char* opener : {"PrintRep419", "PrintRep420"}) {
    SCOPED_TRACE(opener);
    std::string pdf = Run(*d, {std::string(opener).substr(8) + "-paid", opener, nullptr, {}}, false);
    ASSERT_FALSE(pdf.empty());
    std::string text = report::test::Run("pdftotext -layout '" + pdf + "' -");
    EXPECT_NE(text.find("Dr Badr"), std::string::npos) << text;
    EXPECT_EQ(text.find("Dr Amal"), std::string::npos) << text;
  }
}

// A comparison over an empty list says so and opens nothing.
TEST_P(ClinicDoctorReports, ComparisonWithoutDoctorsSaysSo) {
  conn().Execute("Delete From Doctors");
  auto d = StartSession(false);
  size_t forms = d->formIds().size();
  d->run([] { core::RunOpener("PrintRep416"); });
  ASSERT_EQ(d->boxes().size(), 1u);
  EXPECT_EQ(d->boxes()[0].text, "No records for doctors.");
  EXPECT_EQ(d->formIds().size(), forms);
}

// Report dialogs in a session that keeps Hijri dates: the calendar opens on the Hijri day, and the day picked
// there must reach the query as the Gregorian day bills and vouchers are stored with. One bill and voucher of
// today, one of an earlier year: each report run on "today" lists today's and nothing older. The patient
// and user dialogs share the date routine and are tried here too.
class HijriReportDates : public ClinicDoctorReports {
 protected:
  void SetUp() override {
    ClinicDoctorReports::SetUp();
    if (IsSkipped()) return;
    const std::string today = std::to_string(core::TodayInt());
    // The logged-in user, of a group of her own.
    conn().Execute(
        "Insert Into secUsers (User_id, Parent_id, User_name) Values (9, 0, 'staff'), (1, 9, 'mona')");
    conn().Execute(
        "Insert Into Bills_a (Bill_type, Bill_id, Bill_date, Bill_time, Doctor_id, Clinic_id, Cust_id, "
        "Total_Cost, Co_disc, Pat_disc, Amount, Deleted) Values (1, 11, " +
        today +
        ", 900, 1, 1, 1001, 321, 0, 0, 321, 0), (1, 12, 20200105, 900, 1, 1, 1001, 777, 0, 0, 777, 0)");
    conn().Execute(
        "Insert Into Vouchers (Trans_type, Trans_id, Trans_date, Trans_time, Doctor_id, Clinic_id, Cust_id, "
        "Bill_type, Bill_id, Debits, Credits, Pay_method, Deleted, User_id) Values (0, 11, " +
        today +
        ", 905, 1, 1, 1001, 1, 11, 0, 321, 0, 0, 1), (0, 12, 20200105, 905, 1, 1, 1001, 1, 12, 0, 777, "
        "0, 0, 1)");
    RegisterPatientGeneralReports();
    RegisterCompanyVatReports();
    d = StartSession(false);
    d->run([] { core::UniMainModule()->SetupData.UseHijri = true; });
  }

  // Opens the calendar behind a date button and takes the day it shows: today, on the Hijri calendar.
  void PickToday(const std::string& button) {
    ASSERT_TRUE(d->click(button));
    ASSERT_TRUE(lib::IsHijriDate(std::stoi(d->text("edtYear")) * 10000 + 101)) << "the calendar is Hijri";
    ASSERT_TRUE(d->click("btnOk"));
  }

  // Runs the open dialog and gives the text of its PDF.
  std::string RunReport() {
    std::string before = LastPdf(*d);
    EXPECT_TRUE(d->click("btnOk"));
    for (const auto& b : d->boxes()) ADD_FAILURE() << "message: " << b.text;
    std::string pdf = LastPdf(*d);
    if (pdf.empty() || pdf == before) return {};
    return report::test::Run("pdftotext -layout '" + pdf + "' -");
  }

  std::unique_ptr<web::TestDriver> d;
};

// Range-text dialogs (436 of the clinic reports, 409 of the patient reports, 413 of the user reports, which
// starts on the logged-in user): the range is emptied and today picked.
TEST_P(HijriReportDates, TodayPickedInARangeDialogFindsTodaysRows) {
  for (const char* opener : {"PrintClinicRep436", "PrintRep409", "PrintRep413"}) {
    SCOPED_TRACE(opener);
    d->run([&] { core::RunOpener(opener); });
    ASSERT_TRUE(d->type("DateRange_", ""));
    PickToday("DateRange");
    EXPECT_EQ(d->text("DateRange_"), core::IntDateToStr(core::TodayInt())) << "kept Gregorian";
    std::string text = RunReport();
    EXPECT_NE(text.find("321.00"), std::string::npos) << text;
    EXPECT_EQ(text.find("777.00"), std::string::npos) << text;
    d->click("btnCancel");
  }
}

// Two-date dialogs: 414 keeps the picked dates for its query.
TEST_P(HijriReportDates, TodayPickedAsBothDatesFindsOnlyToday) {
  d->run([] { core::RunOpener("PrintRep414"); });
  d->run([&] { Pick(*Dialog<TRep414>(d->session()).Doctor_id, "1"); });
  PickToday("DateFrom");
  PickToday("DateTo");
  std::string text = RunReport();
  EXPECT_NE(text.find("321.00"), std::string::npos) << text;
  EXPECT_EQ(text.find("777.00"), std::string::npos) << "an earlier year is outside the range\n" << text;
}

// A Hijri date typed into a range is taken as the same day: the report asks for its Gregorian day.
TEST_P(HijriReportDates, TypedHijriRangeIsTheSameDays) {
  d->run([] { core::RunOpener("PrintClinicRep436"); });
  ASSERT_TRUE(d->type("DateRange_", core::IntDateToStr(core::SwapCalendarDate(core::TodayInt()))));
  std::string text = RunReport();
  EXPECT_NE(text.find("321.00"), std::string::npos) << text;
  EXPECT_EQ(text.find("777.00"), std::string::npos) << text;
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(ClinicDoctorReports);
SORVALDI_INSTANTIATE_BOTH_ENGINES(HijriReportDates);

}  // namespace
}  // namespace report_screens
