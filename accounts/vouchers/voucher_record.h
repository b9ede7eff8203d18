// The voucher record: every movement of money is one row of Vouchers (receipts, payments, adjustments,
// deposits and draws, and the cash-box screens' cheque and card draws), and saving or cancelling one keeps
// the books in step with it in the same transaction:
//
//   kind            patient ledger (Cust_id > 0)   cash ledger (Pay_method 0 only)   Bills_a.Amount
//   0 receipt       credit Credits                 money in  Credits                 + Credits
//   1 payment       debit  Debits                  money out Debits                  - Debits
//   2 adjustment    debit Debits, credit Credits   none                              + Credits - Debits
//   3 deposit       none                           money in  Credits                 none
//   4 draw          none                           money out Debits                  none
//   5 to 10         none                           none                              none
//
// Customers.Debits/Credits then hold the patient's latest closing balance (ledger_posting.h).
//
// How the screens use it (conn is the session's UniMainModule()->Conn):
//
//   accounts::Voucher v = accounts::Voucher::New(accounts::VoucherKind::Receipt, core::TodayInt());
//   v.Cust_id = cust; v.Bill_type = 1; v.Bill_id = bill; v.Credits = amount; v.User_id = user;
//   accounts::ShowUnlessDone(accounts::InsertVoucher(conn, v), this);   // voucher_refusal.h
//   // v.Trans_id now holds the number the voucher received
//
//   accounts::Voucher edited = *accounts::LoadVoucher(conn, kind, id);   // change amounts, date, patient...
//   accounts::UpdateVoucher(conn, edited);     // takes the stored voucher out of the books, posts the new
//   one accounts::CancelVoucher(conn, kind, id);   // Deleted = 1, and its postings are taken out again
//
// Every operation is one transaction (nested in the caller's when there is one, so an invoice save that
// inserts its receipt rolls back as one): a refusal or a database error leaves nothing changed. The
// operations never show anything; the result carries the refusal or the error in both languages.
#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "platform/db/currency.h"

namespace lib {
class Tx11AdoConnection;
}
namespace db {
class Connection;
}

namespace accounts {

// Vouchers.Trans_type (the VoucherTypes list).
enum class VoucherKind : int16_t {
  Receipt = 0,
  Payment = 1,
  Adjustment = 2,
  Deposit = 3,
  Draw = 4,
  InsuranceReceipt = 5,
  InsurancePayment = 6,
  InsuranceDeposit = 7,
  InsuranceDraw = 8,
  ChequeDraw = 9,
  CardDraw = 10,
};

// Vouchers.Pay_method (the PayMethods list).
enum class PayMethod : int16_t { Cash = 0, Cheque = 1, CreditCard = 2 };

// One row of Vouchers, column for column (the cash-box columns included).
struct Voucher {
  VoucherKind Trans_type = VoucherKind::Receipt;
  int32_t Trans_id = 0;  // 0 on a new voucher: InsertVoucher numbers it within its kind
  int32_t Trans_date = 0;
  int32_t Trans_time = 0;
  int32_t Duty_type = 0;
  int32_t Doctor_id = 0;
  int32_t Clinic_id = 0;
  int64_t Cust_id = 0;    // 0 for deposits and draws
  int32_t Bill_type = 0;  // 1 cash, 2 insured; 0 with Bill_id 0 when the voucher belongs to no invoice
  int32_t Bill_id = 0;
  db::Currency Debits;   // paid out: payments, draws, debit adjustments
  db::Currency Credits;  // received: receipts, deposits, credit adjustments
  PayMethod Pay_method = PayMethod::Cash;
  std::string Check_id;  // cheque or card number
  int32_t Check_date = 0;
  std::string Check_bank;
  int32_t Card_type = 0;
  std::string Remarks;
  int32_t User_id = 0;   // whose cash box
  bool Deleted = false;  // read only: set by CancelVoucher
  int32_t iAdjust = 0;
  int32_t Voucher_dateH = 0;
  db::Currency Agr_id;
  int32_t Check_dateH = 0;
  bool Posted = false;
  int32_t Bank_id = 0;
  bool Is_Transfer = false;
  bool Is_insTransfer = false;
  int32_t ExpenseType = 0;
  int32_t Guest_svc_transID = 0;
  bool Is_Guest_svc = false;

  static Voucher New(VoucherKind Kind, int32_t Date) {
    Voucher v;
    v.Trans_type = Kind;
    v.Trans_date = Date;
    return v;
  }
  // The one amount the voucher carries (its Credits or its Debits).
  db::Currency Amount() const { return Credits != db::Currency() ? Credits : Debits; }
};

// What an operation did: Done, or why not (a refusal or a database error) in both languages.
struct [[nodiscard]] VoucherResult {
  bool Done = false;
  std::string English, Arabic;

  static VoucherResult Ok() { return {true, {}, {}}; }
  static VoucherResult No(std::string English, std::string Arabic) {
    return {false, std::move(English), std::move(Arabic)};
  }
  explicit operator bool() const { return Done; }
  const std::string& Text(bool IsArabic) const { return IsArabic ? Arabic : English; }
};

// A new voucher: checked (kind, date, amounts, pay method), numbered under the key lock when Trans_id is 0
// (a typed number must be free), inserted and posted. On success V.Trans_id holds its number. A cash
// voucher that takes money out is refused when its month would close with the box below zero.
VoucherResult InsertVoucher(lib::Tx11AdoConnection& Conn, Voucher& V);
// A stored voucher changed: the stored row is taken out of the books (its old patient, date, amounts and
// pay method), the row rewritten and the new values posted. Cancelled vouchers cannot be changed.
VoucherResult UpdateVoucher(lib::Tx11AdoConnection& Conn, const Voucher& V);
// Cancels a voucher of kinds 0 to 4: its cash removal is checked against the cash box of its user on its
// day and every later day (cash_guard.h), its postings are taken out of both ledgers and off its invoice's
// paid amount, and the row stays with Deleted = 1. A voucher already cancelled is refused.
VoucherResult CancelVoucher(lib::Tx11AdoConnection& Conn, VoucherKind Kind, int32_t Trans_id);

// Cancels a cheque (9) or card (10) draw under the cash box's lock: no ledger follows these kinds, so the
// cancelled flag alone gives the money back to the user's holding. A draw already cancelled is refused.
VoucherResult CancelHoldingDraw(lib::Tx11AdoConnection& Conn, VoucherKind Kind, int32_t Trans_id);

// Inside the caller's transaction: the vouchers of a bill take the bill's doctor and clinic (no amount
// changes, so no ledger moves), as the ledger rebuild gives them.
void GiveBillVouchersDoctor(db::Connection& Db, int32_t Bill_type, int32_t Bill_id, int32_t Doctor_id,
                            int32_t Clinic_id);

// The stored voucher, or nothing (also when the statement fails).
std::optional<Voucher> LoadVoucher(lib::Tx11AdoConnection& Conn, VoucherKind Kind, int32_t Trans_id);

}  // namespace accounts
