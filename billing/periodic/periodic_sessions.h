// The sessions of a periodic bill's line (Bills_C): one row per unit of the line's quantity, each attended on
// its own planned day. A session is planned (Status 0; "Expired" once its day has passed, which is only
// shown), cancelled (1) or done (2, with the day and time it was done). The line counts its done sessions in
// Completed_Num and is finished (IsCompleted) when they reach its quantity or the rest is cancelled.
//
// Every change that touches a line, its sessions, the bill and the ledgers is one transaction: a posted line
// and its sessions, a deleted line and its sessions, a cancelled rest with the line repriced, the bill
// re-totalled and the patient's ledger moved by the bill's change. Session days are Gregorian, as every
// stored date is.
//
//   billing::SaveOutcome out;
//   billing::PostPeriodicLine(conn, header, storedBillId, line, out);          // the line and its sessions
//   billing::CompleteSession(conn, {2 /*type*/, billId, rowId}, 3, false);     // session 3 done today
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "billing/invoices/insured_lines.h"
#include "billing/invoices/invoice_lines.h"
#include "billing/periodic/periodic_records.h"

namespace billing {

// Row_id and Proc_Row_id of a session are single bytes: a line holds at most this many sessions.
inline constexpr int kMaxLineSessions = 255;

// "Active" (planned, on or after Today), "Expired" (planned, before Today), "Deleted", "Completed"; empty for
// any other status.
std::string SessionStatusText(int32_t Status, int32_t Bill_date, int32_t Today, bool Arabic);
// The day a session shows: the day it was done when done, else its planned day.
inline int32_t SessionShownDate(const Session& S) {
  return S.Status == kSessionDone ? S.Date_Act : S.Bill_date;
}

// Plans the missing sessions 1 .. Qty of a posted line, on consecutive days from today whatever the bill's
// date, all with the same planning time and the header's doctor. Generated lines (Proc_id below 1) get none.
void GenerateLineSessions(db::Connection& Db, const BillHeader& H, const BillLine& L);

// Posts a new line of a periodic bill and plans its sessions, marking the bill periodic, in one transaction.
// Refusals besides the line's own (PostBillLine, PostInsuredLine): a posted line is never changed (silently),
// a quantity above kMaxLineSessions. Patient: the insured patient (insured bills only).
InvoiceResult PostPeriodicLine(lib::Tx11AdoConnection& Conn, BillHeader& H, int32_t StoredBill_id,
                               BillLine& L, SaveOutcome& Out,
                               const core::ContractedCustInfoRec* Patient = nullptr);

// The same around a screen's own post of the line (the cash screen's class discount, the insured screen's
// visit day), which Post runs on H and L inside the transaction.
using LineAction = std::function<InvoiceResult()>;
InvoiceResult PostPeriodicLine(lib::Tx11AdoConnection& Conn, BillHeader& H, BillLine& L,
                               const LineAction& Post);

// Runs Delete, a screen's or a routine's own deletion of line Row_id of the stored bill H, with the line's
// sessions, in one transaction, while none of them is done (the line is kept silently otherwise). Every
// deletion of a line goes through here (DeleteBillLine, DeleteInsuredLine), whichever screen asks it, so no
// session outlives its line.
InvoiceResult DeleteLineWithSessions(lib::Tx11AdoConnection& Conn, const BillHeader& H, int32_t Row_id,
                                     const LineAction& Delete);

// Marks the planned session Session_Row_id of the line done now and recounts the line. Nothing (silently)
// unless the line exists and is not finished, its bill is not deleted, the session is planned, and (when
// OnlySingleUnit, as the invoice screens ask) the line's quantity is 1.
InvoiceResult CompleteSession(lib::Tx11AdoConnection& Conn, const LineKey& Line, int32_t Session_Row_id,
                              bool OnlySingleUnit);

// Moves a planned session to another day (Day above 0); done and cancelled sessions stay.
InvoiceResult RescheduleSession(lib::Tx11AdoConnection& Conn, const LineKey& Line, int32_t Session_Row_id,
                                int32_t Day);

// Ends a cash line's course at the sessions done: the others are cancelled, the line's quantity becomes the
// number done with the patient class's discount on them and its VAT worked out again on that quantity and
// discount (as a post of the line does), the bill is re-totalled and the patient's ledger
// takes the bill's change. Nothing (silently) for an insured line, a finished line, a deleted bill or when
// every session is done.
InvoiceResult CancelRemainingSessions(lib::Tx11AdoConnection& Conn, const LineKey& Line);

}  // namespace billing
