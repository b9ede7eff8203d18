// What a patient's receipt, payment or adjustment voucher must satisfy before it is saved, apart from the
// screens, so that the rules are tested without a form. Each check answers the number of the message-holder
// item the screens show (0 when the voucher may be saved).
#pragma once

#include <optional>
#include <string>

#include "accounts/patient_vouchers/patient_voucher_records.h"
#include "accounts/vouchers/voucher_record.h"
#include "platform/db/currency.h"

namespace accounts {

// Message-holder items shared by the receipt and payment screens (the adjustment screen uses item 2 for its
// own amount text).
enum PatientVoucherItem : int {
  kItemBillTypeColumn = 1,
  kItemBadAmount = 2,  // receipts and payments: "Incorrect amount of money."; adjustments: one side only
  kItemChequeIncomplete = 3,
  kItemCardIncomplete = 4,  // kept in the holder, never shown by these screens
  kItemDeleted = 5,
  kItemAboveDue = 6,
};

// The most a receipt (money still owed) or a payment (money paid beyond the invoice) may carry. A stored
// voucher of the same invoice is judged with its own amount given back first: the due read now already counts
// it, and without that a receipt that paid the whole invoice could never be saved again, not even lowered.
db::Currency VoucherLimit(VoucherKind Kind, const VoucherBill& Bill, const std::optional<Voucher>& Stored);

// Receipts and payments: the amount above zero (item 2), a cheque complete with number, valid date and bank
// (item 3), the amount within Limit (item 6) and within a preset amount when one is given (Preset >= 0,
// receipts only; item 6).
int CheckMoneyVoucher(const Voucher& V, db::Currency Limit, std::optional<db::Currency> Preset);
// Adjustments: exactly one of Debits and Credits above zero, neither below (item 2). No limit: an adjustment
// may exceed the invoice's due.
int CheckAdjustment(const Voucher& V);

// A typed amount: a number of at most four decimals, not below zero; nothing otherwise. An empty text is 0.
std::optional<db::Currency> ParseVoucherAmount(const std::string& Text);

}  // namespace accounts
