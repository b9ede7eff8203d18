/*
 * Carries a course through its life: planned when its line is posted, attended or moved session by
 * session, then finished, cut short or deleted. The operations that change a stored course open a
 * transaction, read the state inside it, refuse when a rule does not hold and only then write
 * through the record functions. GenerateLineSessions is the exception: it writes on the connection
 * it is given and relies on its caller's transaction. Posting and deleting wrap an action passed
 * in, so different screens keep their own way of doing it while the sessions follow the same
 * rules.
 */
#include "billing/periodic/periodic_sessions.h"

#include "accounts/vouchers/ledger_posting.h"
#include "accounts/vouchers/voucher_transaction.h"
#include "billing/invoices/invoice_refusal.h"
#include "billing/invoices/invoice_texts.h"
#include "billing/periodic/periodic_texts.h"
#include "billing/pricing/pricing_settings.h"
#include "core/date_texts.h"
#include "core/patient_records.h"
#include "core/service_prices.h"
#include "library/int_date.h"
#include "library/tx11_ado_connection.h"

namespace billing {
namespace {

InvoiceResult Silent() {
  return InvoiceResult::No("", "");
}

}  // namespace

std::string SessionStatusText(int32_t Status, int32_t Bill_date, int32_t Today, bool Arabic) {
  const texts::Pair* p = nullptr;
  switch (Status) {
    case kSessionPlanned:
      // Expiry is worked out at display time and not stored: a session planned for today is still
      // active, one planned for yesterday shows as expired, yet both have status 0 and can be
      // completed or moved.
      p = Bill_date >= Today ? &texts::kSessionActive : &texts::kSessionExpired;
      break;
    case kSessionCancelled:
      p = &texts::kSessionDeleted;
      break;
    case kSessionDone:
      p = &texts::kSessionCompleted;
      break;
    default:
      return {};
  }
  return Arabic ? p->Arabic : p->English;
}

void GenerateLineSessions(db::Connection& Db, const BillHeader& H, const BillLine& L) {
  // The line must already have its number, so this can run only after the post has given it one.
  if (L.Proc_id < 1 || L.Row_id < 1) return;
  const LineKey key{H.Bill_type, H.Bill_id, L.Row_id};
  // A line posted again keeps its sessions: only the missing numbers are planned.
  std::vector<bool> present(static_cast<size_t>(std::max(L.Qty, 0)) + 1, false);
  // Slot 0 is unused, so a number indexes its own slot. The range test keeps a stored number above
  // the present quantity from writing past the end.
  for (const Session& s : LoadLineSessions(Db, key))
    if (s.Row_id >= 1 && s.Row_id <= L.Qty) present[static_cast<size_t>(s.Row_id)] = true;
  int32_t day = core::TodayInt();
  const int32_t planned = NowHhmm();
  // The day advances for numbers already present as well, so each number keeps its place in the
  // sequence. With Qty 4, session 2 present and today a Monday, 1 is planned for Monday, 3 for
  // Wednesday and 4 for Thursday.
  for (int32_t n = 1; n <= L.Qty; ++n, day = lib::IntDateAddDays(day, 1)) {
    if (present[static_cast<size_t>(n)]) continue;
    InsertPlannedSession(Db, key, day, planned, H.Doctor_id, L.Proc_id, n);
  }
}

InvoiceResult PostPeriodicLine(lib::Tx11AdoConnection& Conn, BillHeader& H, BillLine& L,
                               const LineAction& Post) {
  // Both refusals come before the transaction and before Post runs, so nothing has been written. A
  // quantity of 255 passes, 256 is refused.
  if (L.Row_id > 0) return Silent();
  if (L.Qty > kMaxLineSessions) return Refused(texts::kTooManySessions);
  return accounts::InOneTransaction(Conn, "PostPeriodicLine", [&](db::Connection& db) -> InvoiceResult {
    // Post must come first: it gives L the Row_id that the reset and the planning below use as
    // their key. When it refuses, its own result goes back and no session is planned.
    InvoiceResult posted = Post();
    if (!posted) return posted;
    MarkBillPeriodic(db, H.Bill_type, H.Bill_id);
    ResetLineCompletion(db, {H.Bill_type, H.Bill_id, L.Row_id});
    GenerateLineSessions(db, H, L);
    return InvoiceResult::Ok();
  });
}

InvoiceResult PostPeriodicLine(lib::Tx11AdoConnection& Conn, BillHeader& H, int32_t StoredBill_id,
                               BillLine& L, SaveOutcome& Out, const core::ContractedCustInfoRec* Patient) {
  // Cleared before anything can refuse, so the caller does not read the outcome of an earlier
  // post.
  Out = SaveOutcome{};
  return PostPeriodicLine(Conn, H, L, [&] {
    return H.Bill_type == kInsuredBill && Patient ? PostInsuredLine(Conn, *Patient, H, StoredBill_id, L, Out)
                                                  : PostBillLine(Conn, H, StoredBill_id, L, Out);
  });
}

InvoiceResult DeleteLineWithSessions(lib::Tx11AdoConnection& Conn, const BillHeader& H, int32_t Row_id,
                                     const LineAction& Delete) {
  const LineKey key{H.Bill_type, H.Bill_id, Row_id};
  return accounts::InOneTransaction(Conn, "DeleteLineWithSessions", [&](db::Connection& db) -> InvoiceResult {
    // Only done sessions hold the line; planned and cancelled ones do not. The count is taken in
    // the transaction that deletes, before Delete runs.
    if (CountDoneSessions(db, key) > 0) return Silent();
    InvoiceResult deleted = Delete();
    if (!deleted) return deleted;
    // Reached only when the line's own deletion succeeded, so a refused one leaves the sessions in
    // place.
    DeleteLineSessions(db, key);
    return InvoiceResult::Ok();
  });
}

InvoiceResult CompleteSession(lib::Tx11AdoConnection& Conn, const LineKey& Line, int32_t Session_Row_id,
                              bool OnlySingleUnit) {
  return accounts::InOneTransaction(Conn, "CompleteSession", [&](db::Connection& db) -> InvoiceResult {
    const std::optional<PeriodicLineState> line = ReadPeriodicLine(db, Line);
    if (!line || line->IsCompleted || line->BillDeleted) return Silent();
    if (OnlySingleUnit && line->Qty != 1) return Silent();
    if (SessionStatusOf(db, Line, Session_Row_id) != kSessionPlanned) return Silent();
    MarkSessionDone(db, Line, Session_Row_id, core::TodayInt(), NowHhmm());
    // Counted after the mark, so it includes this session: with a quantity of 3 and 2 done before,
    // it gives 3 and the line is finished. Counting afresh also corrects a stored count that had
    // drifted.
    const int64_t done = CountDoneSessions(db, Line);
    const bool finished = done >= line->Qty;
    // The stored count is capped at the quantity, even if more done rows exist.
    SetLineCompletion(db, Line, finished ? int64_t{line->Qty} : done, finished);
    return InvoiceResult::Ok();
  });
}

InvoiceResult RescheduleSession(lib::Tx11AdoConnection& Conn, const LineKey& Line, int32_t Session_Row_id,
                                int32_t Day) {
  if (Day <= 0) return Silent();
  return accounts::InOneTransaction(Conn, "RescheduleSession", [&](db::Connection& db) -> InvoiceResult {
    // An expired session passes, since its stored status is still planned; that is how a missed
    // day is given a new date.
    if (SessionStatusOf(db, Line, Session_Row_id) != kSessionPlanned) return Silent();
    MoveSession(db, Line, Session_Row_id, core::StoredDate(Day));
    return InvoiceResult::Ok();
  });
}

InvoiceResult CancelRemainingSessions(lib::Tx11AdoConnection& Conn, const LineKey& Line) {
  if (Line.Bill_type != kCashBill) return Silent();
  return accounts::InOneTransaction(
      Conn, "CancelRemainingSessions", [&](db::Connection& db) -> InvoiceResult {
        // Read under the locks of the bill and its patient, so the bill's net is the one the ledger holds.
        std::optional<StoredBill> stored = ReadStoredBill(db, Line.Bill_type, Line.Bill_id, 0);
        const std::optional<PeriodicLineState> line = ReadPeriodicLine(db, Line);
        if (!stored || !line || line->IsCompleted || line->BillDeleted) return Silent();
        const int64_t done = CountDoneSessions(db, Line);
        // With every session done there is nothing to cancel, and the line keeps its price and
        // discount.
        if (done >= line->Qty) return Silent();

        CancelOpenSessions(db, Line);

        // The discount the patient's class gives on the service, on the sessions kept.
        db::Currency percent;
        // If the patient cannot be read, percent stays zero and the shortened line gets no
        // discount.
        core::CustInfoRec patient;
        if (core::GetCustomerInfo(patient, line->Cust_id)) {
          core::ProcInfoRec info;
          core::GetProcInfo(patient, line->Proc_id, info, db::Currency(), false);
          percent = info.Pat_disc;
        }
        BillLine kept;
        // The old discount amount is not shared out but worked out anew from the percent. With 4
        // done at 100 and 10 percent, the discount is 40 on 400; with none done, quantity and
        // discount are both 0.
        kept.Qty = static_cast<int32_t>(done);
        kept.Unit_price = line->Unit_price;
        kept.Pat_disc =
            percent > db::Currency() ? pricing::PercentOf(line->Unit_price * done, percent) : db::Currency();
        kept.VAT_Ratio = line->VAT_Ratio;
        kept.VAT_B = line->VAT_B;
        // The VAT follows the shortened line as a post works it out, on its new quantity and discount.
        SetPostedLineVat(kept, Line.Bill_type);
        ShortenLineToDone(db, Line, done, kept.Pat_disc, kept.VAT_B);

        // The bill follows its shortened line; the patient owes the difference of its net.
        BillHeader h = stored->Header;
        // Taken before RetotalBill changes h; afterwards the former net could no longer be had
        // from it. The line is stored first so that the new total is made from the shortened one.
        const db::Currency oldNet = h.Net();
        RetotalBill(db, h);
        UpdateBillHeader(db, h, h.Bill_id);
        // Negative when the bill shrinks. Leaving VAT aside, 10 sessions at 100 less 10 percent
        // make 900 and 4 make 360, so the ledger moves by -540 under the bill's own date. An
        // unchanged net posts nothing.
        const db::Currency change = h.Net() - oldNet;
        if (change != db::Currency())
          accounts::PostPatientLedger(db, h.Cust_id, h.Bill_date, change, db::Currency());
        return InvoiceResult::Ok();
      });
}

}  // namespace billing
