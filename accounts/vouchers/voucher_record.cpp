/*
 * Saves, changes and cancels vouchers together with their effect on the books. Input that fails a
 * check is refused first; the rest runs inside InOneTransaction, where locks come first, then
 * Apply moves the books, the row is written and the cash box is judged. Insert applies the new
 * values with sign 1, a cancellation the stored ones with -1, and an update does both, so posting
 * and reversing follow one rule. A refusal after the first write relies on the transaction staying
 * uncommitted to undo it.
 */
#include "accounts/vouchers/voucher_record.h"

#include <algorithm>
#include <exception>
#include <initializer_list>
#include <map>
#include <string>
#include <utility>
#include <vector>

#include "accounts/vouchers/cash_guard.h"
#include "accounts/vouchers/ledger_posting.h"
#include "accounts/vouchers/voucher_transaction.h"
#include "library/int_date.h"
#include "library/tx11_ado_connection.h"

namespace accounts {
namespace {

// Position is the contract: Values binds and FromRow reads these 31 columns by index, so a column
// added here needs the same place in both, one more placeholder in the insert and a Set item in
// the update.
const char* kColumns =
    "Trans_type, Trans_id, Trans_date, Trans_time, Duty_type, Doctor_id, Clinic_id, Cust_id, Bill_type, "
    "Bill_id, "
    "Debits, Credits, Pay_method, Check_id, Check_date, Check_bank, Card_type, Remarks, User_id, Deleted, "
    "iAdjust, "
    "Voucher_dateH, Agr_id, Check_dateH, Posted, Bank_id, Is_Transfer, Is_insTransfer, ExpenseType, "
    "Guest_svc_transID, Is_Guest_svc";

int16_t KindNumber(VoucherKind k) {
  return static_cast<int16_t>(k);
}
std::string Number(int32_t id) {
  return std::to_string(id);
}
// The text must hold an '@': without one, find gives npos and replace throws std::out_of_range.
std::string WithNumber(std::string text, int32_t id) {
  return text.replace(text.find('@'), 1, Number(id));
}

// Which books a kind reaches.
bool PostsToPatient(VoucherKind k) {
  return k == VoucherKind::Receipt || k == VoucherKind::Payment || k == VoucherKind::Adjustment;
}
// A receipt by cheque or card still posts to its patient and invoice, but the cash ledger and the
// cash guards leave it alone.
bool MovesCashBox(const Voucher& v) {
  const VoucherKind k = v.Trans_type;
  return v.Pay_method == PayMethod::Cash && (k == VoucherKind::Receipt || k == VoucherKind::Payment ||
                                             k == VoucherKind::Deposit || k == VoucherKind::Draw);
}
// The kinds the cash box's balances count, in cash or in the cheques and cards it holds.
bool CountsInTheBox(VoucherKind k) {
  // Wider than MovesCashBox, because it decides who takes the cash box lock: a cheque draw writes
  // no ledger row but still changes what the box holds.
  return k == VoucherKind::Receipt || k == VoucherKind::Payment || k == VoucherKind::Deposit ||
         k == VoucherKind::Draw || k == VoucherKind::ChequeDraw || k == VoucherKind::CardDraw;
}
// Kinds whose amount is received (Credits); the others pay out (Debits); an adjustment carries either.
bool ReceivesMoney(VoucherKind k) {
  // An adjustment comes out false here, so Check has to handle that kind before it asks.
  return k == VoucherKind::Receipt || k == VoucherKind::Deposit || k == VoucherKind::InsuranceReceipt ||
         k == VoucherKind::InsuranceDeposit;
}

// Flags are bound as 1 or 0 and the enums as their numbers, which FromRow turns back.
db::Row Values(const Voucher& v) {
  return db::Row{KindNumber(v.Trans_type),
                 v.Trans_id,
                 v.Trans_date,
                 v.Trans_time,
                 v.Duty_type,
                 v.Doctor_id,
                 v.Clinic_id,
                 v.Cust_id,
                 v.Bill_type,
                 v.Bill_id,
                 v.Debits,
                 v.Credits,
                 static_cast<int>(v.Pay_method),
                 v.Check_id,
                 v.Check_date,
                 v.Check_bank,
                 v.Card_type,
                 v.Remarks,
                 v.User_id,
                 v.Deleted ? 1 : 0,
                 v.iAdjust,
                 v.Voucher_dateH,
                 v.Agr_id,
                 v.Check_dateH,
                 v.Posted ? 1 : 0,
                 v.Bank_id,
                 v.Is_Transfer ? 1 : 0,
                 v.Is_insTransfer ? 1 : 0,
                 v.ExpenseType,
                 v.Guest_svc_transID,
                 v.Is_Guest_svc ? 1 : 0};
}

// A Null reads as 0, an empty text or a zero amount, so a row with gaps still loads; a number
// column that was Null is stored as 0 once the voucher is saved again.
Voucher FromRow(const db::Row& r) {
  auto i = [&](size_t at) { return static_cast<int32_t>(r[at].IsEmptyOrNull() ? 0 : r[at].AsInt()); };
  auto t = [&](size_t at) { return r[at].IsEmptyOrNull() ? std::string() : r[at].AsText(); };
  auto c = [&](size_t at) { return r[at].IsEmptyOrNull() ? db::Currency() : r[at].AsCurrency(); };
  Voucher v;
  v.Trans_type = static_cast<VoucherKind>(i(0));
  v.Trans_id = i(1);
  v.Trans_date = i(2);
  v.Trans_time = i(3);
  v.Duty_type = i(4);
  v.Doctor_id = i(5);
  v.Clinic_id = i(6);
  // Read without the helper i, which narrows to 32 bits, because patient numbers have 64.
  v.Cust_id = r[7].IsEmptyOrNull() ? 0 : r[7].AsInt();
  v.Bill_type = i(8);
  v.Bill_id = i(9);
  v.Debits = c(10);
  v.Credits = c(11);
  v.Pay_method = static_cast<PayMethod>(i(12));
  v.Check_id = t(13);
  v.Check_date = i(14);
  v.Check_bank = t(15);
  v.Card_type = i(16);
  v.Remarks = t(17);
  v.User_id = i(18);
  v.Deleted = i(19) != 0;
  v.iAdjust = i(20);
  v.Voucher_dateH = i(21);
  v.Agr_id = c(22);
  v.Check_dateH = i(23);
  v.Posted = i(24) != 0;
  v.Bank_id = i(25);
  v.Is_Transfer = i(26) != 0;
  v.Is_insTransfer = i(27) != 0;
  v.ExpenseType = i(28);
  v.Guest_svc_transID = i(29);
  v.Is_Guest_svc = i(30) != 0;
  return v;
}

// Cancelled rows are returned too, so callers must look at Deleted themselves. A database error is
// thrown, not turned into nothing.
std::optional<Voucher> Load(db::Connection& db, VoucherKind kind, int32_t id) {
  db::Result r =
      db.Query(std::string("Select ") + kColumns + " From Vouchers Where Trans_type = ? And Trans_id = ?",
               db::Row{KindNumber(kind), id});
  if (r.rows.empty()) return std::nullopt;
  return FromRow(r.rows[0]);
}

VoucherResult NotFound(int32_t id) {
  return VoucherResult::No(WithNumber("Voucher number (@) not found.", id),
                           WithNumber("السند رقم (@) غير موجود.", id));
}

// Characters of a UTF-8 text (its bytes that start a character).
size_t Characters(const std::string& text) {
  size_t n = 0;
  // Continuation bytes have the form 10xxxxxx, so masked with 0xC0 they give 0x80 and are not
  // counted. An Arabic letter stored as D8 B4 counts once: D8 masks to C0, B4 to 80.
  for (unsigned char c : text) n += (c & 0xC0) != 0x80;
  return n;
}

// What a voucher may hold before it is written.
VoucherResult Check(const Voucher& v) {
  const int kind = KindNumber(v.Trans_type);
  if (kind < 0 || kind > 10) return VoucherResult::No("Unknown voucher kind.", "نوع السند غير معروف.");
  // Ledger months come from this date, so a Hijri one would post centuries before the other
  // vouchers.
  if (!lib::IsValidIntDate(v.Trans_date) || lib::IsHijriDate(v.Trans_date))
    return VoucherResult::No("The voucher date is not valid.", "تاريخ السند غير صحيح.");
  const int method = static_cast<int>(v.Pay_method);
  if (method < 0 || method > 2)
    return VoucherResult::No("Unknown payment method.", "طريقة الدفع غير معروفة.");
  // One side must be above zero and the other exactly zero, which is what lets Voucher::Amount
  // return whichever side is set. A receipt with Credits 50 and Debits 0 passes; with Debits 50,
  // with both set or with both zero it is refused.
  const db::Currency zero;
  bool amountOk;
  if (v.Trans_type == VoucherKind::Adjustment)
    amountOk = (v.Debits > zero && v.Credits == zero) || (v.Credits > zero && v.Debits == zero);
  else if (ReceivesMoney(v.Trans_type))
    amountOk = v.Credits > zero && v.Debits == zero;
  else
    amountOk = v.Debits > zero && v.Credits == zero;
  if (!amountOk)
    return VoucherResult::No(
        "The voucher amount is not valid: one amount greater than zero, received or paid as the voucher's "
        "kind "
        "requires.",
        "مبلغ السند غير صحيح: مبلغ واحد أكبر من صفر، مقبوض أو مدفوع حسب نوع السند.");
  if (v.Cust_id < 0) return VoucherResult::No("The patient number is not valid.", "رقم المريض غير صحيح.");
  // The columns' widths: PostgreSQL refuses a longer text, SQLite would keep it.
  if (Characters(v.Check_id) > 20)
    return VoucherResult::No("The cheque or card number is too long (at most 20 characters).",
                             "رقم الشيك أو البطاقة طويل جداً (20 حرفاً على الأكثر).");
  if (Characters(v.Check_bank) > 50)
    return VoucherResult::No("The bank name is too long (at most 50 characters).",
                             "اسم البنك طويل جداً (50 حرفاً على الأكثر).");
  if (Characters(v.Remarks) > 100)
    return VoucherResult::No("The remarks are too long (at most 100 characters).",
                             "الملاحظات طويلة جداً (100 حرف على الأكثر).");
  return VoucherResult::Ok();
}

// The locks of what saving, changing or cancelling these vouchers writes (ledger_posting.h), in the books'
// order: their bills, their patients, the cash box (whose balances the guards judge, in any pay method).
void LockWhatTheyWrite(db::Connection& db, std::initializer_list<const Voucher*> vouchers) {
  std::vector<std::pair<int32_t, int32_t>> bills;
  std::vector<int64_t> patients;
  bool cash = false;
  for (const Voucher* v : vouchers) {
    if (PostsToPatient(v->Trans_type)) {
      if (v->Bill_id != 0) bills.emplace_back(v->Bill_type, v->Bill_id);
      patients.push_back(v->Cust_id);
    }
    cash = cash || CountsInTheBox(v->Trans_type);
  }
  // Sorting gives every session the same lock order. If one update moves a voucher from bill 90 to
  // 40 and another from 40 to 90, both ask for 40 first, so neither holds what the other waits
  // for.
  std::sort(bills.begin(), bills.end());
  for (const auto& [type, id] : bills) LockBill(db, type, id);
  // The callers pass one voucher, or the stored and the new one of an update, so there are at most
  // two patients. A third would match neither line and leave all of them unlocked.
  if (patients.size() == 1) LockPatients(db, {patients[0]});
  if (patients.size() == 2) LockPatients(db, {patients[0], patients[1]});
  if (cash) LockCashBox(db);
}

// The change of the cash box per ledger month made by one save.
using CashChanges = std::map<int, db::Currency>;

// Posts the voucher (Sign 1) or takes it out of the books (Sign -1).
void Apply(db::Connection& db, const Voucher& v, int64_t sign, CashChanges& cash) {
  // Traced for a receipt of 100 in cash: sign 1 credits the patient 100, raises the invoice's paid
  // amount by 100 and puts 100 in the box; sign -1 posts -100 to the same places. For a payment of
  // 30, credits - debits is -30, so the invoice's paid amount falls.
  const db::Currency debits = v.Debits * sign, credits = v.Credits * sign;
  if (PostsToPatient(v.Trans_type)) {
    PostPatientLedger(db, v.Cust_id, v.Trans_date, debits, credits);  // none without a patient
    // The amount is changed by a difference, so what other vouchers paid stays in it. Coalesce is
    // needed because Null plus a number is Null, which would lose the first payment.
    if (v.Bill_id != 0)
      db.ExecuteLater(
          "Update Bills_a Set Amount = Coalesce(Amount, 0) + ? Where Bill_type = ? And Bill_id = ?",
          db::Row{credits - debits, v.Bill_type, v.Bill_id});
  }
  if (MovesCashBox(v)) {
    // The sides swap against the patient's call: credits are money into the box and go first,
    // debits are money out.
    PostCashLedger(db, v.Trans_date, credits, debits);
    // Postings to one month add up. Changing a cash receipt from 100 to 80 within a month leaves
    // -100 + 80 = -20 here, so the guard sees only the net fall.
    cash[LedgerMonth(v.Trans_date, "the voucher")] += credits - debits;
  }
}

// The month guard: a month whose box this change lowered must not close negative.
VoucherResult GuardMonths(db::Connection& db, const CashChanges& cash) {
  // Runs after Apply, since it reads the closings just posted. Key 202403 becomes the date
  // 20240301. Moving a cash receipt from March to April lowers March alone, so only March is
  // judged; a month that gained money is not refused, even if it is still negative.
  for (const auto& [ym, change] : cash)
    if (change < db::Currency() && CashMonthClosing(db, ym * 100 + 1) < db::Currency())
      return VoucherResult::No("This procedure can not be completed. cash ledger will be less than zero",
                               "لا يمكن اتمام هذا الاجراء سيصبح رصيد الصندوق اقل من صفر");
  return VoucherResult::Ok();
}

}  // namespace

// Takes no lock, so the copy may be out of date when it is saved; UpdateVoucher therefore reads
// the stored row again. An error is passed to KeepError, a missing row is not.
std::optional<Voucher> LoadVoucher(lib::Tx11AdoConnection& Conn, VoucherKind Kind, int32_t Trans_id) {
  try {
    return Load(Conn.Database(), Kind, Trans_id);
  } catch (const std::exception& e) {
    Conn.KeepError(e);
    return std::nullopt;
  }
}

VoucherResult InsertVoucher(lib::Tx11AdoConnection& Conn, Voucher& V) {
  if (VoucherResult r = Check(V); !r) return r;
  // The work is done on a copy, so after a refusal or an error V keeps its old Trans_id and a new
  // voucher can be tried again with 0.
  Voucher v = V;
  // A row stored as cancelled while its amounts are posted would disagree with the ledger rebuild,
  // which leaves cancelled vouchers out.
  v.Deleted = false;
  VoucherResult r = InOneTransaction(Conn, "InsertVoucher", [&](db::Connection& db) {
    LockWhatTheyWrite(db, {&v});
    const db::Row series{KindNumber(v.Trans_type)};
    if (v.Trans_id <= 0) {
      // Numbered under the lock of the kind's numbers, which holds until this transaction ends.
      Conn.ErrorMessage.clear();
      db::Variant next = Conn.GetNextID("Vouchers", "Trans_id", "Trans_type = ?", series);
      // Thrown rather than returned, so that InOneTransaction logs the detail. ErrorMessage was
      // cleared before the call, so its text belongs to this attempt.
      if (next.IsEmptyOrNull()) throw db::Error("no voucher number: " + Conn.ErrorMessage);
      v.Trans_id = static_cast<int32_t>(next.AsInt());
    } else {
      // The series lock keeps another session from taking the typed number between the look-up and
      // the insert. A cancelled voucher still holds its number, because Load finds it.
      Conn.LockSeries("Vouchers", "Trans_type = ?", series);
      if (Load(db, v.Trans_type, v.Trans_id))
        return VoucherResult::No(WithNumber("Voucher number (@) is already in use.", v.Trans_id),
                                 WithNumber("رقم السند (@) مستخدم من قبل.", v.Trans_id));
    }
    db.ExecuteLater(
        std::string("Insert Into Vouchers (") + kColumns +
            ") Values (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
            "?, ?, ?, ?, ?)",
        Values(v));
    CashChanges t;
    Apply(db, v, 1, t);
    return GuardMonths(db, t);
  });
  if (r) V.Trans_id = v.Trans_id;
  return r;
}

// Trans_type and Trans_id select the stored row, so neither can be changed here: a different kind
// or number addresses another voucher.
VoucherResult UpdateVoucher(lib::Tx11AdoConnection& Conn, const Voucher& V) {
  if (VoucherResult r = Check(V); !r) return r;
  return InOneTransaction(Conn, "UpdateVoucher", [&](db::Connection& db) {
    // The stored voucher read here is the one taken out: no other session changes it meanwhile.
    LockVoucher(db, KindNumber(V.Trans_type), V.Trans_id);
    std::optional<Voucher> stored = Load(db, V.Trans_type, V.Trans_id);
    if (!stored) return NotFound(V.Trans_id);
    // Both versions are locked because an edit can move the amount to another bill or patient, and
    // both ends are written.
    LockWhatTheyWrite(db, {&*stored, &V});
    // Must come before the reversal: a cancelled voucher's postings are already out, and Apply
    // with -1 would take them out twice.
    if (stored->Deleted)
      return VoucherResult::No("This voucher is cancelled; it cannot be changed.",
                               "هذا السند ملغى ولا يمكن تعديله.");
    CashChanges t;
    // Uses the stored values, not V: when a receipt of 100 for patient 7 becomes 80 for patient 9,
    // patient 7 loses 100 and patient 9 gains 80.
    Apply(db, *stored, -1, t);
    Voucher v = V;
    v.Deleted = false;
    db::Row values = Values(v);
    // The two keys follow the 31 column values, matching the placeholders of the Where clause.
    values.push_back(KindNumber(v.Trans_type));
    values.push_back(v.Trans_id);
    db.ExecuteLater(
        "Update Vouchers Set Trans_type = ?, Trans_id = ?, Trans_date = ?, Trans_time = ?, Duty_type = ?, "
        "Doctor_id = ?, Clinic_id = ?, Cust_id = ?, Bill_type = ?, Bill_id = ?, Debits = ?, Credits = ?, "
        "Pay_method = ?, Check_id = ?, Check_date = ?, Check_bank = ?, Card_type = ?, Remarks = ?, "
        "User_id = ?, Deleted = ?, iAdjust = ?, Voucher_dateH = ?, Agr_id = ?, Check_dateH = ?, Posted = ?, "
        "Bank_id = ?, Is_Transfer = ?, Is_insTransfer = ?, ExpenseType = ?, Guest_svc_transID = ?, "
        "Is_Guest_svc = ? Where Trans_type = ? And Trans_id = ?",
        values);
    Apply(db, v, 1, t);
    // Judged only after both postings; between them the month could look negative although the
    // finished edit leaves it covered.
    return GuardMonths(db, t);
  });
}

namespace {

// Cancels a stored voucher of a kind the caller has judged: the cash guard for cash taken out again, its
// postings taken out, the row kept with Deleted = 1.
VoucherResult Cancel(lib::Tx11AdoConnection& Conn, const char* Action, VoucherKind Kind, int32_t Trans_id) {
  const int kind = KindNumber(Kind);
  return InOneTransaction(Conn, Action, [&](db::Connection& db) {
    // The voucher and the cash box are judged as no other session is changing them.
    LockVoucher(db, kind, Trans_id);
    std::optional<Voucher> v = Load(db, Kind, Trans_id);
    if (!v) return NotFound(Trans_id);
    LockWhatTheyWrite(db, {&*v});
    if (v->Deleted) return VoucherResult::No("This voucher is already cancelled.", "هذا السند ملغى من قبل.");
    // Asked before Apply, while the voucher is still in the books. A cheque or card voucher skips
    // this, but its patient and invoice postings are still taken out below.
    if (MovesCashBox(*v)) {
      VoucherResult allowed =
          CheckCashNotNegativeIn(db, v->User_id, 0, db::Currency(), v->Trans_date, v->Amount(), Kind);
      if (!allowed) return allowed;
    }
    CashChanges t;
    Apply(db, *v, -1, t);
    db.ExecuteLater("Update Vouchers Set Deleted = 1 Where Trans_type = ? And Trans_id = ?",
                    db::Row{kind, Trans_id});
    // The day-by-day guard above has already judged the cash box.
    return VoucherResult::Ok();
  });
}

}  // namespace

VoucherResult CancelVoucher(lib::Tx11AdoConnection& Conn, VoucherKind Kind, int32_t Trans_id) {
  const int kind = KindNumber(Kind);
  // Kinds 9 and 10 go through CancelHoldingDraw; the insurance kinds 5 to 8 are refused by both
  // functions.
  if (kind < 0 || kind > 4)
    return VoucherResult::No("Only receipts, payments, adjustments, deposits and draws are cancelled here.",
                             "يتم هنا إلغاء سندات القبض والصرف والتسوية والإيداع والسحب فقط.");
  return Cancel(Conn, "CancelVoucher", Kind, Trans_id);
}

// MovesCashBox is false for both kinds, so Cancel skips the cash guard and Apply posts nothing.
VoucherResult CancelHoldingDraw(lib::Tx11AdoConnection& Conn, VoucherKind Kind, int32_t Trans_id) {
  if (Kind != VoucherKind::ChequeDraw && Kind != VoucherKind::CardDraw)
    return VoucherResult::No("Only cheque and card draws are cancelled here.",
                             "يتم هنا إلغاء سحب الشيكات والبطاقات فقط.");
  return Cancel(Conn, "CancelHoldingDraw", Kind, Trans_id);
}

// Cancelled vouchers are changed too, as the statement does not look at Deleted. Bill_type 0 with
// Bill_id 0 must not be passed: it would match the vouchers that belong to no invoice.
void GiveBillVouchersDoctor(db::Connection& Db, int32_t Bill_type, int32_t Bill_id, int32_t Doctor_id,
                            int32_t Clinic_id) {
  Db.ExecuteLater("Update Vouchers Set Doctor_id = ?, Clinic_id = ? Where Bill_type = ? And Bill_id = ?",
                  db::Row{Doctor_id, Clinic_id, Bill_type, Bill_id});
}

}  // namespace accounts
