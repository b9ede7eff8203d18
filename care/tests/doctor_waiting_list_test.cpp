// The doctor's waiting list on both engines: the doctor's own patients of the day (waiting, in a visit,
// visit ended) first come first, nobody's for a user who is not a doctor, the visit started and ended, the
// patient sent on and back, the bill opened in its kind's editor, and the refresh that keeps the row.
#include "care/doctor_waiting_list/doctor_waiting_list.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "care/front_desk/front_desk_services.h"
#include "care/pat_history/pat_history.h"
#include "care/register_analysis_lists.h"
#include "core/date_texts.h"
#include "core/service_openers.h"
#include "core/waiting_list.h"
#include "platform/web/label.h"
#include "platform/web/popup_menu.h"
#include "platform/web/session.h"
#include "platform/web/timer.h"
#include "tests/support/list_screen_fixture.h"

namespace {

// Drives the waiting list screen through a test driver and compares what it shows with rows placed
// straight in the database. Each test starts from three bills and three waiting entries dated
// today, two for doctor 1 and one for doctor 2, with doctor 1 logged in. The invoice editors are
// replaced by functions that append a line of text to a shared list, so a test can tell which
// editor was asked for and with what numbers. Those functions hold a pointer to the fixture, so
// the teardown withdraws them before the fixture goes away.
class DoctorWaitingListTest : public masterdatatest::ListScreenTest {
 protected:
  void SetUp() override {
    ListScreenTest::SetUp();
    if (IsSkipped()) return;
    care::RegisterAnalysisListScreens();
    core::Provide(care::OpenNormalInvoice, [this](int32_t bill, int32_t doctor, int64_t cust) {
      calls.push_back("normal " + std::to_string(bill) + "/" + std::to_string(doctor) + "/" +
                      std::to_string(cust));
    });
    // The string argument has no name here and is left out of the recorded text, which reads
    // bill/contract/class/patient.
    core::Provide(care::OpenInsuredInvoice,
                  [this](int32_t bill, int32_t contract, int32_t cls, const std::string&, int64_t cust) {
                    calls.push_back("insured " + std::to_string(bill) + "/" + std::to_string(contract) + "/" +
                                    std::to_string(cls) + "/" + std::to_string(cust));
                  });
    // Must be set before the Bill calls below, which store it as the bill date.
    today = core::TodayInt();
    Exec(
        "INSERT INTO Doctors (Doctor_id, Name_a, Name_e) VALUES (1, 'د. سمير', 'Dr Samir'), (2, 'د. هدى', "
        "'Dr Huda')");
    Exec(
        "INSERT INTO Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e) VALUES (1, 1, 5, 'أ', "
        "'Ali'), (2, 1, 6, 'ب', 'Badr'), (3, 1, 7, 'ت', 'Tala')");
    // A cash and an insured bill with the same number, both of doctor 1; one bill of doctor 2.
    Bill(1, 1, 1, 1, 0, 0);
    // Type 2, number 1, with contract 7 and class 3. It shares its number with the cash bill
    // above, so an editor opened by number alone would pick the wrong one.
    Bill(2, 1, 2, 1, 7, 3);
    Bill(1, 2, 3, 2, 0, 0);
    driver->run([] {
      // The leading arguments are state, bill number, bill type, doctor, clinic and patient: here
      // state 2 for bill 2/1 of doctor 1, clinic 3, patient 2.
      core::InsertWaitingListEntry(2, 1, 2, 1, 3, 2, false, false, true, "");
      core::InsertWaitingListEntry(2, 1, 1, 1, 3, 1, false, false, true, "");
      core::InsertWaitingListEntry(2, 2, 1, 2, 3, 3, false, false, true, "");
    });
    // Arrival order: Badr, then Ali.
    Exec("UPDATE Wait_List SET InsertTime = 900 WHERE Cust_id = 2");
    // The times are written by hand because entries made in the same moment would give no
    // dependable arrival order.
    Exec("UPDATE Wait_List SET InsertTime = 930 WHERE Cust_id = 1");
    LoginAsDoctor(1);
  }
  void TearDown() override {
    core::Withdraw(care::OpenNormalInvoice);
    core::Withdraw(care::OpenInsuredInvoice);
    core::Withdraw(core::ShowAnalysisFrontDesk);
    core::Withdraw(core::ShowDoctorWaitingList);
    ListScreenTest::TearDown();
  }
  // Adds an unpaid bill of 100 dated today at clinic 3. The number is unique only together with
  // the type, and a contract and class of 0 mark a cash bill.
  void Bill(int type, int id, int64_t cust, int doctor, int contract, int cls) {
    conn().Execute(
        "INSERT INTO Bills_a (Bill_type, Bill_id, Bill_date, Bill_time, Doctor_id, Clinic_id, Cust_id, "
        "Contract_id, Contract_class_id, Total_Cost, Co_disc, Pat_disc, Amount, Deleted, IsPeriodic) VALUES "
        "(?, ?, "
        "?, 900, ?, 3, ?, ?, ?, 100, 0, 0, 0, ?, ?)",
        db::Row{type, id, today, doctor, cust, contract, cls, false, false});
  }
  // Changes the session's user in place, without a login screen. Passing 0 gives a user who is not
  // a doctor but holds the same screen rights.
  void LoginAsDoctor(int doctor) {
    driver->run([doctor] {
      auto* m = core::UniMainModule();
      m->UserInfo.User_id = 11;
      m->UserInfo.Parent_ID = 10;
      m->UserInfo.Doctor_id = doctor;
      // The first flag of each entry is the open right. Edit_Normal_Invoice has to stay last,
      // because a later test removes it with pop_back.
      m->ScreenRights = {{"Doctor_Waiting_List", "", "", true, true, true, true},
                         {"Edit_Invoice", "", "", true, true, true, true},
                         {"Pat_History", "", "", true, true, true, true},
                         {"Edit_Normal_Invoice", "", "", true, true, true, true}};
    });
  }
  care::TDoctorWaitingList& Screen() { return driver->session().get<care::TDoctorWaitingList>(); }
  void Open() {
    driver->run([] { core::ShowDoctorWaitingList(); });
  }
  // "patient:state" per row.
  std::string Rows() {
    std::string out;
    driver->run([&] {
      // Reloads before reading, so changes made directly in the tables show up. This can also move
      // the selection, as when the selected row has left the list.
      Screen().RefreshKeepingRow();
      Screen().db.ForEachRow([&](const lib::DataSetRow& r) {
        out += (out.empty() ? "" : ",") + r.Value("Cust_name_e").AsText() + ":" + r.Value("StatusE").AsText();
      });
    });
    return out;
  }
  void Select(const std::string& patient) {
    // A failed ASSERT inside a lambda leaves just the lambda, so the test itself goes on and fails
    // at its later checks too.
    driver->run([&] { ASSERT_TRUE(Screen().db.Locate("Cust_name_e", db::Variant(patient))); });
  }
  std::string Current() {
    std::string out;
    driver->run([&] { out = Screen().db.FieldByName("Cust_name_e").AsString(); });
    return out;
  }

