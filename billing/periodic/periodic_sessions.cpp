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

db::Row LineArgs(const LineKey& Line) {
  return db::Row{Line.Bill_type, Line.Bill_id, Line.Row_id};
}
constexpr const char* kLineSessions = "Bill_type = ? And Bill_id = ? And Proc_Row_id = ?";

int64_t CountDone(db::Connection& Db, const LineKey& Line) {
  return Db
      .Query(std::string("Select Count(*) From Bills_C Where ") + kLineSessions + " And Status = 2",
             LineArgs(Line))
      .rows.at(0)[0]
      .AsInt();
}

struct LineState {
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

// The line with what the session rules ask of it and of its bill; none when either is missing.
std::optional<LineState> ReadLine(db::Connection& Db, const LineKey& Line) {
  const db::Result r = Db.Query(
      "Select b.Proc_id, b.Qty, b.IsCompleted, a.Deleted, b.Unit_price, b.Pat_disc, a.Cust_id, b.VAT_Ratio, "
      "b.VAT_B From Bills_b b "
      "Join Bills_a a On a.Bill_type = b.Bill_type And a.Bill_id = b.Bill_id "
      "Where b.Bill_type = ? And b.Bill_id = ? And b.Row_id = ?",
      LineArgs(Line));
  if (r.rows.empty()) return std::nullopt;
  const db::Row& row = r.rows[0];
  LineState s;
  s.Proc_id = static_cast<int32_t>(row[0].AsInt());
  s.Qty = static_cast<int32_t>(row[1].AsInt());
  s.IsCompleted = !row[2].IsEmptyOrNull() && row[2].AsInt() != 0;
  s.BillDeleted = !row[3].IsEmptyOrNull() && row[3].AsInt() != 0;
  s.Unit_price = row[4].AsCurrency();
  s.Pat_disc = row[5].AsCurrency();
  s.Cust_id = row[6].AsInt();
  s.VAT_Ratio = row[7].AsCurrency();
  s.VAT_B = row[8].AsCurrency();
  return s;
}

std::optional<int32_t> SessionStatusOf(db::Connection& Db, const LineKey& Line, int32_t Session_Row_id) {
  db::Row args = LineArgs(Line);
  args.push_back(Session_Row_id);
  const db::Result r =
      Db.Query(std::string("Select Status From Bills_C Where ") + kLineSessions + " And Row_id = ?", args);
  if (r.rows.empty()) return std::nullopt;
  return static_cast<int32_t>(r.rows[0][0].AsInt());
}

}  // namespace

std::string SessionStatusText(int32_t Status, int32_t Bill_date, int32_t Today, bool Arabic) {
  const texts::Pair* p = nullptr;
  switch (Status) {
    case kSessionPlanned:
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

std::vector<Session> LoadLineSessions(db::Connection& Db, const LineKey& Line) {
  const db::Result r = Db.Query(
      std::string("Select Row_id, Proc_id, Bill_date, Bill_time, Doctor_id, Date_Act, Time_Act, Status "
                  "From Bills_C Where ") +
          kLineSessions + " Order By Row_id",
      LineArgs(Line));
  std::vector<Session> out;
  out.reserve(r.rows.size());
  for (const db::Row& row : r.rows) {
    auto at = [&](size_t i) { return row[i].IsEmptyOrNull() ? 0 : static_cast<int32_t>(row[i].AsInt()); };
    out.push_back(Session{at(0), at(1), at(2), at(3), at(4), at(5), at(6), at(7)});
  }
  return out;
}

void GenerateLineSessions(db::Connection& Db, const BillHeader& H, const BillLine& L) {
  if (L.Proc_id < 1 || L.Row_id < 1) return;
  const LineKey key{H.Bill_type, H.Bill_id, L.Row_id};
  // A line posted again keeps its sessions: only the missing numbers are planned.
  std::vector<bool> present(static_cast<size_t>(std::max(L.Qty, 0)) + 1, false);
  for (const Session& s : LoadLineSessions(Db, key))
    if (s.Row_id >= 1 && s.Row_id <= L.Qty) present[static_cast<size_t>(s.Row_id)] = true;
  int32_t day = core::TodayInt();
  const int32_t planned = NowHhmm();
  for (int32_t n = 1; n <= L.Qty; ++n, day = lib::IntDateAddDays(day, 1)) {
    if (present[static_cast<size_t>(n)]) continue;
    Db.Execute(
        "Insert Into Bills_C (Bill_type, Bill_id, Bill_date, Bill_time, Doctor_id, Proc_Row_id, Proc_id, "
        "Row_id, Date_Act, Time_Act, Status, Tech_id) Values (?, ?, ?, ?, ?, ?, ?, ?, 0, 0, 0, 0)",
        db::Row{H.Bill_type, H.Bill_id, day, planned, H.Doctor_id, L.Row_id, L.Proc_id, n});
  }
}

InvoiceResult PostPeriodicLine(lib::Tx11AdoConnection& Conn, BillHeader& H, BillLine& L,
                               const LineAction& Post) {
  if (L.Row_id > 0) return Silent();
  if (L.Qty > kMaxLineSessions) return Refused(texts::kTooManySessions);
  return accounts::InOneTransaction(Conn, "PostPeriodicLine", [&](db::Connection& db) -> InvoiceResult {
    InvoiceResult posted = Post();
    if (!posted) return posted;
    db.Execute("Update Bills_a Set IsPeriodic = 1 Where Bill_type = ? And Bill_id = ?",
               db::Row{H.Bill_type, H.Bill_id});
    db.Execute(
        "Update Bills_b Set Completed_Num = 0, IsCompleted = 0 Where Bill_type = ? And Bill_id = ? "
        "And Row_id = ?",
        db::Row{H.Bill_type, H.Bill_id, L.Row_id});
    GenerateLineSessions(db, H, L);
    return InvoiceResult::Ok();
  });
}

InvoiceResult PostPeriodicLine(lib::Tx11AdoConnection& Conn, BillHeader& H, int32_t StoredBill_id,
                               BillLine& L, SaveOutcome& Out, const core::ContractedCustInfoRec* Patient) {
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
    if (CountDone(db, key) > 0) return Silent();
    InvoiceResult deleted = Delete();
    if (!deleted) return deleted;
    db.Execute(std::string("Delete From Bills_C Where ") + kLineSessions, LineArgs(key));
    return InvoiceResult::Ok();
  });
}

