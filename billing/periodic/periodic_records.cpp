/*
 * Turns the course rules into bound SQL over three tables: Bills_C holds the sessions, Bills_b the
 * line they belong to and Bills_a the bill. Statements about one line share a condition and its
 * arguments, so the order of the placeholders is settled in one place, and those about one session
 * append its number. The writes check no rule and report no count of rows touched: the caller
 * reads the state first, then writes, in one transaction. The last query goes the other way, from
 * filters to the open lines of many bills.
 */
#include "billing/periodic/periodic_records.h"

#include "core/criteria.h"
#include "core/kit/picker_query.h"
#include "platform/db/connection.h"

namespace billing {
namespace {

// Placeholders are matched by position and all three values are integers, so a swapped pair would
// still compile and silently address another line. Keep this order equal to that of kLineSessions
// and of the Bills_b conditions.
db::Row LineArgs(const LineKey& Line) {
  return db::Row{Line.Bill_type, Line.Bill_id, Line.Row_id};
}
// A line's sessions, after the line's three values (LineArgs).
constexpr const char* kLineSessions = "Bill_type = ? And Bill_id = ? And Proc_Row_id = ?";

// The line's values (LineArgs) and then Session_Row_id.
db::Row SessionArgs(const LineKey& Line, int32_t Session_Row_id) {
  // The session number comes last because the statements add " And Row_id = ?" after
  // kLineSessions. In Bills_C Row_id is the session's number, while the line's own number is in
  // Proc_Row_id.
  db::Row args = LineArgs(Line);
  args.push_back(Session_Row_id);
  return args;
}

// Before values, then the session's (SessionArgs).
db::Row ValuesThenSession(db::Row Before, const LineKey& Line, int32_t Session_Row_id) {
  for (db::Variant& v : SessionArgs(Line, Session_Row_id)) Before.push_back(std::move(v));
  return Before;
}

}  // namespace

// The columns fill Session by position: the Select list, the indexes below and the order of the
// struct's fields must change together.
std::vector<Session> LoadLineSessions(db::Connection& Db, const LineKey& Line) {
  const db::Result r = Db.Query(
      std::string("Select Row_id, Proc_id, Bill_date, Bill_time, Doctor_id, Date_Act, Time_Act, Status "
                  "From Bills_C Where ") +
          kLineSessions + " Order By Row_id",
      LineArgs(Line));
  std::vector<Session> out;
  out.reserve(r.rows.size());
  for (const db::Row& row : r.rows) {
    // A Null column reads as 0, so a session with no stored Status comes back as planned.
    auto at = [&](size_t i) { return row[i].IsEmptyOrNull() ? 0 : static_cast<int32_t>(row[i].AsInt()); };
    out.push_back(Session{at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7)});
  }
  return out;
}

// Count(*) gives one row even when nothing matches, so at(0) holds and a line without sessions
// counts 0.
int64_t CountDoneSessions(db::Connection& Db, const LineKey& Line) {
  return Db
      .Query(std::string("Select Count(*) From Bills_C Where ") + kLineSessions + " And Status = 2",
             LineArgs(Line))
      .rows.at(0)[0]
      .AsInt();
}

// The inner join is what makes a line without its bill row come back as none, the same as a
// missing line.
std::optional<PeriodicLineState> ReadPeriodicLine(db::Connection& Db, const LineKey& Line) {
  const db::Result r = Db.Query(
      "Select b.Proc_id, b.Qty, b.IsCompleted, a.Deleted, b.Unit_price, b.Pat_disc, a.Cust_id, b.VAT_Ratio, "
      "b.VAT_B From Bills_b b "
      "Join Bills_a a On a.Bill_type = b.Bill_type And a.Bill_id = b.Bill_id "
      "Where b.Bill_type = ? And b.Bill_id = ? And b.Row_id = ?",
      LineArgs(Line));
  if (r.rows.empty()) return std::nullopt;
  const db::Row& row = r.rows[0];
  PeriodicLineState s;
  s.Proc_id = static_cast<int32_t>(row[0].AsInt());
  s.Qty = static_cast<int32_t>(row[1].AsInt());
  // Null in either flag means not set: the line is still open, the bill not deleted.
  s.IsCompleted = !row[2].IsEmptyOrNull() && row[2].AsInt() != 0;
  s.BillDeleted = !row[3].IsEmptyOrNull() && row[3].AsInt() != 0;
  s.Unit_price = row[4].AsCurrency();
  s.Pat_disc = row[5].AsCurrency();
  s.Cust_id = row[6].AsInt();
  s.VAT_Ratio = row[7].AsCurrency();
  s.VAT_B = row[8].AsCurrency();
  return s;
}

