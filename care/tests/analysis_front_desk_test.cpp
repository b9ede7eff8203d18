// The analysis front desk on both engines: the day's four kinds of work in one list, each row opened and
// cancelled under its own kind's rights (a refused right doing nothing and saying nothing), the refresh that
// keeps the row by its number, and the day's printout.
#include "care/analysis_front_desk/analysis_front_desk.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "care/analysis_front_desk/examinations.h"
#include "care/laboratory/lab_analysis.h"
#include "care/radiology/ultrasound_report.h"
#include "care/radiology/xray_report.h"
#include "care/register_analysis_lists.h"
#include "care/register_lab_analysis.h"
#include "care/register_radiology.h"
#include "care/sensitivity/lab_analysis_sensitivity.h"
#include "core/date_texts.h"
#include "core/service_openers.h"
#include "library/int_date.h"
#include "platform/web/label.h"
#include "platform/web/modal_result.h"
#include "platform/web/session.h"
#include "platform/web/timer.h"
#include "tests/support/list_screen_fixture.h"

namespace {

// Each test starts from the same few rows: four dated today, one of each kind, and one analysis
// dated yesterday. The helpers reach the screen inside driver->run and turn its rows into short
// "kind/number" texts, so an expectation can state a whole list in one string.
class AnalysisFrontDeskTest : public masterdatatest::ListScreenTest {
 protected:
  void SetUp() override {
    ListScreenTest::SetUp();
    // A skip in the base SetUp ends only that function; without this return the registration and
    // the inserts below would still run.
    if (IsSkipped()) return;
    care::RegisterAnalysisListScreens();
    // Stands in for the real printout and records each request as "date/patient". It captures
    // this, so TearDown has to withdraw it before the fixture is gone.
    core::Provide(care::PrintExaminationsList, [this](int date, int64_t cust) {
      printed.push_back(std::to_string(date) + "/" + std::to_string(cust));
    });
    // Read before the inserts, because each row's date is today or counted from it.
    today = core::TodayInt();
    Exec("INSERT INTO Doctors (Doctor_id, Name_a, Name_e) VALUES (1, 'د. سمير', 'Dr Samir')");
    Exec(
        "INSERT INTO Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e) VALUES (1, 1, 5, "
        "'أحمد', "
        "'Ahmad'), (2, 1, 6, 'سارة', 'Sara')");
    // Number 1 is an analysis, an X-ray and (cancelled) a sensitivity analysis; 4 an ultrasound.
    conn().Execute(
        "INSERT INTO Analysis_a (Trans_ID, Cust_ID, Ref_Doctor_ID, Analysis_Date, Analysis_time, "
        "AnalysisType, "
        "Deleted) VALUES (1, 1, 1, ?, 900, 0, ?), (2, 2, 1, ?, 901, 1, ?), (3, 2, 1, ?, 800, 0, ?)",
        db::Row{today, false, today, true, lib::IntDateAddDays(today, -1), false});
    conn().Execute(
        "INSERT INTO XRays (Trans_Id, Cust_ID, Ref_doctor_ID, Trans_date, Trans_Time, Deleted) VALUES (1, 2, "
        "1, "
        "?, 903, ?)",
        db::Row{today, false});
    conn().Execute(
        "INSERT INTO UltraSoundTrans (Trans_Id, Cust_ID, Ref_Doctor_Id, Trans_date, Trans_time, Deleted) "
        "VALUES "
        "(4, 1, 1, ?, 904, ?)",
        db::Row{today, false});
  }
  void TearDown() override {
    // Provided services are not members of the fixture, so they are taken back here to keep one
    // test's handlers from reaching the next.
    core::Withdraw(care::PrintExaminationsList);
    core::Withdraw(core::ShowAnalysisFrontDesk);
    ListScreenTest::TearDown();
  }
  care::TAnalysisFrontDesk& Screen() { return driver->session().get<care::TAnalysisFrontDesk>(); }
  void Open() {
    driver->run([] { core::ShowAnalysisFrontDesk(); });
  }
  // "kind/number" per row, with the chosen column.
  std::string Rows(const char* column = nullptr) {
    std::string out;
    // The text is collected by reference inside the run and returned after it, so the rows come
    // out in the order the screen holds them: "4/4,3/1" without a column,
    // "4/4:Ultrasound,3/1:X-Ray" with Trans_TypeE.
    driver->run([&] {
      Screen().db.ForEachRow([&](const lib::DataSetRow& r) {
        out += (out.empty() ? "" : ",") + r.Value("T_type").AsText() + "/" + r.Value("Trans_ID").AsText();
        if (column) out += ":" + r.Value(column).AsText();
      });
    });
    return out;
  }
  // The cancelled rows' "kind/number".
  std::string Cancelled() {
    std::string out;
    driver->run([&] {
      Screen().db.ForEachRow([&](const lib::DataSetRow& r) {
        if (r.Value("Deleted").AsInt() != 0)
          out += (out.empty() ? "" : ",") + r.Value("T_type").AsText() + "/" + r.Value("Trans_ID").AsText();
      });
    });
    return out;
  }
  void Select(int kind, int id) {
    driver->run([&] {
      const db::Variant key[] = {db::Variant(kind), db::Variant(id)};
      // Kind and number are both needed, as number 1 is an analysis and an X-ray. A failed
      // assertion leaves only the lambda: the test is marked failed, but the caller's next lines
      // still run.
      ASSERT_TRUE(Screen().db.Locate("T_type;Trans_ID", std::span<const db::Variant>(key)));
    });
  }
  std::string Current() {
    std::string out;
    driver->run([&] {
      out =
          Screen().db.FieldByName("T_type").AsString() + "/" + Screen().db.FieldByName("Trans_ID").AsString();
    });
    return out;
  }
  // The user 11 with the list's rights and, for each kind's screen key, the given rights.
  void LoginWith(std::vector<core::TzSecUsersFormPreviliges> kinds) {
    driver->run([&] {
      auto* m = core::UniMainModule();
      m->UserInfo.User_id = 11;
      m->UserInfo.Parent_ID = 10;
      // The rights list is replaced, not extended, so a kind that the caller does not pass has no
      // entry at all.
      m->ScreenRights = {{"Analysis_Front_Desk", "", "", true, true, true, true}};
      for (auto& k : kinds) m->ScreenRights.push_back(k);
    });
  }

