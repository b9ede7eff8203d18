// The open courses of periodic bills, cash and insured alike, as the follow-up of sessions lists them: one
// row per line of a periodic bill that is not finished, with its bill, patient and doctor. The filters reach
// the database as bound values, never as SQL text.
//
//   billing::FollowUpFilter f;
//   f.Bill_id = 12;                                  // 0: any bill
//   for (const billing::OpenPeriodicLine& l : billing::LoadOpenPeriodicLines(db, f)) ...
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "billing/periodic/periodic_sessions.h"

namespace billing {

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
  bool MayCancelRest() const { return !BillDeleted && Key.Bill_type == kCashBill; }
  bool MayCollect() const { return !BillDeleted && Due > db::Currency(); }
};

std::vector<OpenPeriodicLine> LoadOpenPeriodicLines(db::Connection& Db, const FollowUpFilter& Filter);

}  // namespace billing