InvoiceResult CompleteSession(lib::Tx11AdoConnection& Conn, const LineKey& Line, int32_t Session_Row_id,
                              bool OnlySingleUnit) {
  return accounts::InOneTransaction(Conn, "CompleteSession", [&](db::Connection& db) -> InvoiceResult {
    const std::optional<LineState> line = ReadLine(db, Line);
    if (!line || line->IsCompleted || line->BillDeleted) return Silent();
    if (OnlySingleUnit && line->Qty != 1) return Silent();
    if (SessionStatusOf(db, Line, Session_Row_id) != kSessionPlanned) return Silent();
    db::Row args{core::TodayInt(), NowHhmm()};
    for (const db::Variant& v : LineArgs(Line)) args.push_back(v);
    args.push_back(Session_Row_id);
    db.Execute(std::string("Update Bills_C Set Status = 2, Date_Act = ?, Time_Act = ? Where ") +
                   kLineSessions + " And Row_id = ?",
               args);
    const int64_t done = CountDone(db, Line);
    const bool finished = done >= line->Qty;
    db.Execute(
        "Update Bills_b Set Completed_Num = ?, IsCompleted = ? Where Bill_type = ? And Bill_id = ? And "
        "Row_id = ?",
        db::Row{finished ? int64_t{line->Qty} : done, finished ? 1 : 0, Line.Bill_type, Line.Bill_id,
                Line.Row_id});
    return InvoiceResult::Ok();
  });
}

InvoiceResult RescheduleSession(lib::Tx11AdoConnection& Conn, const LineKey& Line, int32_t Session_Row_id,
                                int32_t Day) {
  if (Day <= 0) return Silent();
  return accounts::InOneTransaction(Conn, "RescheduleSession", [&](db::Connection& db) -> InvoiceResult {
    if (SessionStatusOf(db, Line, Session_Row_id) != kSessionPlanned) return Silent();
    db::Row args{core::StoredDate(Day)};
    for (const db::Variant& v : LineArgs(Line)) args.push_back(v);
    args.push_back(Session_Row_id);
    db.Execute(std::string("Update Bills_C Set Bill_date = ? Where ") + kLineSessions + " And Row_id = ?",
               args);
    return InvoiceResult::Ok();
  });
}

InvoiceResult CancelRemainingSessions(lib::Tx11AdoConnection& Conn, const LineKey& Line) {
  if (Line.Bill_type != kCashBill) return Silent();
  return accounts::InOneTransaction(
      Conn, "CancelRemainingSessions", [&](db::Connection& db) -> InvoiceResult {
        // Read under the locks of the bill and its patient, so the bill's net is the one the ledger holds.
        std::optional<StoredBill> stored = ReadStoredBill(db, Line.Bill_type, Line.Bill_id, 0);
        const std::optional<LineState> line = ReadLine(db, Line);
        if (!stored || !line || line->IsCompleted || line->BillDeleted) return Silent();
        const int64_t done = CountDone(db, Line);
        if (done >= line->Qty) return Silent();

        db.Execute(std::string("Update Bills_C Set Status = 1 Where ") + kLineSessions + " And Status <> 2",
                   LineArgs(Line));

        // The discount the patient's class gives on the service, on the sessions kept.
        db::Currency percent;
        core::CustInfoRec patient;
        if (core::GetCustomerInfo(patient, line->Cust_id)) {
          core::ProcInfoRec info;
          core::GetProcInfo(patient, line->Proc_id, info, db::Currency(), false);
          percent = info.Pat_disc;
        }
        BillLine kept;
        kept.Qty = static_cast<int32_t>(done);
        kept.Unit_price = line->Unit_price;
        kept.Pat_disc =
            percent > db::Currency() ? pricing::PercentOf(line->Unit_price * done, percent) : db::Currency();
        kept.VAT_Ratio = line->VAT_Ratio;
        kept.VAT_B = line->VAT_B;
        // The VAT follows the shortened line as a post works it out, on its new quantity and discount.
        SetPostedLineVat(kept, Line.Bill_type);
        db.Execute(
            "Update Bills_b Set Qty = ?, Completed_Num = ?, Pat_disc = ?, VAT_B = ?, IsCompleted = 1 "
            "Where Bill_type = ? And Bill_id = ? And Row_id = ?",
            db::Row{done, done, kept.Pat_disc, kept.VAT_B, Line.Bill_type, Line.Bill_id, Line.Row_id});

        // The bill follows its shortened line; the patient owes the difference of its net.
        BillHeader h = stored->Header;
        const db::Currency oldNet = h.Net();
        RetotalBill(db, h);
        UpdateBillHeader(db, h, h.Bill_id);
        const db::Currency change = h.Net() - oldNet;
        if (change != db::Currency())
          accounts::PostPatientLedger(db, h.Cust_id, h.Bill_date, change, db::Currency());
        return InvoiceResult::Ok();
      });
}

}  // namespace billing