// The result can be compared directly with a status: an empty optional equals none of them, not
// even planned (0), so a missing session fails the callers' test just as a done one does.
std::optional<int32_t> SessionStatusOf(db::Connection& Db, const LineKey& Line, int32_t Session_Row_id) {
  const db::Result r =
      Db.Query(std::string("Select Status From Bills_C Where ") + kLineSessions + " And Row_id = ?",
               SessionArgs(Line, Session_Row_id));
  if (r.rows.empty()) return std::nullopt;
  return static_cast<int32_t>(r.rows[0][0].AsInt());
}

bool IsOpenSingleUnitLine(db::Connection& Db, const LineKey& Line) {
  const db::Result r =
      Db.Query("Select Qty, IsCompleted From Bills_b Where Bill_type = ? And Bill_id = ? And Row_id = ?",
               LineArgs(Line));
  // The test for a row comes first, so a missing line answers false without touching rows[0]. A
  // Null IsCompleted counts as open.
  return !r.rows.empty() && r.rows[0][0].AsInt() == 1 &&
         (r.rows[0][1].IsEmptyOrNull() || r.rows[0][1].AsInt() == 0);
}

void InsertPlannedSession(db::Connection& Db, const LineKey& Line, int32_t Day, int32_t Time,
                          int32_t Doctor_id, int32_t Proc_id, int32_t Number) {
  // Two numbers must not be mixed up here: Line.Row_id goes to Proc_Row_id and Number to Row_id.
  // The four literal zeros are Date_Act, Time_Act, Status and Tech_id.
  Db.Execute(
      "Insert Into Bills_C (Bill_type, Bill_id, Bill_date, Bill_time, Doctor_id, Proc_Row_id, Proc_id, "
      "Row_id, Date_Act, Time_Act, Status, Tech_id) Values (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0)",
      db::Row{Line.Bill_type, Line.Bill_id, Day, Time, Doctor_id, Line.Row_id, Proc_id, Number});
}

// LoadOpenPeriodicLines lists only bills with this mark, so a course left unmarked would not
// appear in the follow-up.
void MarkBillPeriodic(db::Connection& Db, int32_t Bill_type, int32_t Bill_id) {
  Db.Execute("Update Bills_a Set IsPeriodic = 1 Where Bill_type = ? And Bill_id = ?",
             db::Row{Bill_type, Bill_id});
}

void ResetLineCompletion(db::Connection& Db, const LineKey& Line) {
  Db.Execute(
      "Update Bills_b Set Completed_Num = 0, IsCompleted = 0 Where Bill_type = ? And Bill_id = ? "
      "And Row_id = ?",
      LineArgs(Line));
}

// Nothing is counted here: the caller passes a count it took in the same transaction, after its
// change to the sessions.
void SetLineCompletion(db::Connection& Db, const LineKey& Line, int64_t Completed_Num, bool IsCompleted) {
  Db.Execute(
      "Update Bills_b Set Completed_Num = ?, IsCompleted = ? Where Bill_type = ? And Bill_id = ? And "
      "Row_id = ?",
      db::Row{Completed_Num, IsCompleted ? 1 : 0, Line.Bill_type, Line.Bill_id, Line.Row_id});
}

void ShortenLineToDone(db::Connection& Db, const LineKey& Line, int64_t Qty, db::Currency Pat_disc,
                       db::Currency VAT_B) {
  // Qty is bound twice, as quantity and as done count, so the two agree on a finished line. A
  // course of 10 stopped after 4 gets 4 and 4; stopped before the first, 0 and 0.
  Db.Execute(
      "Update Bills_b Set Qty = ?, Completed_Num = ?, Pat_disc = ?, VAT_B = ?, IsCompleted = 1 "
      "Where Bill_type = ? And Bill_id = ? And Row_id = ?",
      db::Row{Qty, Qty, Pat_disc, VAT_B, Line.Bill_type, Line.Bill_id, Line.Row_id});
}

// Done sessions go too, so whoever calls this must first have made sure there are none to keep.
void DeleteLineSessions(db::Connection& Db, const LineKey& Line) {
  Db.Execute(std::string("Delete From Bills_C Where ") + kLineSessions, LineArgs(Line));
}

void MarkSessionDone(db::Connection& Db, const LineKey& Line, int32_t Session_Row_id, int32_t Day,
                     int32_t Time) {
  // The present status is not part of the condition: a done session would get a new day and time,
  // which is why CompleteSession checks it first.
  Db.Execute(std::string("Update Bills_C Set Status = 2, Date_Act = ?, Time_Act = ? Where ") + kLineSessions +
                 " And Row_id = ?",
             ValuesThenSession(db::Row{Day, Time}, Line, Session_Row_id));
}

void MoveSession(db::Connection& Db, const LineKey& Line, int32_t Session_Row_id, db::Variant Day) {
  // Only the planned day moves; Date_Act and the status stay as they are.
  Db.Execute(std::string("Update Bills_C Set Bill_date = ? Where ") + kLineSessions + " And Row_id = ?",
             ValuesThenSession(db::Row{std::move(Day)}, Line, Session_Row_id));
}

