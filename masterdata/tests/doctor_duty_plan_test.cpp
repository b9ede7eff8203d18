// The whole-plan duty operations and the doctor-number rules, on a clinic database of each engine.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "masterdata/doctors/doctor_duty_plan.h"
#include "masterdata/doctors/doctor_numbers.h"
#include "masterdata/tests/doctor_duty_rows.h"
#include "tests/support/clinic_database_test.h"

namespace {

using masterdata::DoctorNumbersOfList;
using masterdata::DutyTimeText;

// A time is hours * 100 + minutes, so 930 gives "09:30" and 5 gives "00:05". As 0 is midnight, a
// missing time is -1, not 0.
TEST(DutyTimeText, TwoDigitHoursAndMinutesMidnightIncludedAndNothingForNoTime) {
  const struct {
    int time;
    const char* text;
  } cases[] = {{930, "09:30"}, {1745, "17:45"}, {5, "00:05"}, {0, "00:00"}, {-1, ""}};
  for (const auto& c : cases) EXPECT_EQ(DutyTimeText(c.time), c.text) << c.time;
}

// With doctor 3 as the source, "4,5,3,x" loses the 3 and the x. A repeated number is kept once,
// "12a" is dropped whole rather than read as 12, "013" is 13, and a number too large for an int is
// skipped without losing the 6 after it.
TEST(DoctorNumbersOfList, WholeNumbersOnceWithoutTheSource) {
  const struct {
    const char* list;
    std::vector<int> numbers;
  } cases[] = {{"4,5,3,x", {4, 5}}, {"", {}},          {",", {}}, {"7,,7", {7}},
               {" 8 , 9", {8, 9}},  {"12a,013", {13}}, {"3", {}}, {"99999999999,6", {6}}};
  for (const auto& c : cases) EXPECT_EQ(DoctorNumbersOfList(c.list, 3), c.numbers) << c.list;
}

TEST(ClampReturnDays, KeptBetweenOneAndAYear) {
  const int cases[][2] = {{0, 1}, {-4, 1}, {1, 1}, {7, 7}, {365, 365}, {500, 365}};
  for (const auto& c : cases) EXPECT_EQ(masterdata::ClampReturnDays(c[0]), c[1]) << c[0];
}

class DoctorDutyPlan : public admintest::ClinicDatabaseTest {
 protected:
  void SetUp() override {
    ClinicDatabaseTest::SetUp();
    // The base SetUp can skip the test, which returns from that function alone, so the inserts
    // must be held back here.
    if (IsSkipped()) return;
    for (int id = 1; id <= 6; ++id)
      conn().Execute("INSERT INTO Doctors (Doctor_id, Name_a, Name_e) VALUES (?, ?, ?)",
                     db::Row{id, "د " + std::to_string(id), "Dr " + std::to_string(id)});
  }
  void Duty(int doctor, int day, int clinic, int shift, int start, int end, int holiday = 0) {
    masterdatatest::AddDutyRow(conn(), doctor, day, clinic, shift, start, end, holiday);
  }
  std::string Plan(int doctor) { return masterdatatest::DutyPlanText(conn(), doctor); }
};

TEST_P(DoctorDutyPlan, RepeatGivesEveryOtherDayTheChosenDaysRows) {
  Duty(1, 2, 1, 1, 900, 1200);
  Duty(1, 2, 3, 1, 1600, 2000);
  Duty(1, 3, 5, 1, 800, 1000);  // Monday's own plan goes
  Duty(2, 3, 5, 1, 800, 1000);  // another doctor's stays
  std::string error;
  ASSERT_TRUE(masterdata::RepeatDayDuty(Conn, 1, 2, error)) << error;
  std::string expected;
  // Built in the plan text's own order, day then clinic then shift; day 1 gives "1:1/1
  // 900-1200;1:3/1 1600-2000;". The chosen day 2 is among the seven and must keep its rows.
  for (int day = 1; day <= 7; ++day) {
    const std::string d = std::to_string(day);
    expected += d + ":1/1 900-1200;" + d + ":3/1 1600-2000;";
  }
  EXPECT_EQ(Plan(1), expected);
  EXPECT_EQ(Plan(2), "3:5/1 800-1000;");
}

TEST_P(DoctorDutyPlan, CopyReplacesTheTargetsPlansAndLeavesTheSource) {
  Duty(3, 1, 2, 1, 900, 1300);
  // A row without a clinic or times, with the holiday flag set; it has to be copied like a working
  // day.
  Duty(3, 6, -1, 0, 0, 0, 1);
  Duty(4, 2, 7, 1, 1000, 1100);
  Duty(6, 2, 7, 1, 1000, 1100);
  std::string error;
  ASSERT_TRUE(masterdata::CopyDoctorDuty(Conn, 3, DoctorNumbersOfList("4,5,3,x", 3), error)) << error;
  const std::string plan = "1:2/1 900-1300;6:-1/0 0-0;";
  EXPECT_EQ(Plan(3), plan);
  EXPECT_EQ(Plan(4), plan);
  EXPECT_EQ(Plan(5), plan);
  EXPECT_EQ(Plan(6), "2:7/1 1000-1100;");
  // SetUp made doctors 1 to 6, so 9 and 70 are the unknown ones, given back in the order asked.
  EXPECT_EQ(masterdata::UnknownDoctors(Conn, {4, 9, 5, 70}), (std::vector<int>{9, 70}));
}

TEST_P(DoctorDutyPlan, AnEmptySourceCopiesNothing) {
  Duty(4, 2, 7, 1, 1000, 1100);
  // Filled beforehand to show that the call clears it: false with an empty error means there was
  // nothing to copy, and doctor 4's plan is not wiped.
  std::string error = "stale";
  EXPECT_FALSE(masterdata::CopyDoctorDuty(Conn, 3, {4}, error));
  EXPECT_EQ(error, "");
  EXPECT_EQ(Plan(4), "2:7/1 1000-1100;");
}

TEST_P(DoctorDutyPlan, AFailureUndoesWhatWasDoneAndSaysWhy) {
  Duty(3, 1, 2, 1, 900, 1300);
  Duty(4, 2, 7, 1, 1000, 1100);
  // The copy to doctor 4 succeeds, the one to 5 cannot be written: doctor 4 keeps its own plan.
  if (engine() == db::Engine::SQLite) {
    // Each engine needs its own trigger syntax; either way the message holds 'refused for 5',
    // which the test looks for in error.
    conn().Execute(
        "CREATE TRIGGER refuse_5 BEFORE INSERT ON DoctorDuty WHEN NEW.Doctor_id = 5 "
        "BEGIN SELECT RAISE(ABORT, 'refused for 5'); END");
  } else {
    conn().Execute(
        "CREATE FUNCTION refuse_5() RETURNS trigger AS $$ BEGIN IF NEW.doctor_id = 5 THEN "
        "RAISE EXCEPTION 'refused for 5'; END IF; RETURN NEW; END $$ LANGUAGE plpgsql");
    conn().Execute(
        "CREATE TRIGGER refuse_5 BEFORE INSERT ON DoctorDuty FOR EACH ROW EXECUTE FUNCTION refuse_5()");
  }
  std::string error;
  EXPECT_FALSE(masterdata::CopyDoctorDuty(Conn, 3, {4, 5}, error));
  EXPECT_NE(error.find("refused for 5"), std::string::npos) << error;
  EXPECT_EQ(Plan(4), "2:7/1 1000-1100;");
  EXPECT_EQ(Plan(5), "");
}

TEST_P(DoctorDutyPlan, DeleteRemovesOnlyThatDoctorsPlan) {
  Duty(1, 1, 1, 1, 900, 1000);
  Duty(1, 2, 1, 1, 900, 1000);
  Duty(2, 1, 1, 1, 900, 1000);
  std::string error;
  ASSERT_TRUE(masterdata::DeleteDoctorDuty(Conn, 1, error)) << error;
  EXPECT_EQ(Plan(1), "");
  EXPECT_EQ(Plan(2), "1:1/1 900-1000;");
}

TEST_P(DoctorDutyPlan, NewNumbersSkipThoseOfOldInvoicesAndUseIsInvoicesOrVouchers) {
  // The highest number left in Doctors is 5, but the invoice still names 6, so the next free one
  // is 7; an invoice for 7 then moves it to 8.
  conn().Execute("DELETE FROM Doctors WHERE Doctor_id = 6");
  conn().Execute("INSERT INTO Bills_a (Bill_type, Bill_id, Doctor_id) VALUES (1, 1, 6)");
  EXPECT_EQ(masterdata::NextFreeDoctorId(Conn), 7);
  conn().Execute("INSERT INTO Bills_a (Bill_type, Bill_id, Doctor_id) VALUES (1, 2, 7)");
  EXPECT_EQ(masterdata::NextFreeDoctorId(Conn), 8);

  conn().Execute("INSERT INTO Vouchers (Trans_type, Trans_id, Doctor_id) VALUES (1, 1, 2)");
  EXPECT_TRUE(masterdata::DoctorInUse(Conn, 2));
  EXPECT_TRUE(masterdata::DoctorInUse(Conn, 6));
  EXPECT_FALSE(masterdata::DoctorInUse(Conn, 1));
  // Taken is wider than in use: doctor 1 has no invoice or voucher but exists, 6 is gone from
  // Doctors but named by an invoice, and 9 appears in neither.
  EXPECT_TRUE(masterdata::DoctorNumberTaken(Conn, 1));
  EXPECT_TRUE(masterdata::DoctorNumberTaken(Conn, 6));
  EXPECT_FALSE(masterdata::DoctorNumberTaken(Conn, 9));
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(DoctorDutyPlan);

}  // namespace
