// The patient history file on both engines: records numbered within their patient and saved with their
// check lists as texts of "0" and "1", a pending change saved before a move, the Add and Edit rights, the
// patient's bills with their lines and every analysis and examination of the patient, the two openers, and
// printout 507 in both languages.
#include "care/pat_history/pat_history.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "care/radiology/xray_report.h"
#include "care/register_analysis_lists.h"
#include "care/register_radiology.h"
#include "core/date_texts.h"
#include "core/report_tools.h"
#include "core/service_openers.h"
#include "platform/web/check_box.h"
#include "platform/web/edit.h"
#include "platform/web/label.h"
#include "platform/web/modal_result.h"
#include "platform/web/session.h"
#include "tests/support/list_screen_fixture.h"
#include "tests/support/report_test_support.h"

namespace {

namespace fs = std::filesystem;

// Puts two patients and the analysis and radiology screens into the list-screen session. A check
// can look in two places: Stored reads the saved rows straight from the database, while Screen and
// Count read what the form shows, so a test can tell a change on screen from one that was stored.
class PatHistoryTest : public masterdatatest::ListScreenTest {
 protected:
  void SetUp() override {
    ListScreenTest::SetUp();
    // A skip in the base SetUp ends only that function; without this check the inserts below would
    // still run in a test already marked as skipped.
    if (IsSkipped()) return;
    care::RegisterAnalysisListScreens();
    care::RegisterRadiologyScreens();
    Exec("INSERT INTO Doctors (Doctor_id, Name_a, Name_e) VALUES (1, 'د. سمير', 'Dr Samir')");
    Exec(
        "INSERT INTO Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e) VALUES (1, 1, 5, 'أحمد "
        "علي', "
        "'Ahmad Ali'), (2, 1, 6, 'سارة', 'Sara')");
    // Sara has a record of her own, numbered 1 within her file.
    conn().Execute(
        "INSERT INTO Cust_Med_History (Cust_id, TheDate, Row_id, Arthritis, PastMedical_1, PastMedical_2, "
        "PastMedical_3, ResultLastTBTest, Symp_wor_1, Symp_wor_2, Mental_state) VALUES (2, 20260101, 1, "
        "'1000000000', '0000000000', '0000000000', '000000000', '000', '00000000000000', '00000000000000', "
        "?)",
        db::Row{std::string(47, '0')});
  }
  void TearDown() override {
    // Takes the opener names out again before the base teardown, so that one test's registrations
    // do not carry over into the next.
    for (const char* o : {"ShowAnalysisFrontDesk", "ShowDoctorWaitingList", "ShowAnalysisWaitingList",
                          "ShowPatHistory", "EditUltraSound", "EdiTxRays"})
      core::UnregisterOpener(o);
    ListScreenTest::TearDown();
  }
  // The tests call this only inside driver->run, since the form belongs to the driver's session.
  care::TPatHistory& Screen() { return driver->session().get<care::TPatHistory>(); }
  void OpenFor(int64_t cust) {
    driver->run([cust] { care::ShowPatHistoryOf(cust); });
  }
  // Joins the column's values with commas in Row_id order, so records numbered 1 and 2 give "1,2";
  // a NULL reads as "null" and a patient without records gives an empty text. The column name is
  // put into the SQL as it stands, because a placeholder can bind the patient's number but not a
  // column.
  std::string Stored(const std::string& column, int cust = 1) {
    std::string out;
    for (const auto& r :
         conn()
             .Query("SELECT " + column + " FROM Cust_Med_History WHERE Cust_id = ? ORDER BY Row_id",
                    db::Row{cust})
             .rows)
      out += (out.empty() ? "" : ",") + (r[0].IsNull() ? std::string("null") : r[0].AsText());
    return out;
  }
  // Reads the counter's English caption: "0" without records, otherwise the place and the total,
  // such as "1 / 2".
  std::string Count() {
    std::string out;
    driver->run([&] { out = Screen().LblCount->Caption().en; });
    return out;
  }
};

TEST_P(PatHistoryTest, RecordsAreNumberedWithinThePatientAndKeepTheirChecksAsTexts) {
  OpenFor(1);
  // Sara's record is in the same table, so "0" also shows that the count is limited to the opened
  // patient.
  EXPECT_EQ(Count(), "0");
  driver->run([&] { EXPECT_EQ(Screen().lblPatient->Caption().en, "Ahmad Ali"); });
  ASSERT_TRUE(driver->click("btnAdd"));
  ASSERT_TRUE(driver->click("btnSave"));
  EXPECT_EQ(Stored("Row_id"), "1");
  // The lists differ in length: 10, 9, 47, 3 and 14 characters in the order read here.
  EXPECT_EQ(Stored("Arthritis") + "|" + Stored("PastMedical_3") + "|" + Stored("Mental_state") + "|" +
                Stored("ResultLastTBTest") + "|" + Stored("Symp_wor_1"),
            "0000000000|000000000|" + std::string(47, '0') + "|000|00000000000000")
      << "a record saved untouched stores every list clear";
  EXPECT_EQ(Stored("TheDate"), std::to_string(core::TodayInt()));

  // Ticks, dates and texts of the shown record; the last finding is the last character.
  ASSERT_TRUE(driver->check("CL1_2", true));
  // Box names count from 1, as do the places in the text: CL4_9 becomes the ninth and last
  // character of PastMedical_3, just as CL1_2 becomes the second of Arthritis.
  ASSERT_TRUE(driver->check("CL4_9", true));
  ASSERT_TRUE(driver->check("C47", true));
  ASSERT_TRUE(driver->check("C1", true));
  ASSERT_TRUE(driver->type("E1", "Migraine"));
  ASSERT_TRUE(driver->type("ModifyTreat", "Less coffee"));
  // Typed day first but stored as a year-month-day number, so 05/03/2026 becomes 20260305.
  ASSERT_TRUE(driver->type("xLastXray", "05/03/2026"));
  ASSERT_TRUE(driver->click("btnSave"));
  EXPECT_EQ(Stored("Arthritis"), "0100000000");
  EXPECT_EQ(Stored("PastMedical_3"), "000000001");
  // C1 and C47 are the two ends of the 47 characters, which leaves 45 zeros between them.
  EXPECT_EQ(Stored("Mental_state"), "1" + std::string(45, '0') + "1");
  EXPECT_EQ(Stored("Diagnose") + "|" + Stored("MDT") + "|" + Stored("LastXray_date"),
            "Migraine|Less coffee|20260305");

  // A second record is numbered 2 within this patient (Sara's 1 is hers); a change typed and then a move
  // saves the change before the move.
  ASSERT_TRUE(driver->click("btnAdd"));
  ASSERT_TRUE(driver->type("E1", "Second visit"));
  // btnSave is not clicked for the second record: the move alone has to store the typed text.
  ASSERT_TRUE(driver->click("btnFirst"));
  EXPECT_EQ(Stored("Row_id"), "1,2");
  EXPECT_EQ(Stored("Diagnose"), "Migraine,Second visit");
  EXPECT_EQ(Count(), "1 / 2");
  // Mental counts from 0, so index 46 is box C47; the first record's tick has to be back after the
  // move.
  driver->run([&] { EXPECT_TRUE(Screen().Mental[46]->Checked()); });
  ASSERT_TRUE(driver->click("btnNext"));
  driver->run([&] {
    // Nothing was ticked in the second record, so a checked box here would be left over from the
    // first.
    EXPECT_FALSE(Screen().Mental[46]->Checked());
    EXPECT_EQ(Screen().E1->Text(), "Second visit");
  });
  EXPECT_EQ(Stored("Row_id", 2), "1");

  // Cancel gives up what was typed.
  ASSERT_TRUE(driver->type("E1", "Never kept"));
  ASSERT_TRUE(driver->click("btnCancel"));
  driver->run([&] { EXPECT_EQ(Screen().E1->Text(), "Second visit"); });
  ASSERT_TRUE(driver->click("btnPrior"));
  // A move saves what is pending, so unchanged texts after btnPrior show that Cancel left nothing
  // to save.
  EXPECT_EQ(Stored("Diagnose"), "Migraine,Second visit");
}

TEST_P(PatHistoryTest, AddAndEditRightsKeepWhatWasTypedOnScreen) {
  LoginWithRights("Pat_History", {.add = false, .edit = false});
  OpenFor(2);
  EXPECT_EQ(Count(), "1 / 1");
  ASSERT_TRUE(driver->type("E1", "Typed"));
  ASSERT_TRUE(driver->click("btnSave"));
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
  // SetUp gave Sara's record no Diagnose, so "null" means the refused save wrote nothing.
  EXPECT_EQ(Stored("Diagnose", 2), "null");
  driver->run([&] { EXPECT_EQ(Screen().E1->Text(), "Typed"); });
  ASSERT_TRUE(driver->click("btnAdd"));
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
  EXPECT_EQ(Stored("Row_id", 2), "1");

  LoginWithRights("Pat_History", {.open = false});
  OpenFor(2);
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
}

TEST_P(PatHistoryTest, ListsThePatientsBillsWithTheirLinesAndEveryExamination) {
  Exec("INSERT INTO Proc_b (Proc_id, Group_id, Name_a, Name_e) VALUES (977, 1, 'كشف', 'Consultation')");
  // Bill 1/4 costs 100 with 150 paid, which would be -50 and is shown as 0; bill 2/4 costs 300
  // less a discount of 200, leaving 100. Bill 2/4 is stored with Deleted true and is still
  // expected in the list. Bill 1/5 belongs to Sara and must stay out.
  conn().Execute(
      "INSERT INTO Bills_a (Bill_type, Bill_id, Bill_date, Bill_time, Doctor_id, Clinic_id, Cust_id, "
      "Total_Cost, "
      "Co_disc, Pat_disc, Amount, Deleted, IsPeriodic) VALUES (1, 4, 20260101, 900, 1, 3, 1, 100, 0, 0, 150, "
      "?, "
      "?), (2, 4, 20260202, 900, 1, 3, 1, 300, 200, 0, 0, ?, ?), (1, 5, 20260202, 900, 1, 3, 2, 50, 0, 0, 0, "
      "?, ?)",
      db::Row{false, false, true, false, false, false});
  // Both of the patient's bills have the number 4, so the line can be told apart only by type and
  // number together.
  Exec("INSERT INTO Bills_b (Bill_type, Bill_id, Row_id, Proc_id, Qty) VALUES (1, 4, 1, 977, 1)");
  conn().Execute(
      "INSERT INTO XRays (Trans_Id, Cust_ID, Ref_doctor_ID, Trans_date, Trans_Time, Deleted) VALUES (3, 1, "
      "1, "
      "20250101, 900, ?), (4, 2, 1, 20250101, 900, ?)",
      db::Row{false, false});
  OpenFor(1);
  std::string bills, lines, exams;
  driver->run([&] {
    auto& s = Screen();
    s.db1.ForEachRow([&](const lib::DataSetRow& r) {
      bills += r.Value("Bill_type").AsText() + "/" + r.Value("Bill_id").AsText() + ":" +
               r.Value("Debit").AsText() + " ";
    });
    // dbLines follows the current row of db1. Bill 2/4 has no line, so the list has to stand on
    // the January bill before the lines are read.
    ASSERT_TRUE(s.db1.Locate("Bill_date", db::Variant(20260101)));
    s.dbLines.ForEachRow([&](const lib::DataSetRow& r) { lines += r.Value("Name_e").AsText(); });
    s.db3.ForEachRow([&](const lib::DataSetRow& r) { exams += r.Value("Trans_ID").AsText(); });
  });
  EXPECT_EQ(bills, "2/4:100 1/4:0 ") << "newest first, a bill paid beyond its cost owes 0";
  EXPECT_EQ(lines, "Consultation");
  EXPECT_EQ(exams, "3") << "the patient's examinations of every day";

  LoginWithRights("Pat_History", {});
  // The login gives rights for Pat_History alone, so X_Rays gets its own row, with the Edit flag
  // false.
  driver->run([&] {
    core::UniMainModule()->ScreenRights.push_back({"X_Rays", "", "", true, true, false, true});
  });
  ASSERT_TRUE(driver->dblClick("gExams", 0));
  driver->run([&] {
    auto* x = driver->session().find<care::Tx11RaysForm>();
    // Passes whether the form was not created at all or exists without being shown.
    EXPECT_TRUE(x == nullptr || !x->Showing()) << "no Edit right of X-rays";
  });
  // The X_Rays row is still the last one, so the same login gains the Edit right for the second
  // double click.
  driver->run([&] { core::UniMainModule()->ScreenRights.back().CanEdit = true; });
  ASSERT_TRUE(driver->dblClick("gExams", 0));
  driver->run([&] {
    auto* x = driver->session().find<care::Tx11RaysForm>();
    ASSERT_TRUE(x && x->Showing());
    EXPECT_EQ(x->TransId(), 3);
  });
}

TEST_P(PatHistoryTest, FromTheMainFormThePatientIsPickedFirst) {
  driver->run([] { core::RunOpener("ShowPatHistory"); });
  const auto forms = driver->formIds();
  // At least two forms: the history screen and the picker on top of it, which closeTopForm then
  // cancels.
  ASSERT_GE(forms.size(), 2u);
  ASSERT_TRUE(driver->closeTopForm());  // the picker, cancelled
  EXPECT_EQ(Count(), "0");
  driver->run([&] {
    EXPECT_TRUE(Screen().Showing());
    // Cancelling the picker leaves the history screen open with no patient, Cust_id 0, and its
    // boxes clear.
    EXPECT_EQ(Screen().Cust_id, 0);
    for (const auto& list : Screen().Conditions)
      for (auto* box : list) EXPECT_FALSE(box->Checked());
  });
}

TEST_P(PatHistoryTest, PrintsTheRecordInBothLanguages) {
  // The report templates are copied into the test application's own folder, replacing files
  // already there.
  fs::copy(REPORTS_TEMPLATES_DIR, app.dir() / "Reports",
           fs::copy_options::recursive | fs::copy_options::overwrite_existing);
  Exec(
      "UPDATE Cust_Med_History SET Diagnose = 'Gout suspected', LasteyeExam_date = 20251130 WHERE Cust_id = "
      "2");
  // Climbs two folders above the one holding the test program: /w/build/care/tests/t gives
  // /w/build/test-artifacts/care.
  const fs::path artifacts = fs::read_symlink("/proc/self/exe").parent_path().parent_path().parent_path() /
                             "test-artifacts" / "care";
  fs::create_directories(artifacts);
  for (bool arabic : {false, true}) {
    driver->run([arabic] {
      // The session and the main module each hold a language flag, and both are set before the
      // screen opens.
      web::CurrentSession().setArabic(arabic);
      core::UniMainModule()->IsArabic = arabic;
    });
    OpenFor(2);
    std::string pdf;
    driver->run([&] {
      Screen().PrintClick();
      pdf = core::DataFrTools().LastFile();
    });
    ASSERT_TRUE(fs::is_regular_file(pdf)) << LastBox();
    const std::string text = report::test::Run("pdftotext -layout '" + pdf + "' -");
    if (arabic) {
      EXPECT_NE(text.find("سارة"), std::string::npos) << text;
      // The stored 20251130 is printed year first in Arabic and day first in English.
      EXPECT_NE(text.find("2025-11-30"), std::string::npos) << text;
    } else {
      EXPECT_NE(text.find("Patient history file"), std::string::npos) << text;
      EXPECT_NE(text.find("Sara"), std::string::npos) << text;
      EXPECT_NE(text.find("Gout suspected"), std::string::npos) << text;
      EXPECT_NE(text.find("30-11-2025"), std::string::npos) << text;
    }
    // Language and engine go into the name, as in 507-en-sqlite.pdf, so the four printouts do not
    // overwrite one another.
    const std::string base = std::string("507-") + (arabic ? "ar" : "en") +
                             (engine() == db::Engine::SQLite ? "-sqlite" : "-postgresql");
    fs::copy_file(pdf, artifacts / (base + ".pdf"), fs::copy_options::overwrite_existing);
    // Closed so that the next language starts from a newly opened screen.
    driver->run([&] { Screen().Close(); });
  }
}

}  // namespace

SORVALDI_INSTANTIATE_BOTH_ENGINES(PatHistoryTest);
