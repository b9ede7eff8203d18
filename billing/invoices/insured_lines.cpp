#include "billing/invoices/insured_lines.h"

#include <string>
#include <vector>

#include "accounts/vouchers/ledger_posting.h"
#include "accounts/vouchers/voucher_transaction.h"
#include "billing/invoices/invoice_records.h"
#include "billing/invoices/invoice_refusal.h"
#include "billing/invoices/invoice_texts.h"
#include "billing/periodic/periodic_sessions.h"
#include "billing/pricing/day_totals.h"
#include "billing/pricing/insured_pricing.h"
#include "core/contracted_proc_info_rec.h"
#include "core/data_access.h"
#include "core/date_texts.h"
#include "core/screen_rights.h"
#include "core/service_prices.h"
#include "library/tx11_ado_connection.h"

namespace billing {
namespace {

constexpr int32_t kTypedPriceGroup = 15;

InvoiceResult Failed(const pricing::DayWriteResult& r) {
  return InvoiceResult::No(r.Told.en, r.Told.ar);
}

// Whether the visit day keeps the generated line when the class has a daily amount: unless the class only
// caps the day (IsMaxDayBear), and always for an insured course, whose screen does not ask the class.
bool KeepsDayBearLine(const core::ContractedCustInfoRec& Patient, const BillHeader& H) {
  return H.IsPeriodic || !Patient.IsMaxDayBear;
}

// The generated line that brings the patient's payment of the day up to the class's fixed daily amount,
// posted on H when due; H is saved with it.
InvoiceResult AddDayBearLine(lib::Tx11AdoConnection& Conn, const core::ContractedCustInfoRec& Patient,
                             BillHeader& H, bool DayHasLines, SaveOutcome& Out) {
  if (!KeepsDayBearLine(Patient, H)) return InvoiceResult::Ok();
  core::ContractedCustInfoRec kept = Patient;
  kept.IsMaxDayBear = false;
  std::optional<pricing::DayBearLine> due = pricing::DayBearLineDue(kept, H.Bill_date, DayHasLines);
  if (!due) return InvoiceResult::Ok();
  db::Connection& db = Conn.Database();
  BillLine g;
  g.Row_id = static_cast<int32_t>(
      Conn.GetNextID("Bills_b", "Row_id", "Bill_type = ? And Bill_id = ?", db::Row{H.Bill_type, H.Bill_id})
          .AsInt());
  g.Proc_id = due->Proc_id;
  g.Proc_Type = due->Proc_Type;
  g.Qty = due->Qty;
  g.Unit_price = due->Unit_price;
  g.Co_disc = due->Co_disc;
  g.Proc_Time = NowHhmm();
  g.Followup_date = H.Followup_date;
  g.Followup_done = true;  // not a consultation
  // No service terms; the class's limits it was made under.
  const db::Currency notSet = db::Currency::FromUnits(-1);
  g.Terms.Discount = g.Terms.Bear_Percent = g.Terms.Bear_Amount = g.Terms.Coverage = notSet;
  g.Terms.Max_Day_Bear = Patient.Max_Day_Bear;
  g.Terms.Day_Coverage = Patient.Day_Coverage;
  g.Terms.Year_Coverage = Patient.Year_Coverage;
  g.Terms.Chronic_Year_Coverage = Patient.Chronic_Year_Coverage;
  InsertBillLine(db, H, g);
  // The save totals the bill from its lines, the generated one with them.
  SaveOutcome saved;
  InvoiceResult r = SaveBill(Conn, H, H.Bill_id, saved);
  if (r) MergeOutcome(Out, saved);
  return r;
}

}  // namespace

InsuredLineEditable InsuredEditableColumns(int32_t Group_id) {
  if (Group_id == 1) return {false, false};
  if (Group_id == kTypedPriceGroup) return {true, true};
  return {false, true};
}

namespace {

// PriceInsuredService, handing back the service's group and terms as well.
InvoiceResult PriceService(const core::ContractedCustInfoRec& Patient, int32_t Proc_id, BillLine& L,
                           int32_t& group, core::ContractedProcInfoRec& terms) {
  lib::Tx11AdoConnection* conn = core::SessionConnection();
  if (Proc_id < 1 || !conn) return Refused(texts::kInsuredBadService);
  // The terms carry the service's group; only a service the contract does not cover has it read apart,
  // since a service that does not exist at all is told as such first.
  terms = core::ContractedProcInfoRec{};
  const bool covered = core::GetContractedProcInfo(Patient, Proc_id, terms);
  group = covered ? terms.Service_Group_id : ServiceGroupOf(conn->Database(), Proc_id);
  if (group == 0) return Refused(texts::kInsuredBadService);
  if (!covered) return Refused(texts::kNotCovered);
  const pricing::InsuredUnitPrice price = pricing::CalcInsuredUnitPrice(
      terms, Patient.Contract_HasSpecialCost, pricing::PricingSettingsOfSession());
  BillLine l;
  l.Proc_id = Proc_id;
  l.Qty = 1;
  l.Unit_price = price.Unit_price;
  l.Cur_Proc_Cost = price.Cur_Proc_Cost;
  l.Proc_Type = group == 1 ? 2 : 1;
  l.VAT_Ratio = terms.Vat_Ratio;
  l.Terms = pricing::LineTermsOf(terms, Patient);
  l.Tech_id = L.Tech_id;
  L = l;
  return InvoiceResult::Ok();
}

}  // namespace

InvoiceResult PriceInsuredService(const core::ContractedCustInfoRec& Patient, int32_t Proc_id, BillLine& L) {
  int32_t group = 0;
  core::ContractedProcInfoRec terms;
  return PriceService(Patient, Proc_id, L, group, terms);
}

InvoiceResult PostInsuredLine(lib::Tx11AdoConnection& Conn, const core::ContractedCustInfoRec& Patient,
                              BillHeader& H, int32_t StoredBill_id, BillLine& L, SaveOutcome& Out) {
  Out = SaveOutcome{};
  if (L.Row_id > 0) return PostBillLine(Conn, H, StoredBill_id, L, Out);
  if (!core::CheckPermission(InvoiceScreenKey(H), RightToChange(H, "Add")))
    return Refused(texts::kNoPermission);
  return accounts::InOneTransaction(Conn, "PostInsuredLine", [&](db::Connection& db) -> InvoiceResult {
    // The bill and the patient's visit day are priced and written under their locks (the books' order).
    if (StoredBill_id > 0) accounts::LockBill(db, H.Bill_type, StoredBill_id);
    accounts::LockPatients(db, {Patient.Cust_id, H.Cust_id});
    BillLine priced = L;
    int32_t group = 0;
    core::ContractedProcInfoRec terms;
    InvoiceResult r = PriceService(Patient, L.Proc_id, priced, group, terms);
    if (!r) return r;
    const InsuredLineEditable typed = InsuredEditableColumns(group);
    if (typed.Qty) priced.Qty = L.Qty;
    if (typed.Price) priced.Unit_price = L.Unit_price;
    priced.Proc_Time = L.Proc_Time;
    L = priced;

    if (KeepsDayBearLine(Patient, H)) {
      const pricing::DayWriteResult removed = pricing::RemoveDayBearLines(Patient, H.Bill_date);
      if (!removed.Ok) return Failed(removed);
    }
    // The totals as the day's repricing left them, the service's terms as priced above. On a stored bill the
    // sums the shares count against are read with the bill.
    pricing::ShareCountsReads sums(Patient, terms, H.Bill_date, {StoredBill_id, L.Row_id});
    r = PostBillLine(
        Conn, H, StoredBill_id, L, Out,
        [&](const BillHeader& b, BillLine& x) {
          if (terms.Proc_id != x.Proc_id) core::GetContractedProcInfo(Patient, x.Proc_id, terms);
          const pricing::InsuredLineKey line{b.Bill_id, x.Row_id};
          const pricing::ShareCounts counts =
              sums.Fits(terms, b.Bill_date, line)
                  ? sums.Counts()
                  : pricing::ReadShareCounts(Patient, terms, b.Bill_date, line);
          x.Co_disc = pricing::CalcLineShares(terms, Patient, x.Qty, x.Unit_price, counts,
                                              pricing::PricingSettingsOfSession())
                          .CompanyShare;
          x.Terms = pricing::LineTermsOf(terms, Patient);
        },
        true, &sums);
    if (!r) return r;
    return AddDayBearLine(Conn, Patient, H, true, Out);
  });
}

InvoiceResult DeleteInsuredLine(lib::Tx11AdoConnection& Conn, const core::ContractedCustInfoRec& Patient,
                                BillHeader& H, int32_t Row_id, SaveOutcome& Out, bool& OverPaid) {
  Out = SaveOutcome{};
  OverPaid = false;
  if (!core::CheckPermission(InvoiceScreenKey(H), RightToChange(H, "Delete")))
    return Refused(texts::kNoPermission);
  const BillHeader bill = H;
  return DeleteLineWithSessions(Conn, bill, Row_id, [&] {
    return accounts::InOneTransaction(Conn, "DeleteInsuredLine", [&](db::Connection& db) -> InvoiceResult {
      // The bill and the patient's visit day are repriced under their locks (the books' order).
      accounts::LockBill(db, H.Bill_type, H.Bill_id);
      accounts::LockPatients(db, {Patient.Cust_id, H.Cust_id});
      std::optional<BillHeader> stored = LoadBillHeader(db, H.Bill_type, H.Bill_id);
      if (!stored) return InvoiceResult::Ok();
      // Only the visit day's own bills are repriced: an earlier day's lines stay as they were billed.
      if (stored->Bill_date != core::TodayInt()) return InvoiceResult::No("", "");
      if (stored->Deleted) return Refused(texts::kDeleted);
      db::Result line = db.Query(kLineServiceSql, db::Row{H.Bill_type, H.Bill_id, Row_id});
      if (line.rows.empty()) return InvoiceResult::Ok();
      // A generated line follows the day; it is not deleted by hand.
      if (line.rows[0][0].AsInt() < 0) return InvoiceResult::No("", "");
      H = *stored;

      if (KeepsDayBearLine(Patient, H)) {
        const pricing::DayWriteResult removed = pricing::RemoveDayBearLines(Patient, H.Bill_date);
        if (!removed.Ok) return Failed(removed);
      }
      std::vector<pricing::PatientProc> day;
      const pricing::DayWriteResult repriced = pricing::RecalcDayLines(
          Patient, H.Bill_date, H.Bill_id, Row_id, pricing::PricingSettingsOfSession(), day);
      if (!repriced.Ok) return Failed(repriced);
      // The save totals the bill from its lines as the repricing left them.
      InvoiceResult r = SaveBill(Conn, H, H.Bill_id, Out);
      if (!r) return r;
      r = AddDayBearLine(Conn, Patient, H, !day.empty(), Out);
      if (!r) return r;
      OverPaid = H.Amount > H.Net();
      return InvoiceResult::Ok();
    });
  });
}

}  // namespace billing
