#include "billing/invoices/invoice_lines.h"

#include <optional>
#include <string>
#include <string_view>

#include "accounts/vouchers/ledger_posting.h"
#include "accounts/vouchers/voucher_transaction.h"
#include "billing/invoices/invoice_records.h"
#include "billing/invoices/invoice_refusal.h"
#include "billing/invoices/invoice_texts.h"
#include "billing/periodic/periodic_sessions.h"
#include "billing/pricing/insured_pricing.h"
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

namespace {

// Sums over a bill's lines, as the header totals are made of them.
struct LineSums {
  db::Currency Vat, Gross, PatDisc,
      CoDisc;  // Sum(VAT_B * Qty), Sum(Qty * Unit_price), Sum(Pat_disc), Sum(Co_disc)
  LineSums& operator+=(const BillLine& L) {
    Vat += L.VAT_B * L.Qty;
    Gross += L.Gross();
    PatDisc += L.Pat_disc;
    CoDisc += L.Co_disc;
    return *this;
  }
};

LineSums SumsOf(const db::Row& r, size_t at) {
  return {r.at(at).AsCurrency(), r.at(at + 1).AsCurrency(), r.at(at + 2).AsCurrency(),
          r.at(at + 3).AsCurrency()};
}

// kLineSumsSql joined to the bill's row as l.vat, l.gross, l.pat, l.co and l.last; More narrows the lines.
std::string LineSumsJoin(std::string_view More = "") {
  return "Left Join (" + std::string(kLineSumsSql) + std::string(More) + ") l On 1 = 1";
}

// The header totals from its lines' sums.
void TotalFrom(BillHeader& H, const LineSums& s) {
  H.VAT_B = s.Vat;
  if (H.Bill_type == kCashBill) {
    H.Pat_disc = s.PatDisc;
    if (s.Gross < H.Pat_disc) H.Pat_disc = db::Currency();
    H.Total_Cost = core::RoundNormalInvoiceAmount(s.Gross + H.VAT_B);
    H.Pat_disc = core::RoundNormalInvoiceAmount(H.Pat_disc);
    if (H.Pat_disc > H.Total_Cost) H.Pat_disc = H.Total_Cost;
  } else {
    H.Co_disc = s.CoDisc;
    H.Total_Cost = core::RoundInsuranceInvoiceAmount(s.Gross + H.VAT_B);
  }
}

// What a line post needs of the stored books, read once, in one statement on a stored bill: the bill with
// its vouchers, the sums of its other lines and its last line number, and the service's group. Under the
// locks of the bill and its patient, so that no other action changes the bill, its lines or the patient's
// visit day until this post is done.
struct LinePostFacts {
  std::optional<StoredBill> Stored;
  bool LinesKnown = false;  // the sums and the last line number below were read (a stored bill)
  LineSums Others;          // the bill's lines but the one posted
  int32_t LastRow = 0;
  int64_t Group = -1;  // the service's group (0 when it has none); -1 when there is no such service
};

LinePostFacts ReadLinePostFacts(db::Connection& Db, const BillHeader& H, int32_t StoredBill_id,
                                const BillLine& L, pricing::ShareCountsReads* SharesRead) {
  LinePostFacts f;
  const std::string group = kServiceGroupOrMissing;
  std::string extra = group + ", l.vat, l.gross, l.pat, l.co, l.last";
  db::Row params{L.Proc_id};
  const bool withShares = SharesRead && StoredBill_id > 0 && !SharesRead->SelectList.empty();
  if (withShares) {
    extra += ", " + SharesRead->SelectList;
    params.insert(params.end(), SharesRead->Params.begin(), SharesRead->Params.end());
  }
  params.insert(params.end(), {H.Bill_type, StoredBill_id, L.Row_id});
  db::Row extras;
  f.Stored = ReadStoredBill(Db, H.Bill_type, StoredBill_id, H.Cust_id, extra,
                            LineSumsJoin(" And Row_id <> ?"), params, extras);
  if (!f.Stored) {
    f.Group = ServiceGroupOrMissing(Db, L.Proc_id);
    return f;
  }
  f.Group = extras.at(0).AsInt();
  f.Others = SumsOf(extras, 1);
  f.LastRow = static_cast<int32_t>(extras.at(5).AsInt());
  f.LinesKnown = true;
  if (withShares) {
    SharesRead->Values.clear();
    for (size_t i = 6; i < extras.size(); ++i) SharesRead->Values.push_back(extras[i].AsCurrency());
    SharesRead->Read = true;
  }
  return f;
}

}  // namespace

