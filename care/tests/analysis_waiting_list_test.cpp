// The analysis and radiology waiting list on both engines: the entries each user's laboratory and radiology
// flags allow, first come first, the selected patient's work of the day below, new work for that patient
// without asking, the patient's work opened, cancelled and printed, the patient sent on, and the refresh that
// keeps the row.
#include "care/analysis_waiting_list/analysis_waiting_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "care/analysis_front_desk/examinations.h"
#include "care/radiology/xray_report.h"
#include "care/register_analysis_lists.h"
#include "care/register_radiology.h"
#include "core/date_texts.h"
#include "core/service_openers.h"
#include "core/waiting_list.h"
#include "platform/web/label.h"
#include "platform/web/modal_result.h"
#include "platform/web/popup_menu.h"
#include "platform/web/session.h"
#include "platform/web/timer.h"
#include "tests/support/list_screen_fixture.h"

namespace {

// Seeds three patients with a bill each, puts them on the waiting list in different sections, and
// logs in a user who may see both laboratory and radiology. The tests then change the login flags,
// the selected row or the waiting entries, and read the screen back as short texts through
// Patients and Work. Code that touches the screen or the user goes through driver->run, while the
// rows are checked straight in the database. Open must come before Select, since Select needs
// loaded rows, and Work follows whichever patient is current.
class AnalysisWaitingListTest : public masterdatatest::ListScreenTest {
 protected:
  void SetUp() override {
    ListScreenTest::SetUp();
    // A skip raised in the base SetUp ends just that function, so this one has to stop by itself
    // before it uses the driver.
    if (IsSkipped()) return;
    care::RegisterAnalysisListScreens();
    care::RegisterRadiologyScreens();
    // Stands in for the real printing and records each request as "date/customer". The lambda
    // holds this fixture, so TearDown has to withdraw it before the fixture goes.
    core::Provide(care::PrintExaminationsList, [this](int date, int64_t cust) {
      printed.push_back(std::to_string(date) + "/" + std::to_string(cust));
    });
    // Read once, ahead of the inserts, so that the bills, the analyses and the X-ray carry the
    // same date as the expected texts.
    today = core::TodayInt();
    Exec("INSERT INTO Doctors (Doctor_id, Name_a, Name_e) VALUES (1, 'د. سمير', 'Dr Samir')");
    Exec(
        "INSERT INTO Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e) VALUES (1, 1, 5, 'أ', "
        "'Ali'), (2, 1, 6, 'ب', 'Badr'), (3, 1, 7, 'ت', 'Tala')");
    // Ali waits for analysis, Badr for radiology, Tala for the doctor; Badr came first.
    for (int cust : {2, 1, 3})
      conn().Execute(
          "INSERT INTO Bills_a (Bill_type, Bill_id, Bill_date, Bill_time, Doctor_id, Clinic_id, Cust_id, "
          "Total_Cost, Co_disc, Pat_disc, Amount, Deleted, IsPeriodic) VALUES (1, ?, ?, 900, 1, 3, ?, ?, 0, "
          "0, 0, "
          "?, ?)",
          db::Row{cust, today, cust, db::Currency::FromUnits(1000 * cust), false, false});
    // The first argument picks the section: 3 puts Badr in radiology, 4 Ali in analysis, 2 Tala
    // with the doctor. The second is the customer.
    driver->run([] {
      core::InsertWaitingListEntry(3, 2, 1, 1, 3, 2, false, false, true, "");
      core::InsertWaitingListEntry(4, 1, 1, 1, 3, 1, false, false, true, "");
      core::InsertWaitingListEntry(2, 3, 1, 1, 3, 3, false, false, true, "");
    });
    // Fixed times make the order independent of the clock and of the insert order: Badr at 900
    // comes before Ali at 930.
    Exec("UPDATE Wait_List SET InsertTime = 900 WHERE Cust_id = 2");
    Exec("UPDATE Wait_List SET InsertTime = 930 WHERE Cust_id = 1");
    // Ali's X-ray and cancelled analysis of today, an analysis of Badr's.
    conn().Execute(
        "INSERT INTO Analysis_a (Trans_ID, Cust_ID, Ref_Doctor_ID, Analysis_Date, Analysis_time, "
        "AnalysisType, "
        "Deleted) VALUES (1, 1, 1, ?, 900, 0, ?), (2, 2, 1, ?, 901, 0, ?)",
        db::Row{today, true, today, false});
    conn().Execute(
        "INSERT INTO XRays (Trans_Id, Cust_ID, Ref_doctor_ID, Trans_date, Trans_Time, Deleted) VALUES (5, 1, "
        "1, "
        "?, 903, ?)",
        db::Row{today, false});
    Login(true, true);
  }
  void TearDown() override {
    core::Withdraw(care::PrintExaminationsList);
    core::Withdraw(core::ShowAnalysisFrontDesk);
    core::Withdraw(core::ShowDoctorWaitingList);
    core::Withdraw(core::ShowAnalysisWaitingList);
    ListScreenTest::TearDown();
  }
  // Sets the two section flags and the same screen rights at each login, so a difference in the
  // list between two logins comes from the flags alone.
  void Login(bool lab, bool rad) {
    driver->run([=] {
      auto* m = core::UniMainModule();
      m->UserInfo.User_id = 11;
      m->UserInfo.Parent_ID = 10;
      m->UserInfo.IS_Analyzes = lab;
      m->UserInfo.IS_Radiology = rad;
      m->ScreenRights = {{"Analysis_Waiting_List", "", "", true, true, true, true},
                         {"X_Rays", "", "", true, true, true, true},
                         {"Rep_424", "", "", true, false, false, false}};
    });
  }
  care::TAnalysisWaitingList& Screen() { return driver->session().get<care::TAnalysisWaitingList>(); }
  void Open() {
    driver->run([] { core::ShowAnalysisWaitingList(); });
  }
  // Joins the names in the order of the data set, so a comparison checks the sorting as well as
  // the choice of patients. An empty list gives "".
  std::string Patients() {
    std::string out;
    driver->run([&] {
      Screen().db.ForEachRow([&](const lib::DataSetRow& r) {
        out += (out.empty() ? "" : ",") + r.Value("Cust_name_e").AsText();
      });
    });
    return out;
  }
  // The current patient's work as "kind/number".
  std::string Work() {
    std::string out;
    driver->run([&] {
      Screen().db_.ForEachRow([&](const lib::DataSetRow& r) {
        out += (out.empty() ? "" : ",") + r.Value("T_type").AsText() + "/" + r.Value("Trans_ID").AsText();
      });
    });
    return out;
  }
  // Moves the current row, which Work then follows. A failed ASSERT here leaves the lambda but not
  // the test, so later checks still run.
  void Select(const std::string& patient) {
    driver->run([&] { ASSERT_TRUE(Screen().db.Locate("Cust_name_e", db::Variant(patient))); });
  }