  int today = 0;
  std::vector<std::string> calls;
};

// Badr arrived at 900 and Ali at 930, so Badr comes first. Tala waits for doctor 2 and must not
// appear, which makes the count 2 and not 3.
TEST_P(DoctorWaitingListTest, TheDoctorSeesHisOwnPatientsFirstComeFirst) {
  Open();
  EXPECT_EQ(Rows(), "Badr:Waiting for the doctor,Ali:Waiting for the doctor");
  driver->run([&] {
    EXPECT_EQ(Screen().lblDoctor->Caption().en, " Doctor : Dr Samir");
    EXPECT_EQ(Screen().lblCount->Caption().en, " Record count = 2");
  });
  driver->run([&] { Screen().Close(); });
  LoginAsDoctor(0);
  Open();
  EXPECT_EQ(Rows(), "") << "a user who is not a doctor";
}

TEST_P(DoctorWaitingListTest, StartsAndEndsTheVisitAndSendsThePatientOn) {
  Open();
  ASSERT_TRUE(driver->click("btnWaiting"));
  std::vector<std::string> menu;
  driver->run([&] {
    for (const auto& item : Screen().StateMenu->items()) menu.push_back(item.id);
  });
  // State 2, waiting for the doctor, is not among the choices on this screen; the test brings the
  // patient back to it with a direct insert.
  EXPECT_EQ(menu, (std::vector<std::string>{"3", "4", "5", "6", "7", "8"}));

  Select("Ali");
  ASSERT_TRUE(driver->click("btnVisitStart"));
  // State texts are compared exactly, trailing space included. Badr's row must stay as it was,
  // since the visit belongs to the selected entry.
  EXPECT_EQ(Rows(), "Badr:Waiting for the doctor,Ali:Start visit ");
  EXPECT_EQ(Current(), "Ali");
  ASSERT_TRUE(driver->click("btnEndVisit"));
  EXPECT_EQ(Rows(), "Badr:Waiting for the doctor,Ali:End Vist ");
  // 11 is the User_id that LoginAsDoctor sets: the entry records the user who changed it, not the
  // doctor's number 1.
  EXPECT_EQ(Scalar("SELECT ManId FROM Wait_List WHERE Cust_id = 1"), "11");

  // Sent to radiology the patient leaves the list; sent back to the doctor, the same entry returns.
  ASSERT_TRUE(driver->menuItem("StateMenu", "3"));
  EXPECT_EQ(Rows(), "Badr:Waiting for the doctor");
  EXPECT_EQ(Current(), "Badr") << "the row gone, the first row is selected";
  driver->run([] { core::InsertWaitingListEntry(2, 1, 1, 1, 3, 1, false, false, true, ""); });
  EXPECT_EQ(Rows(), "Badr:Waiting for the doctor,Ali:Waiting for the doctor");
  // Ali was inserted in SetUp and again just now, yet has one row: a second insert on the same day
  // changes the existing entry.
  EXPECT_EQ(Scalar("SELECT Count(*) FROM Wait_List WHERE Cust_id = 1"), "1");
}

TEST_P(DoctorWaitingListTest, OpensTheEntrysBillInItsKindsEditorAndWritesNewCashBillsForTheDoctor) {
  Open();
  Select("Badr");
  ASSERT_TRUE(driver->click("btnEdit"));
  Select("Ali");
  // Rows count from 0, so row 1 is Ali's, after Badr's.
  ASSERT_TRUE(driver->pressKey("G", "Enter", 1));
  ASSERT_TRUE(driver->click("btnNormalPat"));
  // Badr's entry leads to insured bill 1 with contract 7, class 3, patient 2; Ali's to cash bill 1
  // of doctor 1, patient 1. The new bill has number 0 and patient 0 but already carries doctor 1.
  EXPECT_EQ(calls, (std::vector<std::string>{"insured 1/7/3/2", "normal 1/1/1", "normal 0/1/0"}))
      << "the same number, each entry with its own bill";

  // The timer keeps the selected entry through the arrival of others.
  driver->run([] { core::InsertWaitingListEntry(2, 2, 1, 1, 3, 3, false, false, true, ""); });
  // Tala now belongs to doctor 1 and arrives first, pushing Ali from the second row to the third.
  // A refresh that kept the row position would select Badr.
  Exec("UPDATE Wait_List SET Doctor_id = 1, InsertTime = 800 WHERE Cust_id = 3");
  Select("Ali");
  ASSERT_TRUE(driver->tick("UniTimer1"));
  EXPECT_EQ(Current(), "Ali");
  driver->run([&] {
    EXPECT_EQ(Screen().db.RecordCount(), 3);
    EXPECT_EQ(Screen().UniTimer1->interval(), 50000);
  });

  // Without the cash editor's right nothing opens and nothing is said.
  calls.clear();
  driver->run([] { core::UniMainModule()->ScreenRights.pop_back(); });
  driver->run([] {
    // Puts the same right back with just its open flag off, so the missing open right is the one
    // difference from the click that worked.
    core::UniMainModule()->ScreenRights.push_back({"Edit_Normal_Invoice", "", "", false, true, true, true});
  });
  ASSERT_TRUE(driver->click("btnNormalPat"));
  EXPECT_TRUE(calls.empty());
  EXPECT_EQ(LastBox(), "");
}

TEST_P(DoctorWaitingListTest, OpensTheSelectedPatientsHistoryFile) {
  Open();
  Select("Ali");
  ASSERT_TRUE(driver->click("btnHistory"));
  driver->run([&] {
    auto* history = driver->session().find<care::TPatHistory>();
    ASSERT_NE(history, nullptr);
    EXPECT_TRUE(history->Showing());
    // The history must be opened for the selected entry's patient, number 1, and not for the first
    // row, which is Badr's.
    EXPECT_EQ(history->Cust_id, 1);
  });
  EXPECT_EQ(driver->formCaption(driver->topFormId()), "Patient history file");
}

TEST_P(DoctorWaitingListTest, OpensOnlyWithTheOpenRight) {
  LoginWithRights("Doctor_Waiting_List", {.open = false});
  Open();
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
}

}  // namespace

// Gives each TEST_P above its engine parameter; without an instantiation googletest has no cases
// of them to run.
SORVALDI_INSTANTIATE_BOTH_ENGINES(DoctorWaitingListTest);