void RetotalBill(db::Connection& Db, BillHeader& H) {
  const db::Row sums = Db.Query(kLineSumsSql, db::Row{H.Bill_type, H.Bill_id}).rows.at(0);
  TotalFrom(H, SumsOf(sums, 0));
}

std::optional<StoredBill> ReadStoredBillRetotalled(db::Connection& Db, BillHeader& H, int32_t StoredBill_id) {
  db::Row sums;
  std::optional<StoredBill> stored =
      ReadStoredBill(Db, H.Bill_type, StoredBill_id, H.Cust_id, "l.vat, l.gross, l.pat, l.co", LineSumsJoin(),
                     db::Row{H.Bill_type, StoredBill_id}, sums);
  if (stored && (H.Bill_id < 1 || H.Bill_id == stored->Header.Bill_id)) {
    H.Bill_id = stored->Header.Bill_id;
    TotalFrom(H, SumsOf(sums, 0));
  }
  return stored;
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
                           SaveOutcome& Out, const LineShareRule& PriceShares, bool TotalsAsStored,
                           pricing::ShareCountsReads* SharesRead) {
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
    // The books are read once: each save hands the next what it left, the totals follow from the other
    // lines' sums and this line.
    if (SharesRead) SharesRead->Read = false;
    LinePostFacts facts = ReadLinePostFacts(db, H, StoredBill_id, L, SharesRead);
    std::optional<StoredBill>& stored = facts.Stored;
    if (TotalsAsStored && stored) {
      H.Total_Cost = stored->Header.Total_Cost;
      H.Co_disc = stored->Header.Co_disc;
      H.Pat_disc = stored->Header.Pat_disc;
      H.VAT_B = stored->Header.VAT_B;
    }
    // The header first, as it stands: this numbers a new bill.
    const bool numberedHere = !stored && H.Bill_id < 1;
    const bool storedWhole = stored && !stored->HasNulls;
    const std::optional<BillHeader> before =
        storedWhole ? std::optional<BillHeader>(stored->Header) : std::nullopt;
    SaveOutcome first;
    InvoiceResult saved = SaveBillIn(Conn, db, H, stored, first);
    if (!saved) return saved;
    if (numberedHere) {
      // A bill this transaction has just numbered, under its type's lock, has no line yet.
      facts.LinesKnown = true;
      facts.LastRow = 0;
      facts.Others = LineSums{};
    }
    // Sums read with the bill hold only while the save left the bills as they were.
    if (SharesRead && !(before && SameRewrittenColumns(*before, H))) SharesRead->Read = false;
    MergeOutcome(Out, first);
    if (H.Deleted) return Refused(texts::kDeleted);
    if (PriceShares && L.Proc_id > 0) PriceShares(H, L);

    if (L.Proc_id < 1 || facts.Group < 0)
      return Refused(cash ? texts::kCashBadService : texts::kInsuredBadService);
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
      // The bill's lines are numbered under its lock, which every writer of them holds; the lines of a bill
      // this post numbered are numbered as any key is.
      L.Row_id =
          facts.LinesKnown
              ? facts.LastRow + 1
              : static_cast<int32_t>(Conn.GetNextID("Bills_b", "Row_id", "Bill_type = ? And Bill_id = ?",
                                                    db::Row{H.Bill_type, H.Bill_id})
                                         .AsInt());
      if (L.Row_id < 1) return InvoiceResult::No("Error: " + Conn.ErrorMessage, "خطأ: " + Conn.ErrorMessage);
      if (L.Proc_Time == 0) L.Proc_Time = NowHhmm();
    }
    const int64_t groupId = facts.Group;
    L.Proc_Type = groupId == 1 ? 2 : 1;
    L.Followup_date = H.Followup_date;
    L.Followup_done = groupId != 1;  // only consultations are followed up
    SetPostedLineVat(L, H.Bill_type);
    if (isNew)
      InsertBillLine(db, H, L);
    else
      UpdateBillLine(db, H, L);

    if (facts.LinesKnown) {
      LineSums all = facts.Others;
      all += L;
      TotalFrom(H, all);
    } else {
      RetotalBill(db, H);
    }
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
      std::optional<StoredBill> stored = ReadStoredBill(db, H.Bill_type, H.Bill_id, H.Cust_id);
      if (!stored) return InvoiceResult::Ok();
      if (stored->Header.Deleted) return Refused(texts::kDeleted);
      H = stored->Header;
      db.Execute(kDeleteLineSql, db::Row{H.Bill_type, H.Bill_id, Row_id});
      RetotalBill(db, H);
      InvoiceResult saved = SaveBillIn(Conn, db, H, stored, Out);
      if (!saved) return saved;
      OverPaid = H.Amount > H.Net();
      return InvoiceResult::Ok();
    });
  });
}

}  // namespace billing
