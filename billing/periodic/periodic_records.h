// The periodic bills' reading and writing of the database: the sessions of a line (Bills_C), the line
// columns that follow them (Bills_b's Qty, Completed_Num and IsCompleted), the bill's periodic mark, and the
// open courses the follow-up of sessions lists. Every value is bound. The writes run on the connection
// they are given, inside the caller's transaction (billing/periodic/periodic_sessions.h holds the rules).
//
//   billing::FollowUpFilter f;
//   f.Bill_id = 12;                                  // 0: any bill
//   for (const billing::OpenPeriodicLine& l : billing::LoadOpenPeriodicLines(db, f)) ...
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "core/bill_kinds.h"
#include "platform/db/currency.h"
#include "platform/db/variant.h"

namespace db {
class Connection;
}

namespace billing {

enum SessionStatus : int32_t { kSessionPlanned = 0, kSessionCancelled = 1, kSessionDone = 2 };

// A line of a bill: (Bill_type, Bill_id, Row_id) of Bills_b, which its sessions carry as Proc_Row_id.
struct LineKey {
  int32_t Bill_type = core::kCashBill;
  int32_t Bill_id = 0;
  int32_t Row_id = 0;
};

struct Session {
  int32_t Row_id = 0;     // 1 .. the line's quantity
  int32_t Proc_id = 0;    // the line's service
  int32_t Bill_date = 0;  // planned day
  int32_t Bill_time = 0;  // when the sessions were planned
  int32_t Doctor_id = 0;
  int32_t Date_Act = 0;  // day and time done, 0 until then
  int32_t Time_Act = 0;
  int32_t Status = kSessionPlanned;
};

// What the session rules ask of a line and of its bill.
struct PeriodicLineState {
  int32_t Proc_id = 0;
  int32_t Qty = 0;
  bool IsCompleted = false;
  bool BillDeleted = false;
  db::Currency Unit_price;
  db::Currency Pat_disc;
  int64_t Cust_id = 0;
  db::Currency VAT_Ratio;
  db::Currency VAT_B;
};

// The line's sessions, by number.
std::vector<Session> LoadLineSessions(db::Connection& Db, const LineKey& Line);
// How many of the line's sessions are done.
int64_t CountDoneSessions(db::Connection& Db, const LineKey& Line);
// The line with its bill's Deleted; none when either is missing.
std::optional<PeriodicLineState> ReadPeriodicLine(db::Connection& Db, const LineKey& Line);
// The status of the line's session Session_Row_id; none when it has no such session.
std::optional<int32_t> SessionStatusOf(db::Connection& Db, const LineKey& Line, int32_t Session_Row_id);
// Whether the line has a quantity of one and is not finished (a single-unit course still open).
bool IsOpenSingleUnitLine(db::Connection& Db, const LineKey& Line);

// Plans session Number of the line for Day at Time (planned, nothing done, no technician).
void InsertPlannedSession(db::Connection& Db, const LineKey& Line, int32_t Day, int32_t Time,
                          int32_t Doctor_id, int32_t Proc_id, int32_t Number);
// Marks the bill a course of sessions.
void MarkBillPeriodic(db::Connection& Db, int32_t Bill_type, int32_t Bill_id);
// The line counts no done session and is not finished.
void ResetLineCompletion(db::Connection& Db, const LineKey& Line);
// The line's done count and whether it is finished.
void SetLineCompletion(db::Connection& Db, const LineKey& Line, int64_t Completed_Num, bool IsCompleted);
// The line shortened to Qty sessions, all done, with its new discount and unit VAT.
void ShortenLineToDone(db::Connection& Db, const LineKey& Line, int64_t Qty, db::Currency Pat_disc,
                       db::Currency VAT_B);
// Removes every session of the line.
void DeleteLineSessions(db::Connection& Db, const LineKey& Line);
// Session Session_Row_id of the line done on Day at Time.
void MarkSessionDone(db::Connection& Db, const LineKey& Line, int32_t Session_Row_id, int32_t Day,
                     int32_t Time);
// Session Session_Row_id of the line planned for Day (as the database stores a date).
void MoveSession(db::Connection& Db, const LineKey& Line, int32_t Session_Row_id, db::Variant Day);
// Every session of the line that is not done is cancelled.
void CancelOpenSessions(db::Connection& Db, const LineKey& Line);

// What the follow-up of sessions filters its open courses by.
struct FollowUpFilter {
  int32_t Doctor_id = 0;  // 0 every doctor's bills; otherwise that doctor's only (below 0: nobody's)
  int32_t Bill_date = 0;  // the bill's date; 0 any
  int32_t Bill_id = 0;    // 0 any
  int64_t Cust_id = 0;    // the picked patient; 0 any
  std::string NameStart;  // the patient's English or Arabic name begins with it; empty any
};

struct OpenPeriodicLine {
  LineKey Key;
  int32_t Proc_id = 0;
  std::string ProcNameA, ProcNameE;
  int32_t Bill_date = 0;
  int32_t Doctor_id = 0;
  std::string DoctorNameA, DoctorNameE;
  int64_t Cust_id = 0;
  std::string File_id, CustNameA, CustNameE;
  db::Currency Unit_price;
  int32_t Qty = 0;
  int32_t Completed_Num = 0;
  db::Currency Amount;  // paid on the bill
  db::Currency Due;     // the bill's net less what was paid
  bool BillDeleted = false;

  // A cancelled bill's sessions are neither completed nor collected.
  bool MayComplete() const { return !BillDeleted; }
  bool MayCancelRest() const { return !BillDeleted && Key.Bill_type == core::kCashBill; }
  bool MayCollect() const { return !BillDeleted && Due > db::Currency(); }
};

// The open courses of periodic bills, cash and insured alike, as the follow-up of sessions lists them: one
// row per line of a periodic bill that is not finished, with its bill, patient and doctor. The filters reach
// the database as bound values, never as SQL text.
std::vector<OpenPeriodicLine> LoadOpenPeriodicLines(db::Connection& Db, const FollowUpFilter& Filter);

}  // namespace billing
