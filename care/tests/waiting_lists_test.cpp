// The statements behind the waiting lists and the laboratory's day list, on both engines: which entries of
// the day each kind of user sees, the laboratory's and radiology's four kinds of work in one list, and the
// cancel of an examination; and the history file's check lists as stored texts.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

#include "care/analysis_front_desk/examinations.h"
#include "care/front_desk/waiting_states.h"
#include "care/pat_history/med_history.h"
#include "core/date_texts.h"
#include "library/int_date.h"
#include "tests/support/list_screen_fixture.h"

namespace {

// Holds one day's worth of bills and waiting entries. Entries point at bills by type and number,
// so each test creates its bills before reading the list back through Listed.
class WaitingListsTest : public masterdatatest::ListScreenTest {
 protected:
  void SetUp() override {
    ListScreenTest::SetUp();
    // The base SetUp can skip the test; its return does not end this one, so the inserts below
    // have to be held back here.
    if (IsSkipped()) return;
    today = core::TodayInt();
    Exec(
        "INSERT INTO Doctors (Doctor_id, Name_a, Name_e) VALUES (1, 'د. سمير', 'Dr Samir'), (2, 'د. هدى', "
        "'Dr Huda')");
    Exec(
        "INSERT INTO Customers (Cust_id, File_type, File_id, Cust_name, Cust_name_e) VALUES (1, 1, 5, 'أ', "
        "'Ali'), (2, 1, 6, 'ب', 'Badr'), (3, 1, 7, 'ت', 'Tala'), (4, 1, 8, 'ث', 'Thamer'), (5, 1, 9, 'ج', "
        "'Jana'), (6, 1, 10, 'ح', 'Hala')");
  }

  // A date of 0 means today. The braced row evaluates left to right, so ++waitingId takes effect
  // before Counter reads it and both columns get the same number: the first entry of a test is 1
  // and 1.
  void Entry(int64_t cust, int state, int doctor, int billType, int billId, int time, int date = 0) {
    conn().Execute(
        "INSERT INTO Wait_List (WaitingId, Doctor_id, Clinic_id, Cust_id, Counter, Bill_id, Bill_type, "
        "State, "
        "InsertTime, InsertDate, IsDoc) VALUES (?, ?, 3, ?, ?, ?, ?, ?, ?, ?, ?)",
        db::Row{++waitingId, doctor, cust, waitingId, billId, billType, state, time, date ? date : today,
                true});
  }
  void Bill(int type, int id, int64_t cust, int doctor) {
    conn().Execute(
        "INSERT INTO Bills_a (Bill_type, Bill_id, Bill_date, Bill_time, Doctor_id, Clinic_id, Cust_id, "
        "Total_Cost, Co_disc, Pat_disc, Amount, Deleted, IsPeriodic) VALUES (?, ?, ?, 900, ?, 3, ?, 0, 0, 0, "
        "0, "
        "?, ?)",
        db::Row{type, id, today, doctor, cust, false, false});
  }
  // "patient:bill type name" per listed entry, in the list's order.
  std::string Listed(const std::string& condition, db::Row values) {
    // The date goes in front of the caller's values because placeholders bind by position: the
    // list's own day comes first, then those of the added condition. For doctor 2 the row becomes
    // {today, 2}.
    values.insert(values.begin(), db::Variant(today));
    std::string out;
    auto result = conn().Query(care::WaitingEntriesSql(condition), values);
    const int cust = result.ColumnIndex("Cust_name_e"), type = result.ColumnIndex("BillTypeE");
    for (const auto& r : result.rows)
      out += (out.empty() ? "" : ",") + r[cust].AsText() + ":" + r[type].AsText();
    return out;
  }

