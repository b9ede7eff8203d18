#include "billing/invoices/invoice_save.h"

#include <algorithm>
#include <string>

#include "accounts/vouchers/ledger_posting.h"
#include "accounts/vouchers/voucher_record.h"
#include "accounts/vouchers/voucher_transaction.h"
#include "billing/invoices/invoice_lines.h"
#include "billing/invoices/invoice_records.h"
#include "billing/invoices/invoice_refusal.h"
#include "billing/invoices/invoice_texts.h"
#include "core/date_texts.h"
#include "core/messages.h"
#include "core/rights_keys.h"
#include "core/screen_rights.h"
#include "library/int_date.h"
#include "library/tx11_ado_connection.h"

namespace billing {
namespace {

bool Cash(int32_t Bill_type) {
  return Bill_type == kCashBill;
}

int64_t Count(db::Connection& Db, const std::string& sql, const db::Row& params) {
  return Db.Query(sql, params).rows[0][0].AsInt();
}

int64_t VoucherCount(db::Connection& Db, int32_t Bill_type, int32_t Bill_id) {
  return Count(Db, kBillVoucherCountSql, db::Row{Bill_type, Bill_id});
}

bool BillExists(db::Connection& Db, int32_t Bill_type, int32_t Bill_id) {
  return Count(Db, kBillCountSql, db::Row{Bill_type, Bill_id}) > 0;
}

// Posts a net debit to the patient (the posting refreshes the patient's balance copy).
void PostNet(db::Connection& Db, int64_t Cust_id, int32_t Date, db::Currency Net) {
  if (Net == db::Currency()) return;
  accounts::PostPatientLedger(Db, Cust_id, Date, Net, db::Currency());
}

// The same ledger month of the same patient: a bill's old and new net then net out in one posting.
bool SameLedgerMonth(int64_t CustA, int32_t DateA, int64_t CustB, int32_t DateB) {
  return CustA == CustB && lib::IsValidIntDate(DateA) && lib::IsValidIntDate(DateB) &&
         DateA / 100 == DateB / 100;
}

}  // namespace

const char* InvoiceScreenKey(int32_t Bill_type) {
  return Cash(Bill_type) ? core::rights::Edit_Normal_Invoice : core::rights::Edit_Invoice;
}

const char* InvoiceScreenKey(const BillHeader& H) {
  if (!H.IsPeriodic) return InvoiceScreenKey(H.Bill_type);
  return Cash(H.Bill_type) ? core::rights::Edit_Normal_PeriodicProcs
                           : core::rights::Edit_InsurPeriodic_Invoice;
}

const char* RightToChange(const BillHeader& H, const char* Right) {
  return H.IsPeriodic && !Cash(H.Bill_type) ? "Edit" : Right;
}

int CountBillVouchers(lib::Tx11AdoConnection& Conn, int32_t Bill_type, int32_t Bill_id) {
  return static_cast<int>(VoucherCount(Conn.Database(), Bill_type, Bill_id));
}

std::optional<StoredBill> ReadStoredBill(db::Connection& Db, int32_t Bill_type, int32_t Bill_id,
                                         int64_t Cust_id) {
  db::Row none;
  return ReadStoredBill(Db, Bill_type, Bill_id, Cust_id, "", "", {}, none);
}

std::optional<StoredBill> ReadStoredBill(db::Connection& Db, int32_t Bill_type, int32_t Bill_id,
                                         int64_t Cust_id, std::string_view Extra, std::string_view From,
                                         const db::Row& ExtraParams, db::Row& Extras) {
  // Under the locks of the bill and of its patient: every writer of the bill or of its vouchers takes the
  // first, and the repricing of the patient's visit day, which re-totals the day's bills, the second. So
  // nothing the save builds on changes meanwhile. A new bill locks only the books and the patient.
  if (Bill_id <= 0) {
    accounts::LockBooks(Db);
    accounts::LockPatients(Db, {Cust_id});
    return std::nullopt;
  }
  accounts::LockBill(Db, Bill_type, Bill_id);
  accounts::LockPatients(Db, {Cust_id});
  std::string extra =
      "(Select Count(*) From Vouchers v Where v.Bill_type = a.Bill_type And v.Bill_id = a.Bill_id)";
  if (!Extra.empty()) extra += ", " + std::string(Extra);
  auto read = [&]() -> std::optional<StoredBill> {
    StoredBill s;
    db::Row values;
    std::optional<BillHeader> h =
        LoadBillHeader(Db, Bill_type, Bill_id, extra, From, ExtraParams, values, &s.HasNulls);
    if (!h) return std::nullopt;
    s.Header = *h;
    s.Vouchers = values.at(0).AsInt();
    Extras.assign(values.begin() + 1, values.end());
    return s;
  };
  std::optional<StoredBill> s = read();
  if (s && s->Header.Cust_id != Cust_id && s->Header.Cust_id > 0) {
    // Filed under another patient: that one's lock too, and the bill read again under it.
    accounts::LockPatients(Db, {s->Header.Cust_id});
    s = read();
  }
  return s;
}

InvoiceResult SaveBillIn(lib::Tx11AdoConnection& Conn, db::Connection& db, BillHeader& H,
                         std::optional<StoredBill>& Stored, SaveOutcome& Out) {
  Out = SaveOutcome{};
  const bool cash = Cash(H.Bill_type);
  const BillHeader* stored = Stored ? &Stored->Header : nullptr;
  const int64_t vouchers = stored ? Stored->Vouchers : 0;
  const db::Currency storedAmount = stored ? stored->Amount : db::Currency();
  // The paid amount: a typed amount becomes the bill's receipt while it has none (and no other voucher);
  // otherwise the amount stays what the vouchers made it.
  const bool mayTakeReceipt = (!stored || stored->Receipt_id == 0) && vouchers == 0;
  const bool receiptDue = mayTakeReceipt && H.Amount != storedAmount && H.Amount > db::Currency();
  // The patients whose ledgers this save posts, and the cash box a receipt moves, before any number is
  // drawn or checked (the books' order).
  accounts::LockPatients(db, {H.Cust_id, stored ? stored->Cust_id : 0});
  if (receiptDue) accounts::LockCashBox(db);
  if (!core::CheckPermission(InvoiceScreenKey(H), RightToChange(H, stored ? "Edit" : "Add")))
    return Refused(texts::kNoPermission);
  if (stored && stored->Deleted) return Refused(texts::kDeleted);
  if (H.Doctor_id < 1) return Refused(cash ? texts::kCashBadDoctor : texts::kInsuredBadDoctor);
  if (H.Clinic_id < 1) return Refused(cash ? texts::kCashBadClinic : texts::kInsuredBadClinic);
  const texts::Pair& taken = cash ? texts::kCashBillIdTaken : texts::kInsuredBillIdTaken;
  if (stored && H.Bill_id < 1) H.Bill_id = stored->Bill_id;
  const bool renumbered = stored && H.Bill_id != stored->Bill_id;
  if (renumbered && vouchers > 0) return Refused(texts::kRenumberWithVouchers);
  if (renumbered || (!stored && H.Bill_id > 0)) {
    // A typed number is judged free under the lock its type's numbers are drawn under.
    Conn.LockSeries("Bills_a", "Bill_type = ?", db::Row{H.Bill_type});
    if (BillExists(db, H.Bill_type, H.Bill_id)) return Refused(taken);
  }
  if (H.Pat_disc < db::Currency() || (H.Pat_disc > H.Total_Cost && H.Pat_disc != db::Currency()))
    return Refused(texts::kCashBadDiscount);

  if (H.Amount < db::Currency()) return Refused(texts::kBadAmount);
  if (receiptDue && H.Amount > H.Net()) return Refused(texts::kPaidOverDue);
  const db::Currency paid = H.Amount;
  H.Amount = storedAmount;
  if (stored) H.Receipt_id = stored->Receipt_id;

  const int32_t typedNumber = stored ? 0 : std::max(H.Bill_id, 0);
  if (!stored) {
    if (H.Bill_id < 1)
      H.Bill_id = static_cast<int32_t>(
          Conn.GetNextID("Bills_a", "Bill_id", "Bill_type = ?", db::Row{H.Bill_type}).AsInt());
    if (H.Bill_id < 1) {
      const web::Text told = core::FailureMessage(Conn.LastError(), "Bill number");
      return InvoiceResult::No(told.en, told.ar);
    }
    H.Receipt_id = 0;
    InsertBillHeader(db, H);
  } else {
    // A row holding NULLs is rewritten whole; otherwise only what changed is written (nothing when the row
    // already holds what the rewrite would write).
    if (Stored->HasNulls)
      UpdateBillHeader(db, H, stored->Bill_id);
    else
      UpdateChangedBillColumns(db, H, *stored);
    if (renumbered) {
      db.ExecuteLater(kRenumberLinesSql, db::Row{H.Bill_id, H.Bill_type, stored->Bill_id});
      // A periodic bill's sessions follow its lines.
      db.ExecuteLater(kRenumberSessionsSql, db::Row{H.Bill_id, H.Bill_type, stored->Bill_id});
    }
  }

  if (receiptDue) {
    accounts::Voucher v = accounts::Voucher::New(accounts::VoucherKind::Receipt, core::TodayInt());
    v.Trans_time = NowHhmm();
    v.Duty_type = H.Duty_type;
    v.Doctor_id = H.Doctor_id;
    v.Clinic_id = H.Clinic_id;
    v.Cust_id = H.Cust_id;
    v.Bill_type = H.Bill_type;
    v.Bill_id = H.Bill_id;
    v.Credits = paid;
    v.User_id = H.User_id;  // the bill's creator's cash box, as the invoices always filed it
    v.iAdjust = H.iAdjust;
    InvoiceResult made = accounts::InsertVoucher(Conn, v);
    if (!made) return made;
    // The receipt has added the paid amount to the stored row.
    H.Amount = storedAmount + paid;
    H.Receipt_id = v.Trans_id;
    db.ExecuteLater(kSetReceiptSql, db::Row{H.Receipt_id, H.Bill_type, H.Bill_id});
    Out.ReceiptMade = true;
    Out.Receipt_id = v.Trans_id;
  }

  // The vouchers of a bill carry its doctor and clinic (the ledger rebuild gives them the same).
  if (stored && (stored->Doctor_id != H.Doctor_id || stored->Clinic_id != H.Clinic_id))
    accounts::GiveBillVouchersDoctor(db, H.Bill_type, H.Bill_id, H.Doctor_id, H.Clinic_id);

  // The bill's previous net comes off the patient's ledger and the new net goes on, in one posting of the
  // difference when both fall in the same month of the same patient (the month rows come out the same).
  if (stored && SameLedgerMonth(stored->Cust_id, stored->Bill_date, H.Cust_id, H.Bill_date)) {
    PostNet(db, H.Cust_id, H.Bill_date, H.Net() - stored->Net());
  } else {
    if (stored) PostNet(db, stored->Cust_id, stored->Bill_date, -stored->Net());
    PostNet(db, H.Cust_id, H.Bill_date, H.Net());
  }
  if (stored && stored->Cust_id != H.Cust_id) accounts::CopyPatientBalance(db, stored->Cust_id);
  if (stored && H.Net() == db::Currency()) accounts::CopyPatientBalance(db, H.Cust_id);

  // H becomes the header as stored (a rewrite keeps the row's creator and Hijri adjustment), and the
  // bill's vouchers are counted for the receipt printout: known, unless the bill has a number it did not
  // draw itself (a typed or changed one), under which older vouchers may be filed.
  if (stored) {
    H.User_id = stored->User_id;
    H.iAdjust = stored->iAdjust;
  }
  const bool drawn = !stored && typedNumber == 0;
  const int64_t after = (stored && !renumbered) || drawn ? vouchers + (Out.ReceiptMade ? 1 : 0)
                                                         : VoucherCount(db, H.Bill_type, H.Bill_id);
  Out.VoucherCount = static_cast<int>(after);
  Stored = StoredBill{H, after, false};
  return InvoiceResult::Ok();
}

InvoiceResult SaveBill(lib::Tx11AdoConnection& Conn, BillHeader& H, int32_t StoredBill_id, SaveOutcome& Out) {
  Out = SaveOutcome{};
  InvoiceResult r = accounts::InOneTransaction(Conn, "SaveBill", [&](db::Connection& db) -> InvoiceResult {
    // An insured bill's totals are its lines' as they stand: nobody types them, and another session
    // billing the patient that day may have priced its lines again (its generated line of the day moved)
    // since the screen read them.
    std::optional<StoredBill> stored = H.Bill_type == kInsuredBill
                                           ? ReadStoredBillRetotalled(db, H, StoredBill_id)
                                           : ReadStoredBill(db, H.Bill_type, StoredBill_id, H.Cust_id);
    return SaveBillIn(Conn, db, H, stored, Out);
  });
  if (!r) Out = SaveOutcome{};
  return r;
}

InvoiceResult CloseEmptyBill(lib::Tx11AdoConnection& Conn, int32_t Bill_type, int32_t Bill_id,
                             int32_t& RefundId) {
  RefundId = 0;
  return accounts::InOneTransaction(Conn, "CloseEmptyBill", [&](db::Connection& db) -> InvoiceResult {
    accounts::LockBill(db, Bill_type, Bill_id);
    std::optional<BillHeader> h = LoadBillHeader(db, Bill_type, Bill_id);
    if (!h || h->Deleted) return InvoiceResult::Ok();
    if (Count(db, kBillLineCountSql, db::Row{Bill_type, Bill_id}) > 0) return InvoiceResult::Ok();

    if (h->Amount > db::Currency()) {
      accounts::Voucher v = accounts::Voucher::New(accounts::VoucherKind::Payment, core::TodayInt());
      v.Trans_time = NowHhmm();
      v.Duty_type = h->Duty_type;
      v.Doctor_id = h->Doctor_id;
      v.Clinic_id = h->Clinic_id;
      v.Cust_id = h->Cust_id;
      v.Bill_type = Bill_type;
      v.Bill_id = Bill_id;
      v.Debits = h->Amount;
      v.User_id = h->User_id;
      v.iAdjust = h->iAdjust;
      InvoiceResult refunded = accounts::InsertVoucher(Conn, v);
      if (!refunded) return refunded;
      RefundId = v.Trans_id;
    }

    // A bill that ends no longer owes anything (its lines are gone; a bill discount may remain).
    PostNet(db, h->Cust_id, h->Bill_date, -h->Net());
    const bool last = Count(db, kLaterBillCountSql, db::Row{Bill_type, Bill_id}) < 1;
    if (VoucherCount(db, Bill_type, Bill_id) < 1 && last) {
      if (!Cash(Bill_type) && !core::CheckPermission(InvoiceScreenKey(*h), RightToChange(*h, "Delete")))
        return Refused(texts::kNoPermission);
      db.Execute(kDeleteBillSql, db::Row{Bill_type, Bill_id});
    } else {
      db.Execute(kCancelBillSql, db::Row{Bill_type, Bill_id});
    }
    return InvoiceResult::Ok();
  });
}

}  // namespace billing
