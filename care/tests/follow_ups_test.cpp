// Follow-ups due: which consultation lines are listed for a day, for everybody or one doctor, and a
// follow-up recorded as done, on both engines.
#include "care/follow_ups/followup_today.h"

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "care/register_patient_list.h"
#include "care/tests/days_from_today.h"
#include "core/date_texts.h"
#include "core/service_openers.h"
#include "platform/web/session.h"
#include "tests/support/list_screen_fixture.h"

namespace {

using caretest::DaysFromToday;

class FollowUpsTest : public masterdatatest::ListScreenTest {
 protected:
  void SetUp() override {
    ListScreenTest::SetUp();
    if (IsSkipped()) return;
    care::RegisterPatientListScreens();
    Exec(
        "INSERT INTO Doctors (Doctor_id, Name_a, Name_e) VALUES (1, 'د. سمير', 'Dr Samir'), (2, 'د. هدى', "
        "'Dr Huda')");
    Exec(
        "INSERT INTO Proc_b (Proc_id, Group_id, Name_a, Name_e) VALUES (910, 1, 'كشف', 'Consultation'), "
        "(920, 2, 'تحليل', 'Analysis')");
    Exec(
        "INSERT INTO Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e) VALUES "
        "(1, 1, 5, 'أحمد', 'Ahmad')");
  }
  // One invoice with one line.
  void AddLine(int type, int bill, int doctor, int proc, int followup, bool done, bool cancelled = false) {
    conn().Execute(
        "INSERT INTO Bills_a (Bill_type, Bill_id, Bill_date, Cust_id, Doctor_id, Deleted) "
        "VALUES (?, ?, 20240105, 1, ?, ?)",
        db::Row{type, bill, doctor, cancelled ? 1 : 0});
    conn().Execute(
        "INSERT INTO Bills_b (Bill_type, Bill_id, Row_id, Proc_id, Followup_date, Followup_done) "
        "VALUES (?, ?, 1, ?, ?, ?)",
        db::Row{type, bill, proc, followup, done ? 1 : 0});
  }
  // The invoices the screen lists, as "type/bill" in its order; "-" when the screen is not shown.
  std::string Listed() {
    std::string out = "-";
    driver->run([&] {
      auto* f = driver->session().find<care::TFollowupToday>();
      if (!f || !f->Showing()) return;
      out.clear();
      f->db.ForEachRow([&](const lib::DataSetRow& r) {
        out += (out.empty() ? "" : ",") + r.Value("Bill_type").AsText() + "/" + r.Value("Bill_id").AsText();
      });
    });
    return out;
  }
};

TEST_P(FollowUpsTest, ListsConsultationsDueFromTodayThatAreNotDone) {
  // type, bill, doctor, service, follow-up day, done, cancelled invoice
  AddLine(1, 1, 1, 910, DaysFromToday(7), false);        // next week: listed today
  AddLine(1, 2, 1, 910, DaysFromToday(0), false);        // today
  AddLine(1, 3, 1, 910, DaysFromToday(-1), false);       // yesterday and missed: gone
  AddLine(1, 4, 1, 910, DaysFromToday(7), true);         // already done
  AddLine(1, 5, 1, 920, DaysFromToday(7), false);        // not a consultation
  AddLine(1, 6, 1, 910, DaysFromToday(7), false, true);  // the invoice was cancelled
  AddLine(2, 1, 2, 910, DaysFromToday(3), false);        // an insured patient's
  AddLine(3, 1, 2, 910, DaysFromToday(3), false);        // no cash or insured invoice
  driver->run([] { core::ShowFollowupToday(); });
  EXPECT_EQ(Listed(), "1/1,1/2,2/1");
  driver->run([&] {
    auto& f = driver->session().get<care::TFollowupToday>();
    f.db.First();
    EXPECT_EQ(f.db.FieldByName("Bill_datestr").AsString(), "05-01-2024");
    EXPECT_EQ(f.db.FieldByName("Cust_name_e").AsString(), "Ahmad");
    EXPECT_EQ(f.db.FieldByName("DoctorE").AsString(), "Dr Samir");
  });
  driver->closeTopForm();

  // From the doctor's waiting list: the logged-in doctor's invoices only; a user who is no doctor sees none.
  driver->run([] {
    core::UniMainModule()->UserInfo.Doctor_id = 2;
    core::RunOpener("ShowDoctorFollowupToday");
  });
  EXPECT_EQ(Listed(), "2/1");
  driver->closeTopForm();
  driver->run([] {
    core::UniMainModule()->UserInfo.Doctor_id = 0;
    care::ShowDoctorFollowupToday(0);
  });
  EXPECT_EQ(LastBox(), "No follow-up sessions for today.");
  EXPECT_EQ(Listed(), "-");
}

TEST_P(FollowUpsTest, NothingDueOrNoRightShowsAMessageInsteadOfTheScreen) {
  driver->run([] { core::ShowFollowupToday(); });
  EXPECT_EQ(LastBox(), "No follow-up sessions for today.");
  EXPECT_EQ(Listed(), "-");

  AddLine(1, 1, 1, 910, DaysFromToday(0), false);
  LoginWithRights("Followup_Today", {.open = false, .add = true, .edit = true, .del = true});
  driver->run([] { core::ShowFollowupToday(); });
  EXPECT_EQ(LastBox(), "You do not have permission to do this task");
  EXPECT_EQ(Listed(), "-");
}

TEST_P(FollowUpsTest, FollowUpDoneEndsTheLineAfterTheQuestion) {
  AddLine(1, 1, 1, 910, DaysFromToday(2), false);
  AddLine(1, 2, 1, 910, DaysFromToday(4), false);
  driver->run([] { core::ShowFollowupToday(); });
  driver->selectRow("G", 1);
  driver->click("btnEndFollowUp");
  EXPECT_EQ(LastBox(), "Attempting to end the follow-up session.");  // answered No
  EXPECT_EQ(Listed(), "1/1,1/2");
  driver->click("btnEndFollowUp");
  // The line asked about is the line ended, even when another row is selected before the answer.
  driver->selectRow("G", 0);
  driver->answer(web::mrYes);
  EXPECT_EQ(Listed(), "1/1");
  EXPECT_EQ(Scalar("SELECT Followup_done || '/' || Followup_Actual_date FROM Bills_b WHERE Bill_id = 2"),
            "1/" + std::to_string(DaysFromToday(0)));
  EXPECT_EQ(Scalar("SELECT COUNT(*) FROM Bills_b WHERE Bill_id = 1 AND Followup_done = 0"), "1");
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(FollowUpsTest);

}  // namespace