  int today = 0;
  int waitingId = 0;
};

TEST_P(WaitingListsTest, EachUserSeesTheEntriesOfTheDayMeantForThem) {
  // A cash bill and an insured bill with the same number: each entry carries the type of its own bill.
  Bill(1, 1, 1, 1);
  // Shares number 1 with the cash bill above, so a lookup by number alone could not tell Ali's
  // bill from Badr's. Type and number together give Badr the company name.
  Bill(2, 1, 2, 1);
  Bill(1, 2, 3, 2);
  Bill(1, 3, 4, 1);
  Bill(1, 4, 5, 1);
  Bill(1, 5, 6, 1);
  // Badr is entered before Ali but has the later time, 930 against 900. The expected "Ali,Badr"
  // therefore cannot come from the order of insertion.
  Entry(2, 7, 1, 2, 1, 930);
  Entry(1, 2, 1, 1, 1, 900);
  Entry(3, 2, 2, 1, 2, 905);
  // Yesterday's entry for doctor 1 must stay out of every list, whatever its state.
  Entry(4, 8, 1, 1, 3, 800, lib::IntDateAddDays(today, -1));
  Entry(5, 4, 1, 1, 4, 1000);
  Entry(6, 3, 1, 1, 5, 950);
  // This one is dated today and belongs to doctor 1, yet state 5 is expected neither in the
  // doctor's list nor in the laboratory's. It shows that the state filters as well as the day.
  Entry(4, 5, 1, 1, 3, 1010);

  const std::string doctor = care::DoctorWaitingCondition();
  struct DoctorCase {
    int doctor;
    // Doctor 1 gets states 2 and 7 but not 3, 4 or 5, though those entries carry the same doctor.
    // Doctor 0 matches nobody and gets an empty list rather than everyone's.
    std::string listed;
  } doctors[] = {{1, "Ali:Normal patient,Badr:Company patient"}, {2, "Tala:Normal patient"}, {0, ""}};
  for (const auto& c : doctors)
    EXPECT_EQ(Listed(doctor, db::Row{c.doctor}), c.listed) << "doctor " << c.doctor;

  // The laboratory flag brings state 4 (Jana) and the radiology flag state 3 (Hala). With both
  // off, the text placed inside In ( ) must still form a statement that runs and returns no rows.
  struct LabCase {
    bool lab, rad;
    std::string listed;
  } labs[] = {{true, true, "Hala:Normal patient,Jana:Normal patient"},
              {true, false, "Jana:Normal patient"},
              {false, true, "Hala:Normal patient"},
              {false, false, ""}};
  for (const auto& c : labs)
    EXPECT_EQ(
        Listed("Wait_List.State In (" + care::StatesInList(care::LabWaitingStates(c.lab, c.rad)) + ")", {}),
        c.listed)
        << c.lab << c.rad;
}

TEST_P(WaitingListsTest, ListsTheFourKindsOfWorkAndCancelsEachInItsOwnTable) {
  const int yesterday = lib::IntDateAddDays(today, -1);
  // Analyses 1 and 3 have AnalysisType 0 and are listed as kind 1; analysis 2 has AnalysisType 1
  // and is listed as kind 2. Number 3 is dated yesterday, so only the query without a date finds
  // it.
  conn().Execute(
      "INSERT INTO Analysis_a (Trans_ID, Cust_ID, Ref_Doctor_ID, Analysis_Date, Analysis_time, AnalysisType, "
      "Deleted) VALUES (1, 1, 1, ?, 900, 0, ?), (2, 1, 1, ?, 901, 1, ?), (3, 2, 1, ?, 902, 0, ?)",
      db::Row{today, false, today, false, yesterday, false});
  conn().Execute(
      "INSERT INTO XRays (Trans_Id, Cust_ID, Ref_doctor_ID, Trans_date, Trans_Time, Deleted) "
      "VALUES (1, 1, 2, ?, 903, ?)",
      db::Row{today, false});
  conn().Execute(
      "INSERT INTO UltraSoundTrans (Trans_Id, Cust_ID, Ref_Doctor_Id, Trans_date, Trans_time, "
      "Deleted) VALUES (4, 2, 2, ?, 904, ?)",
      db::Row{today, false});
  // Writes each row as kind/number, with an "x" added when it is cancelled: "3/1x" is X-ray 1
  // after its cancel.
  auto listed = [&](const std::string& where, db::Row values) {
    std::string out;
    auto result = conn().Query(care::ExaminationsSql(where), values);
    const int type = result.ColumnIndex("T_type"), id = result.ColumnIndex("Trans_ID"),
              deleted = result.ColumnIndex("Deleted");
    for (const auto& r : result.rows)
      out += (out.empty() ? "" : ",") + r[type].AsText() + "/" + r[id].AsText() +
             (r[deleted].AsInt() ? "x" : "");
    return out;
  };
  EXPECT_EQ(listed("U.T_Date = ?", db::Row{today}), "4/4,3/1,2/2,1/1")
      << "ultrasound first, normal analyses last";
  EXPECT_EQ(listed("U.T_Date = ? And U.Cust_ID = ?", db::Row{today, 1}), "3/1,2/2,1/1");
  EXPECT_EQ(listed("U.Cust_ID = ?", db::Row{2}), "4/4,1/3") << "a patient's work of every day";

  // Each kind is cancelled in its own table; the analysis kinds share one. Number 1 is in three tables.
  driver->run([] {
    // The result tells a first cancel from a repeated one. Missing covers both a number absent
    // from its table (ultrasound 9) and a kind that does not exist (7).
    EXPECT_EQ(care::CancelExamination(3, 1), care::TExamCancel::Done);
    EXPECT_EQ(care::CancelExamination(3, 1), care::TExamCancel::AlreadyCancelled);
    EXPECT_EQ(care::CancelExamination(2, 2), care::TExamCancel::Done);
    EXPECT_EQ(care::CancelExamination(4, 9), care::TExamCancel::Missing);
    EXPECT_EQ(care::CancelExamination(7, 1), care::TExamCancel::Missing);
  });
  // Analysis 1 stays unmarked although X-ray 1 was cancelled, so the kind, not just the number,
  // picks the row.
  EXPECT_EQ(listed("U.T_Date = ?", db::Row{today}), "4/4,3/1x,2/2x,1/1") << "cancelled rows stay listed";
}

TEST(MedHistoryChecks, AreStoredAsTextsOfZerosAndOnes) {
  EXPECT_EQ(care::PackChecks({false, true, false, false, true}), "01001");
  // The second argument fixes the length of the result, not the text: four characters give six
  // flags.
  EXPECT_EQ(care::UnpackChecks("0100", 6), (std::vector<bool>{false, true, false, false, false, false}))
      << "a short text leaves the rest clear";
  // Only the character 1 sets a flag; any other, like the x here, reads as clear.
  EXPECT_EQ(care::UnpackChecks("1x1", 3), (std::vector<bool>{true, false, true}));
  std::vector<bool> mental(care::kMentalFindings, false);
  mental.back() = true;
  // Flag i becomes character i, so 46 zeros and a final 1 also pin the number of findings at 47.
  EXPECT_EQ(care::PackChecks(mental), std::string(46, '0') + "1") << "the last finding is the last character";
  size_t boxes = 0;
  for (const auto& list : care::ConditionLists()) boxes += list.Items.size();
  EXPECT_EQ(boxes, 39u);
  std::vector<int> positions;
  for (const auto& g : care::MentalGroups())
    positions.insert(positions.end(), g.Positions.begin(), g.Positions.end());
  std::sort(positions.begin(), positions.end());
  // Positions count from 1. After sorting, a position used twice shifts the rest: with 5 in two
  // groups, index 5 holds 5 where 6 is expected. Too few positions make at() throw.
  for (int i = 0; i < care::kMentalFindings; ++i)
    EXPECT_EQ(positions.at(i), i + 1) << "every finding in one group";
}

}  // namespace

// Supplies the engine parameter to the TEST_P cases; the plain check-list test needs no database
// and runs once.
SORVALDI_INSTANTIATE_BOTH_ENGINES(WaitingListsTest);
