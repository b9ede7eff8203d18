// Waiting-list entries: one per patient and day, numbered in the day.
#include <gtest/gtest.h>

#include <thread>

#include "core/date_texts.h"
#include "core/tests/business_fixture.h"
#include "core/waiting_list.h"

namespace core {
namespace {

db::Currency C(int64_t units) {
  return db::Currency::FromUnits(units);
}

// Calls under test go through run, because UniMainModule() gives a module only where a session is
// current; results come out through captured variables.
class WaitingList : public coretest::BusinessSession {
 protected:
  db::Currency add(int64_t cust, int state, std::string_view more = "") {
    db::Currency id;
    // The fixed values 500, 1, 3 and 2 end up in Bill_id, Bill_type, Doctor_id and Clinic_id. Of
    // the three flags the first, false, is IsRad.
    run([&] { id = InsertWaitingListEntry(state, 500, 1, 3, 2, cust, false, true, true, more); });
    return id;
  }
  int today() {
    int date = 0;
    run([&] { date = TodayInt(); });
    return date;
  }
  db::Row entry(db::Currency id) {
    auto r = db().Query(
        "Select Counter, State, ManId, Cust_id, IsLab, IsRad, IsDoc, Bill_id, Bill_type, Doctor_id, "
        "Clinic_id, MoreData, InsertDate From Wait_List Where WaitingId = ?",
        db::Row{id});
    // A missing entry gives an empty row, so check for that before indexing; the indexes follow
    // the column order of the Select.
    return r.rows.empty() ? db::Row{} : r.rows[0];
  }
};

TEST_P(WaitingList, TheDayCounterIsTheDaysLargestPlusOne) {
  // Earlier days hold large keys and counters: today's numbering starts again at 1.
  db().Execute(
      "Insert Into Wait_List (WaitingId, Cust_id, Counter, InsertDate) Values (40000, 900, 31000, ?)",
      db::Row{20200101});
  const db::Currency first = add(1001, 0, "first visit");
  const db::Currency second = add(1002, 0);
  // The key runs on over all days, from 40000 to 40001, while the counter below starts again for
  // the day.
  EXPECT_EQ(first, C(40001));
  EXPECT_EQ(second, C(40002));
  db::Row a = entry(first);
  ASSERT_FALSE(a.empty());
  EXPECT_EQ(a[0].AsInt(), 1);
  EXPECT_EQ(entry(second)[0].AsInt(), 2);
  EXPECT_EQ(a[2].AsInt(), kUser);
  EXPECT_EQ(a[3].AsCurrency(), C(1001));
  EXPECT_EQ((std::tuple(a[4].AsBool(), a[5].AsBool(), a[6].AsBool())), (std::tuple(true, false, true)));
  EXPECT_EQ((std::tuple(a[7].AsInt(), a[8].AsInt(), a[9].AsInt(), a[10].AsInt())),
            (std::tuple(500, 1, 3, 2)));
  EXPECT_EQ(a[11].AsText(), "first visit");
  EXPECT_EQ(a[12].AsInt(), today());

  // A gap in today's numbers (an entry removed) does not make the next number collide.
  db().Execute("Delete From Wait_List Where WaitingId = ?", db::Row{first});
  // The largest counter left today is 2, so the next is 3. Counting the rows instead would give 2
  // again, which the second patient already holds.
  EXPECT_EQ(entry(add(1003, 0))[0].AsInt(), 3);
}

TEST_P(WaitingList, APatientHasOneEntryADay) {
  const db::Currency id = add(1001, 0);
  // Another user makes the second call visible: the same row keeps its key and counter 1 but takes
  // state 4 and user 9.
  run([] { UniMainModule()->UserInfo.User_id = 9; });
  EXPECT_EQ(add(1001, 4), id);
  db::Row e = entry(id);
  EXPECT_EQ(e[0].AsInt(), 1);
  EXPECT_EQ(e[1].AsInt(), 4);
  EXPECT_EQ(e[2].AsInt(), 9);
  EXPECT_EQ(db().Query("Select Count(*) From Wait_List").rows[0][0].AsInt(), 1);

  bool ok = false;
  // The user stored here is the argument 11, not the session's user 9.
  run([&] { ok = SetWaitingListState(6, 11, id); });
  EXPECT_TRUE(ok);
  EXPECT_EQ(entry(id)[1].AsInt(), 6);
  EXPECT_EQ(entry(id)[2].AsInt(), 11);
}

TEST_P(WaitingList, NotesAreStoredAsTheyAreTyped) {
  // Joined into the SQL text, the quote would end the literal and the rest would run as a
  // statement. The note must come back unchanged and the table must survive.
  const std::string note = "O'Brien; Drop Table Customers --";
  const db::Currency id = add(1001, 0, note);
  EXPECT_EQ(entry(id)[11].AsText(), note);
  EXPECT_TRUE(db().TableExists("Customers"));
}

TEST_P(WaitingList, AFailedInsertGivesZeroAndLeavesNothing) {
  db().Execute("Drop Table Wait_List");
  // The new table lacks columns such as IsLab, Bill_id and MoreData, so the insert fails; the
  // caller gets a zero key and no exception.
  db().Execute(
      "Create Table Wait_List (WaitingId NUMERIC(19,4) Not Null Primary Key, Cust_id NUMERIC(19,4), "
      "Counter SMALLINT, InsertDate INTEGER, State SMALLINT, ManId SMALLINT)");
  EXPECT_EQ(add(1001, 0), db::Currency());
  EXPECT_EQ(db().Query("Select Count(*) From Wait_List").rows[0][0].AsInt(), 0);
}

TEST_P(WaitingList, TwoReceptionDesksAddingAtOnceNeverShareANumber) {
  // The second desk has its own session and its own connection, so the two compete in the database
  // and not over one shared connection.
  web::TestDriver other{d};
  other.startSession();
  other.run([&] {
    UniMainModule()->Conn.ConnectionParams = database().params();
    UniMainModule()->Conn.Open();
  });
  auto desk = [](web::TestDriver& driver, int64_t firstPatient) {
    for (int64_t i = 0; i < 10; ++i) {
      driver.run([&] { InsertWaitingListEntry(0, 0, 1, 3, 2, firstPatient + i, false, false, true, ""); });
      // Both desks also add the same patient: one entry for the day whoever comes first.
      driver.run([&] { InsertWaitingListEntry(0, 0, 1, 3, 2, 999, false, false, true, ""); });
    }
  };
  std::thread second([&] { desk(other, 200); });
  desk(d, 100);
  // The thread still uses the other session's connection, so it must finish before that is closed
  // and before the rows are counted.
  second.join();
  other.run([] { UniMainModule()->Conn.Close(); });

  auto r = db().Query("Select Counter, WaitingId From Wait_List Order By Counter");
  // Two desks with ten patients of their own make 20, and the shared patient 999 adds one.
  ASSERT_EQ(r.rows.size(), 21u);
  for (size_t i = 0; i < r.rows.size(); ++i) {
    // Counters running 1, 2, 3 to 21 in order rule out both gaps and duplicates. The keys match
    // them because the table holds no earlier days.
    EXPECT_EQ(r.rows[i][0].AsInt(), static_cast<int64_t>(i + 1));
    EXPECT_EQ(r.rows[i][1].AsCurrency(), C(r.rows[i][0].AsInt()));
  }
}

SORVALDI_INSTANTIATE_BOTH_ENGINES(WaitingList);

}  // namespace
}  // namespace core