void CancelOpenSessions(db::Connection& Db, const LineKey& Line) {
  Db.Execute(std::string("Update Bills_C Set Status = 1 Where ") + kLineSessions + " And Status <> 2",
             LineArgs(Line));
}

std::vector<OpenPeriodicLine> LoadOpenPeriodicLines(db::Connection& Db, const FollowUpFilter& Filter) {
  // Left joins keep a line whose service, patient or doctor record is missing. Deleted bills are
  // listed too, flagged by the last column. The amount due belongs to the whole bill, so two open
  // lines of one bill both show it and must not be summed: 500 less discounts of 50 and 200 paid
  // shows 250 on each.
  std::string sql =
      "Select b.Bill_type, b.Bill_id, b.Row_id, b.Proc_id, p.Name_a, p.Name_e, a.Bill_date, a.Doctor_id, "
      "d.Name_a, d.Name_e, a.Cust_id, c.File_id, c.Cust_name, c.Cust_name_e, b.Unit_price, b.Qty, "
      "b.Completed_Num, a.Amount, a.Total_Cost - a.Co_disc - a.Pat_disc - a.Amount, a.Deleted "
      "From Bills_b b Join Bills_a a On a.Bill_type = b.Bill_type And a.Bill_id = b.Bill_id "
      "Left Join Proc_b p On p.Proc_id = b.Proc_id "
      "Left Join Customers c On c.Cust_id = a.Cust_id "
      "Left Join Doctors d On d.Doctor_id = a.Doctor_id "
      "Where (b.IsCompleted = 0 Or b.IsCompleted Is Null) And a.IsPeriodic <> 0 And b.Proc_id > 0";
  db::Row args;
  // Adds a condition and its value together, so the placeholders and args stay in step. Doctor 7
  // and bill 12 append "a.Doctor_id = ?" and "b.Bill_id = ?", with 7 and 12 in that order.
  auto where = [&](const char* condition, db::Variant value) {
    sql += " And ";
    sql += condition;
    args.push_back(std::move(value));
  };
  // The test is for not 0 rather than above 0, so a negative doctor still narrows the list instead
  // of opening it to everyone's bills.
  if (Filter.Doctor_id != 0) where("a.Doctor_id = ?", Filter.Doctor_id);
  if (Filter.Bill_date != 0) where("a.Bill_date = ?", Filter.Bill_date);
  if (Filter.Bill_id != 0) where("b.Bill_id = ?", Filter.Bill_id);
  if (Filter.Cust_id != 0) where("a.Cust_id = ?", db::Currency::FromUnits(Filter.Cust_id));
  if (const core::TSqlCriteria name =
          core::TypedNameCriteria("c.Cust_name_e", "c.Cust_name", core::NameStartPattern(Filter.NameStart));
      !name.Empty()) {
    // The brackets keep an Or inside the name condition from undoing the filters before it. Its
    // parameters are appended at the same moment as its text, for the same order.
    sql += " And (" + name.Text + ")";
    args.insert(args.end(), name.Params.begin(), name.Params.end());
  }
  sql += " Order By a.Bill_date, b.Bill_type, b.Bill_id, b.Row_id";

  std::vector<OpenPeriodicLine> out;
  for (const db::Row& r : Db.Query(sql, args).rows) {
    // These indexes follow the Select list, so a column put in the middle shifts all the later
    // ones. The Nulls of an unmatched left join become 0 or empty text.
    auto i32 = [&](size_t i) { return r[i].IsEmptyOrNull() ? 0 : static_cast<int32_t>(r[i].AsInt()); };
    auto text = [&](size_t i) { return r[i].IsEmptyOrNull() ? std::string() : r[i].AsText(); };
    OpenPeriodicLine l;
    l.Key = {i32(0), i32(1), i32(2)};
    l.Proc_id = i32(3);
    l.ProcNameA = text(4);
    l.ProcNameE = text(5);
    l.Bill_date = i32(6);
    l.Doctor_id = i32(7);
    l.DoctorNameA = text(8);
    l.DoctorNameE = text(9);
    l.Cust_id = r[10].IsEmptyOrNull() ? 0 : r[10].AsInt();
    l.File_id = text(11);
    l.CustNameA = text(12);
    l.CustNameE = text(13);
    l.Unit_price = r[14].AsCurrency();
    l.Qty = i32(15);
    l.Completed_Num = i32(16);
    l.Amount = r[17].AsCurrency();
    l.Due = r[18].AsCurrency();
    l.BillDeleted = i32(19) != 0;
    out.push_back(std::move(l));
  }
  return out;
}

}  // namespace billing
