#include "billing/invoices/invoice_lines.h"

#include "accounts/vouchers/voucher_transaction.h"
#include "billing/invoices/invoice_refusal.h"
#include "billing/invoices/invoice_texts.h"
#include "billing/periodic/periodic_sessions.h"
#include "billing/pricing/line_vat.h"
#include "core/invoice_rounding.h"
#include "core/screen_rights.h"
#include "library/tx11_ado_connection.h"

namespace billing {
void MergeOutcome(SaveOutcome& Into, const SaveOutcome& From) {
  if (From.ReceiptMade) {
    Into.ReceiptMade = true;
    Into.Receipt_id = From.Receipt_id;
  }
  Into.VoucherCount = From.VoucherCount;
}

void RetotalBill(db::Connection& Db, BillHeader& H) {
  const db::Row sums = Db.Query(
                             "Select Coalesce(Sum(VAT_B * Qty), 0), Coalesce(Sum(Qty * Unit_price), 0), "
                             "Coalesce(Sum(Pat_disc), 0), Coalesce(Sum(Co_disc), 0) From Bills_b "
                             "Where Bill_type = ? And Bill_id = ?",
                             db::Row{H.Bill_type, H.Bill_id})
                           .rows.at(0);
  H.VAT_B = sums[0].AsCurrency();
  const db::Currency total = sums[1].AsCurrency();
  if (H.Bill_type == kCashBill) {
    H.Pat_disc = sums[2].AsCurrency();
    if (total < H.Pat_disc) H.Pat_disc = db::Currency();
    H.Total_Cost = core::RoundNormalInvoiceAmount(total + H.VAT_B);
    H.Pat_disc = core::RoundNormalInvoiceAmount(H.Pat_disc);
    if (H.Pat_disc > H.Total_Cost) H.Pat_disc = H.Total_Cost;
  } else {
    H.Co_disc = sums[3].AsCurrency();
    H.Total_Cost = core::RoundInsuranceInvoiceAmount(total + H.VAT_B);
  }
}

void SetPostedLineVat(BillLine& L, int32_t Bill_type) {
  pricing::LineVatInput vat;
  vat.Kind = Bill_type == kCashBill ? pricing::BillKind::Cash : pricing::BillKind::Insured;
  vat.VAT_Ratio = L.VAT_Ratio;
  vat.ServiceRatio = L.VAT_Ratio;  // the ratio the line took when its service was chosen
  vat.Unit_price = L.Unit_price;
  vat.Qty = L.Qty;
  vat.Pat_disc = L.Pat_disc;
  vat.Co_disc = L.Co_disc;
  vat.VAT_B = L.VAT_B;
  const pricing::LineVat v = pricing::CalcLineVat(vat, pricing::PricingSettingsOfSession().Vat);
  L.VAT_Ratio = v.VAT_Ratio;
  L.VAT_B = v.VAT_B;
}

InvoiceResult PostBillLine(lib::Tx11AdoConnection& Conn, BillHeader& H, int32_t StoredBill_id, BillLine& L,
                           SaveOutcome& Out, const LineShareRule& PriceShares) {
  Out = SaveOutcome{};
  const bool cash = H.Bill_type == kCashBill;
  const char* key = InvoiceScreenKey(H);
  const bool isNew = L.Row_id < 1;
  if (!isNew && !cash) {
    // Insured lines are deleted and entered again, never changed (silently for those who may edit).
    if (!core::CheckPermission(key, "Edit")) return Refused(texts::kNoPermission);
    return InvoiceResult::No("", "");
  }
  // A course's lines are added under its screen's "Edit" right, as its sessions are changed.
  if (!core::CheckPermission(key, RightToChange(H, cash && H.IsPeriodic ? "Edit" : "Add")))
    return Refused(texts::kNoPermission);
  return accounts::InOneTransaction(Conn, "PostBillLine", [&](db::Connection& db) -> InvoiceResult {
    // The bill is read once: each save hands the next what it left.
    std::optional<StoredBill> stored = ReadStoredBill(db, H.Bill_type, StoredBill_id);
    // The header first, as it stands: this numbers a new bill.
    SaveOutcome first;
    InvoiceResult saved = SaveBillIn(Conn, db, H, stored, first);
    if (!saved) return saved;
    MergeOutcome(Out, first);
    if (H.Deleted) return Refused(texts::kDeleted);
    if (PriceShares && L.Proc_id > 0) PriceShares(H, L);

    if (L.Proc_id < 1) return Refused(cash ? texts::kCashBadService : texts::kInsuredBadService);
    db::Result group = db.Query("Select Group_id From Proc_b Where Proc_id = ?", db::Row{L.Proc_id});
    if (group.rows.empty()) return Refused(cash ? texts::kCashBadService : texts::kInsuredBadService);
    // A negative price would make a line that takes money off the bill.
    if (L.Unit_price < db::Currency()) return Refused(texts::kInsuredBadCost);
    if (cash) {
      if (L.Qty < 1) L.Qty = 1;
      if (L.Pat_disc < db::Currency()) L.Pat_disc = db::Currency();
      if (L.Pat_disc > L.Gross()) return Refused(texts::kCashBadDiscount);
      L.Co_disc = db::Currency();
    } else {
      if (L.Qty < 1) return Refused(texts::kInsuredBadQty);
      L.Pat_disc = db::Currency();
    }
    if (isNew) {
      L.Row_id = static_cast<int32_t>(Conn.GetNextID("Bills_b", "Row_id", "Bill_type = ? And Bill_id = ?",
                                                     db::Row{H.Bill_type, H.Bill_id})
                                          .AsInt());
      if (L.Proc_Time == 0) L.Proc_Time = NowHhmm();
    }
    const int64_t groupId = group.rows[0][0].AsInt();
    L.Proc_Type = groupId == 1 ? 2 : 1;
    L.Followup_date = H.Followup_date;
    L.Followup_done = groupId != 1;  // only consultations are followed up
    SetPostedLineVat(L, H.Bill_type);
    if (isNew)
      InsertBillLine(db, H, L);
    else
      UpdateBillLine(db, H, L);

    RetotalBill(db, H);
    SaveOutcome second;
    saved = SaveBillIn(Conn, db, H, stored, second);
    if (!saved) return saved;
    MergeOutcome(Out, second);
    return InvoiceResult::Ok();
  });
}

InvoiceResult PostLineThenPaid(lib::Tx11AdoConnection& Conn, BillHeader& H, db::Currency StoredAmount,
                               const std::function<InvoiceResult()>& Post, SaveOutcome& Out) {
  const db::Currency typed = H.Amount;
  return accounts::InOneTransaction(Conn, "PostLineThenPaid", [&](db::Connection&) -> InvoiceResult {
    H.Amount = StoredAmount;
    InvoiceResult r = Post();
    if (!r || typed == StoredAmount) return r;
    H.Amount = typed;
    SaveOutcome paid;
    r = SaveBill(Conn, H, H.Bill_id, paid);
    if (r) MergeOutcome(Out, paid);
    return r;
  });
}

InvoiceResult DeleteBillLine(lib::Tx11AdoConnection& Conn, BillHeader& H, int32_t Row_id, SaveOutcome& Out,
                             bool& OverPaid) {
  Out = SaveOutcome{};
  OverPaid = false;
  if (!core::CheckPermission(InvoiceScreenKey(H), RightToChange(H, "Delete")))
    return Refused(texts::kNoPermission);
  const BillHeader bill = H;
  return DeleteLineWithSessions(Conn, bill, Row_id, [&] {
    return accounts::InOneTransaction(Conn, "DeleteBillLine", [&](db::Connection& db) -> InvoiceResult {
      std::optional<StoredBill> stored = ReadStoredBill(db, H.Bill_type, H.Bill_id);
      if (!stored) return InvoiceResult::Ok();
      if (stored->Header.Deleted) return Refused(texts::kDeleted);
      H = stored->Header;
      db.Execute("Delete From Bills_b Where Bill_type = ? And Bill_id = ? And Row_id = ?",
                 db::Row{H.Bill_type, H.Bill_id, Row_id});
      RetotalBill(db, H);
      InvoiceResult saved = SaveBillIn(Conn, db, H, stored, Out);
      if (!saved) return saved;
      OverPaid = H.Amount > H.Net();
      return InvoiceResult::Ok();
    });
  });
}

}  // namespace billing
