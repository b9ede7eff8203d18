// The last-visit dialog shown before a bill: which bill it finds (the newest of the patient, a cancelled one
// included, or one bill by number), what its labels and lines show, and when it is not shown at all.
#include <gtest/gtest.h>

#include <string>

#include "care/pickers/patient_pickers.h"
#include "care/tests/patient_pickers_fixture.h"
#include "core/date_texts.h"
#include "platform/web/db_grid.h"
#include "platform/web/label.h"
#include "platform/web/session.h"

namespace caretest {
namespace {

using care::TLastPatientInfo;

// Patient 1 has three bills: 10 (cash, 5 Jan), 11 (insured, 10 Mar 08:00, cancelled) and 12 (cash, 10 Mar
// 10:00, two lines). Patient 3's newest bill, 21, is cancelled. Patient 2 has none.
class LastVisitTest : public PatientPickersTest {
 protected:
  void SetUp() override {
    PatientPickersTest::SetUp();
    if (IsSkipped()) return;
    Exec("INSERT INTO Doctors (Doctor_id, Name_a, Name_e) VALUES (1, 'د. منى', 'Dr. Mona')");
    Exec(
        "INSERT INTO technical_b (Tech_id, Clinic_id, TechName_a, TechName_e) VALUES (4, 1, 'فني', 'Tech "
        "Ali')");
    auto bill = [&](int type, int id, int custId, int date, int time, int deleted) {
      conn().Execute(
          "INSERT INTO Bills_a (Bill_type, Bill_id, Bill_date, Bill_time, Doctor_id, Cust_id, Total_Cost, "
          "Co_disc, Pat_disc, Amount, Deleted) VALUES (?, ?, ?, ?, 1, ?, 100, 10, 5.5, 50, ?)",
          db::Row{type, id, date, time, custId, deleted});
    };
    bill(1, 10, 1, 20240105, 900, 0);
    bill(2, 11, 1, 20240310, 800, 1);
    bill(1, 12, 1, 20240310, 1000, 0);
    bill(1, 20, 3, 20240101, 900, 0);
    bill(1, 21, 3, 20240201, 900, 1);
    Exec(
        "INSERT INTO Bills_b (Bill_type, Bill_id, Row_id, Proc_id, Tech_id) VALUES "
        "(1, 12, 2, 1, 4), (1, 12, 1, 2, 0), (2, 11, 1, 1, 0)");
    Exec("UPDATE Customers SET Debits = 120, Credits = 85 WHERE Cust_id = 1");
  }
  void ShowForPatient(int64_t custId) {
    result = -1;
    driver->run(
        [&] { care::ShowPatientLastVisit([this](TLastPatientInfo& d, int r) { Note(r, d); }, custId); });
  }
  void ShowForBill(int32_t billId, int64_t custId) {
    result = -1;
    driver->run(
        [&] { care::ShowBillLastVisit([this](TLastPatientInfo& d, int r) { Note(r, d); }, billId, custId); });
  }
  void Note(int r, TLastPatientInfo& d) {
    result = r;
    shownBill = d.Bill_id;
  }
  // The bill the open dialog shows (0 for none), and its lines as "proc:service:technician" in order.
  int32_t ShownBill() {
    int32_t id = -1;
    driver->run([&] {
      if (auto* d = driver->session().find<TLastPatientInfo>()) id = d->Bill_id;
    });
    return id;
  }
  std::string Lines() {
    std::string out;
    driver->run([&] {
      auto* d = driver->session().find<TLastPatientInfo>();
      if (!d || !d->dbLines.Active()) return;
      d->dbLines.ForEachRow([&](const lib::DataSetRow& r) {
        out += r.Value("Proc_id").AsText() + ":" + r.Value("Name_e").AsText() + ":" +
               (r.Value("TechName_e").IsNull() ? "" : r.Value("TechName_e").AsText()) + " ";
      });
    });
    return out;
  }
  int result = -1;
  int32_t shownBill = -1;
};

TEST_P(LastVisitTest, ShowsThePatientsNewestBillWithItsLinesAndBalance) {
  ShowForPatient(1);
  EXPECT_EQ(driver->formCaption(), " Last Consultation Information");
  EXPECT_EQ(ShownBill(), 12);  // the later of two bills of one day
  EXPECT_EQ(driver->caption("lblCust_name"), "Ahmed Nasser");
  EXPECT_EQ(driver->caption("lblFile_id"), "101");
  EXPECT_EQ(driver->caption("lblBill_date"), "10/03/2024");
  EXPECT_EQ(driver->caption("lblBill_type"), "Normal patient");
  EXPECT_EQ(driver->caption("lblBill_id"), "12");
  EXPECT_EQ(driver->caption("lblNetCost"), "84.5");
  EXPECT_EQ(driver->caption("lblAmount"), "50");
  EXPECT_EQ(driver->caption("lblDoctor"), "Dr. Mona");
  EXPECT_EQ(driver->caption("lblBalance"), "35 Debitor");
  EXPECT_EQ(Lines(), "2:Specialist Physician: 1:General Physician:Tech Ali ");
  ASSERT_TRUE(driver->click("btnOK"));
  EXPECT_EQ(result, web::mrOk);
  EXPECT_EQ(shownBill, 12);
}

TEST_P(LastVisitTest, ArabicSessionsShowTheArabicNames) {
  SetArabic();
  ShowForPatient(1);
  EXPECT_EQ(driver->caption("lblCust_name"), "أحمد ناصر");
  EXPECT_EQ(driver->caption("lblDoctor"), "د. منى");
  EXPECT_EQ(driver->caption("lblBalance"), "35 مدين");
}

TEST_P(LastVisitTest, ACancelledBillCanBeTheLastVisit) {
  ShowForPatient(3);
  EXPECT_EQ(ShownBill(), 21);
  EXPECT_EQ(driver->caption("lblBill_id"), "21");
  EXPECT_EQ(Lines(), "");
}

TEST_P(LastVisitTest, APatientWithoutBillsSeesEmptyLabels) {
  ShowForPatient(2);
  EXPECT_EQ(driver->formCaption(), " Last Consultation Information");
  EXPECT_EQ(ShownBill(), 0);
  for (const char* label : {"lblCust_name", "lblBill_id", "lblNetCost", "lblDoctor", "lblBalance"})
    EXPECT_EQ(driver->caption(label), "") << label;
  ASSERT_TRUE(driver->closeTopForm());  // Escape
  EXPECT_EQ(result, web::mrCancel);

  // A second use after a patient with bills clears what the first showed.
  ShowForPatient(1);
  ASSERT_TRUE(driver->click("btnOK"));
  ShowForPatient(2);
  EXPECT_EQ(driver->caption("lblBill_id"), "");
  EXPECT_EQ(Lines(), "");
}

TEST_P(LastVisitTest, TheWaitingListShowsOneBillByNumber) {
  ShowForBill(10, 1);
  EXPECT_EQ(ShownBill(), 10);
  EXPECT_EQ(driver->caption("lblBill_date"), "05/01/2024");
  ASSERT_TRUE(driver->click("btnOK"));
  ShowForBill(11, 1);  // a cancelled insured bill
  EXPECT_EQ(ShownBill(), 11);
  EXPECT_EQ(driver->caption("lblBill_type"), "Company patient");
  EXPECT_EQ(Lines(), "1:General Physician: ");
}

TEST_P(LastVisitTest, NoPatientShowsNothingAndNobodyLoggedInClosesAtOnce) {
  ShowForPatient(0);
  EXPECT_EQ(result, -1);  // not shown, the callback not called
  EXPECT_EQ(driver->formIds().size(), 0u);

  LogOut();
  ShowForPatient(1);
  EXPECT_EQ(result, web::mrCancel);
  EXPECT_EQ(shownBill, 0);
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(LastVisitTest);

}  // namespace
}  // namespace caretest