  int today = 0;
  std::vector<std::string> printed;
};

TEST_P(AnalysisFrontDeskTest, ListsTheDaysWorkOfEveryKindUltrasoundFirst) {
  Open();
  // The kinds run from 4 down to 1. Analysis 3 is dated yesterday and must be absent.
  EXPECT_EQ(Rows("Trans_TypeE"), "4/4:Ultrasound,3/1:X-Ray,2/2:Senstivity,1/1:Analysis");
  EXPECT_EQ(Cancelled(), "2/2") << "a cancelled row stays";
  // Positions count from 0: the cancelled 2/2 is the third row, hence 2.
  EXPECT_EQ(driver->prop("G", "cancelled").at(0).asInt(), 2) << "marked";
  EXPECT_EQ(driver->prop("G", "cancelledMark").asString(), "Cancelled");
  driver->run([&] { EXPECT_EQ(Screen().lblCount->Caption().en, " Record count = 4"); });
  // One day back leaves only yesterday's analysis, number 3.
  ASSERT_TRUE(driver->click("btnPrior"));
  EXPECT_EQ(Rows(), "1/3");
  ASSERT_TRUE(driver->click("btnPrint"));
  // The printout must follow the day on show, not today; the 0 is the patient argument.
  EXPECT_EQ(printed, (std::vector<std::string>{std::to_string(lib::IntDateAddDays(today, -1)) + "/0"}));
}

TEST_P(AnalysisFrontDeskTest, OpensEachRowInItsKindsScreenUnderThatKindsEditRight) {
  // SetUp registers only the list screens; the forms that the rows open need these two
  // registrations first.
  care::RegisterLabAnalysisScreens();
  care::RegisterRadiologyScreens();
  Open();
  Select(3, 1);
  // Row 1 is the second row, the X-ray just selected. This covers opening by double click; the
  // ultrasound below goes through EditClick.
  ASSERT_TRUE(driver->dblClick("G", 1));
  driver->run([&] {
    auto* xray = driver->session().find<care::Tx11RaysForm>();
    ASSERT_TRUE(xray && xray->Showing());
    EXPECT_EQ(xray->TransId(), 1) << "the X-ray numbered 1, not the analysis of the same number";
    // Closed so that the later check for a showing X-ray form cannot be met by this one.
    xray->Close();
  });
  Select(4, 4);
  driver->run([&] { Screen().EditClick(); });
  driver->run([&] {
    auto* ultra = driver->session().find<care::TUltraSoundForm>();
    ASSERT_TRUE(ultra && ultra->Showing());
    EXPECT_EQ(ultra->TransId(), 4);
    ultra->Close();
  });

  // Without a kind's Edit (or Open) right its rows and its new-work button do nothing and say nothing.
  LoginWith({{"X_Rays", "", "", false, true, false, true}, {"UltraSound", "", "", true, true, true, true}});
  Select(3, 1);
  driver->run([&] { Screen().EditClick(); });
  ASSERT_TRUE(driver->click("btnXRay"));
  driver->run([&] {
    auto* xray = driver->session().find<care::Tx11RaysForm>();
    // The session may still hold the form closed earlier, so finding it is no failure; only a
    // showing form is.
    EXPECT_TRUE(xray == nullptr || !xray->Showing());
  });
  EXPECT_EQ(LastBox(), "");
  // The new-work button with its right: the patient picker comes first.
  const size_t forms = driver->formIds().size();
  ASSERT_TRUE(driver->click("btnUltraSound"));
  // One form more than before the click shows that something opened, in contrast to the refused
  // X-ray button.
  EXPECT_EQ(driver->formIds().size(), forms + 1);
}

TEST_P(AnalysisFrontDeskTest, CancelsTheAskedAboutRowInItsOwnTableUnderItsDeleteRight) {
  Open();
  // Row 2/2 was inserted as cancelled, so the click must give the notice instead of the question.
  Select(2, 2);
  driver->run([&] { Screen().DeleteClick(); });
  EXPECT_EQ(LastBox(), "This record is already deleted.");

  Select(3, 1);
  driver->run([&] { Screen().DeleteClick(); });
  ASSERT_EQ(driver->boxes().size(), 1u);
  EXPECT_EQ(driver->boxes().back().text, "This record will be deleted");
  Select(1, 1);  // the grid moves before the answer
  // The answer must act on the row the question was about. X-ray 1 and analysis 1 share their
  // number, so the two table reads below would expose a cancel that followed the grid or used the
  // wrong table.
  driver->answer(web::mrYes);
  EXPECT_EQ(Scalar("SELECT Deleted FROM XRays WHERE Trans_Id = 1"), "TRUE");
  EXPECT_EQ(Scalar("SELECT Deleted FROM Analysis_a WHERE Trans_ID = 1"), "FALSE");
  // The list shows the new state without being reopened, and the X-ray keeps its place before 2/2.
  EXPECT_EQ(Cancelled(), "3/1,2/2");

  // Only the last of the four flags is off, the Delete right this part is about.
  LoginWith({{"Lab_Analysis", "", "", true, true, true, false}});
  // This analysis is not cancelled, so silence here comes from the missing right and not from the
  // state of the row.
  Select(1, 1);
  driver->run([&] { Screen().DeleteClick(); });
  EXPECT_EQ(LastBox(), "") << "no Delete right: not even asked";
  EXPECT_EQ(Scalar("SELECT Deleted FROM Analysis_a WHERE Trans_ID = 1"), "FALSE");
}

TEST_P(AnalysisFrontDeskTest, TheRefreshKeepsTheRowByItsNumber) {
  Open();
  Select(4, 4);
  // Written straight to the table, so the open screen can learn of the row only through its
  // refresh.
  conn().Execute(
      "INSERT INTO XRays (Trans_Id, Cust_ID, Ref_doctor_ID, Trans_date, Trans_Time, Deleted) VALUES (2, 1, "
      "1, ?, "
      "1000, ?)",
      db::Row{today, false});
  ASSERT_TRUE(driver->tick("UniTimer1"));
  // The new X-ray joins its own kind, after X-ray 1, rather than going to the end of the list.
  EXPECT_EQ(Rows(), "4/4,3/1,3/2,2/2,1/1");
  EXPECT_EQ(Current(), "4/4");
  // The number alone finds the row again: the X-ray numbered 1 comes before the analysis numbered 1.
  Select(1, 1);
  ASSERT_TRUE(driver->tick("UniTimer1"));
  EXPECT_EQ(Current(), "3/1");
  // The ticks above are triggered by hand and would pass with any interval, so the interval is
  // checked separately.
  driver->run([&] { EXPECT_EQ(Screen().UniTimer1->interval(), 50000); });
}

TEST_P(AnalysisFrontDeskTest, OpensOnlyWithTheOpenRight) {
  // Refused first and allowed second on the same session, so the earlier refusal must not keep the
  // screen from opening later.
  LoginWithRights("Analysis_Front_Desk", {.open = false});
  Open();
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
  // The empty set leaves each right at its default, which has to include Open for the screen to
  // show.
  LoginWithRights("Analysis_Front_Desk", {});
  Open();
  driver->run([&] { EXPECT_TRUE(Screen().Showing()); });
}

}  // namespace

// A TEST_P body runs only through an instantiation; this line runs every test above on both
// engines.
SORVALDI_INSTANTIATE_BOTH_ENGINES(AnalysisFrontDeskTest);