  int today = 0;
  std::vector<std::string> printed;
};

TEST_P(AnalysisWaitingListTest, EachUserSeesThePatientsSentToHisSection) {
  struct Case {
    bool lab, rad;
    // Ali needs the laboratory flag and Badr the radiology flag. Tala waits for the doctor and
    // appears in none of the four cases.
    std::string patients;
  } cases[] = {{true, true, "Badr,Ali"}, {true, false, "Ali"}, {false, true, "Badr"}, {false, false, ""}};
  for (const Case& c : cases) {
    Login(c.lab, c.rad);
    // A list still open from the previous pass reads its rows again under the new flags before
    // Open is called.
    driver->run([&] { Screen().RefreshKeepingRow(); });
    Open();
    EXPECT_EQ(Patients(), c.patients) << c.lab << c.rad;
  }
  // The last login has neither flag and lists nobody, yet the total counts 2,000 + 1,000 + 3,000 =
  // 6,000. FxBeforeOpen is called directly so that the label takes up the changed setting.
  driver->run([] { core::UniMainModule()->SetupData.ShowTotalonFrontDesk = true; });
  driver->run([&] {
    Screen().FxBeforeOpen();
    EXPECT_TRUE(Screen().LCost->Visible());
    EXPECT_EQ(Screen().LCost->Caption().en, " Ttoal cost = 6,000")
        << "every bill of the day, whatever its state";
  });
}

TEST_P(AnalysisWaitingListTest, ShowsTheSelectedPatientsWorkAndStartsNewWorkForThatPatient) {
  Open();
  EXPECT_EQ(Work(), "1/2") << "Badr, the first come";
  Select("Ali");
  EXPECT_EQ(Work(), "3/5,1/1");
  ASSERT_TRUE(driver->click("btnPrint"));
  // Customer 1 is Ali, so the print follows the selected row and not the first one.
  EXPECT_EQ(printed, (std::vector<std::string>{std::to_string(today) + "/1"}));

  // X-Ray for the selected patient opens the new report at once, no picker.
  ASSERT_TRUE(driver->click("btnXRay"));
  driver->run([&] {
    auto* xray = driver->session().find<care::Tx11RaysForm>();
    ASSERT_TRUE(xray && xray->Showing());
    // Number 0 marks a report not yet saved, and customer 1 was taken over from the selected row.
    EXPECT_EQ(xray->TransId(), 0);
    EXPECT_EQ(xray->CustId(), 1);
    xray->Close();
  });

  // The patient's cancelled analysis is refused; the X-ray is cancelled after the question.
  driver->run([&] { ASSERT_TRUE(Screen().db_.Locate("Trans_ID", db::Variant(1))); });
  // The refusal comes at once, with no question to answer, because analysis 1 was seeded as
  // cancelled.
  driver->run([&] { Screen().DeleteClick(); });
  EXPECT_EQ(LastBox(), "This record is already deleted.");
  driver->run([&] { ASSERT_TRUE(Screen().db_.Locate("Trans_ID", db::Variant(5))); });
  driver->run([&] { Screen().DeleteClick(); });
  driver->answer(web::mrYes);
  EXPECT_EQ(Scalar("SELECT Deleted FROM XRays WHERE Trans_Id = 5"), "TRUE");
  EXPECT_EQ(Work(), "3/5,1/1") << "cancelled rows stay";
}

TEST_P(AnalysisWaitingListTest, SendsThePatientOnAndKeepsTheRowThroughTheRefresh) {
  Open();
  ASSERT_TRUE(driver->click("btnWaiting"));
  std::vector<std::string> menu;
  driver->run([&] {
    // The click comes first and the items are read afterwards. Section 1 is not among the choices.
    for (const auto& item : Screen().Menu2->items()) menu.push_back(item.id);
  });
  EXPECT_EQ(menu, (std::vector<std::string>{"2", "3", "4", "5", "6"}));
  Select("Ali");
  // Set while Tala is still with the doctor. The time outlives her move to analysis, which is why
  // she comes first at 800.
  conn().Execute("UPDATE Wait_List SET InsertTime = 800 WHERE Cust_id = 3");
  driver->run([] { core::InsertWaitingListEntry(4, 3, 1, 1, 3, 3, false, false, true, ""); });
  // Ali moves from the second row to the third, so keeping the row means finding the patient
  // again, not the position.
  ASSERT_TRUE(driver->tick("UniTimer1"));
  EXPECT_EQ(Patients(), "Tala,Badr,Ali");
  driver->run([&] { EXPECT_EQ(Screen().db.FieldByName("Cust_name_e").AsString(), "Ali"); });
  EXPECT_EQ(Work(), "3/5,1/1");

  ASSERT_TRUE(driver->menuItem("Menu2", "2"));
  EXPECT_EQ(Patients(), "Tala,Badr") << "back to the doctor, out of this list";
  EXPECT_EQ(Scalar("SELECT State FROM Wait_List WHERE Cust_id = 1"), "2");
  // Sending on changes the existing entry. A second row here would leave the patient waiting in
  // two places.
  EXPECT_EQ(Scalar("SELECT Count(*) FROM Wait_List WHERE Cust_id = 1"), "1");
}

}  // namespace

SORVALDI_INSTANTIATE_BOTH_ENGINES(AnalysisWaitingListTest);
