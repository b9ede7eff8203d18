// Saving a bill's header, and ending a bill that has no lines, as both invoice screens do it.
//
// A save is one transaction (nested in the caller's, so a line post that re-totals and saves its header is
// one): the bill's previous net comes off the patient's ledger, a new bill is numbered (largest + 1 of its
// type, under the key lock), the header is written, a receipt voucher is made when a first paid amount was
// typed (through the voucher record, which credits the patient, puts the money in the cash box and sets the
// bill's paid amount), a changed doctor or clinic is carried into the bill's vouchers, and the new net is
// debited to the patient on the bill's date. Any refusal or error leaves everything as it was.
//
// The paid amount (Amount) belongs to the bill's vouchers: only a bill without a receipt takes a typed
// amount, which becomes its receipt; otherwise the stored amount stays whatever the header carries.
//
//   billing::SaveOutcome out;
//   billing::InvoiceResult r = billing::SaveBill(conn, header, out);   // header: reloaded when done
//   if (r && out.ReceiptMade) billing::PrintReceipt(out.VoucherCount, out.Receipt_id, header.Contract_id);
#pragma once

#include <cstdint>
#include <optional>
#include <string_view>
#include <vector>

#include "accounts/vouchers/voucher_record.h"
#include "billing/invoices/bill_record.h"
#include "platform/db/variant.h"

namespace lib {
class Tx11AdoConnection;
}
namespace db {
class Connection;
}

namespace billing {

// Done, or a refusal/error in both languages (the voucher record's result, which a screen shows with
// accounts::ShowUnlessDone).
using InvoiceResult = accounts::VoucherResult;

// The screen key whose rights guard the bill type: "Edit_Normal_Invoice" (cash) or "Edit_Invoice".
const char* InvoiceScreenKey(int32_t Bill_type);
// The same for a bill: a periodic bill's are the periodic screens' ("Edit_Normal_PeriodicProcs",
// "Edit_InsurPeriodic_Invoice").
const char* InvoiceScreenKey(const BillHeader& H);
// The right of InvoiceScreenKey(H) that a change of bill H asks: Right ("Add", "Edit" or "Delete"), but
// "Edit" for every change of an insured course, whose screen uses no other.
const char* RightToChange(const BillHeader& H, const char* Right);

struct SaveOutcome {
  bool ReceiptMade = false;  // this save made the bill's receipt: the screen prints it
  int32_t Receipt_id = 0;
  int VoucherCount = 0;  // the bill's vouchers after the save (the receipt printout shows it)
};

// Saves H (a new bill when H.Bill_id is 0 or no stored bill has StoredBill_id; StoredBill_id is the number
// the bill was read under, 0 for a new one). A stored insured bill keeps the totals of its stored lines.
// Refusals, before anything is written: the "Add" (new) or "Edit" right (RightToChange), a Deleted bill, no
// doctor, no clinic, a number taken or a renumbering of a bill with vouchers, a negative amount, an amount
// above the net. On success H is the stored header.
InvoiceResult SaveBill(lib::Tx11AdoConnection& Conn, BillHeader& H, int32_t StoredBill_id, SaveOutcome& Out);

// The bill as an action found it: its header and its number of vouchers, read once under the bill's lock. An
// action that saves the header more than once (a line post saves it before and after the line) hands it from
// one save to the next.
struct StoredBill {
  BillHeader Header;
  int64_t Vouchers = 0;
  bool HasNulls = false;  // the stored row holds NULLs that a rewrite would replace
};
// Takes the locks of the bill and of the patient Cust_id the caller expects (ledger_posting.h; for Bill_id 0
// the books' and the patient's only) and reads the bill with its number of vouchers in one statement; a bill
// filed under another patient takes that patient's lock too and is read again. None when there is no such
// bill (or Bill_id is 0).
std::optional<StoredBill> ReadStoredBill(db::Connection& Db, int32_t Bill_type, int32_t Bill_id,
                                         int64_t Cust_id);
// The same with more values read in the same statement (LoadBillHeader's Extra, From and ExtraParams), handed
// back in Extras.
std::optional<StoredBill> ReadStoredBill(db::Connection& Db, int32_t Bill_type, int32_t Bill_id,
                                         int64_t Cust_id, std::string_view Extra, std::string_view From,
                                         const std::vector<db::Variant>& ExtraParams,
                                         std::vector<db::Variant>& Extras);

// SaveBill inside the caller's transaction (no level of its own: the caller rolls back its level on any
// refusal or error). Stored: the bill as stored, none for a new bill; after a successful save it is the
// bill as this save left it, so a later save of the same action needs to read nothing.
InvoiceResult SaveBillIn(lib::Tx11AdoConnection& Conn, db::Connection& Db, BillHeader& H,
                         std::optional<StoredBill>& Stored, SaveOutcome& Out);

// Closing the screen of a bill: nothing for a bill that has lines or is already Deleted. Otherwise a paid
// amount is refunded with a payment voucher (RefundId: its number, 0 when none), and the header is deleted
// when it has no vouchers and is the highest number of its type, else flagged Deleted. Insured bills need
// the "Delete" right to be deleted. One transaction: a refund the cash box cannot pay leaves the bill open.
InvoiceResult CloseEmptyBill(lib::Tx11AdoConnection& Conn, int32_t Bill_type, int32_t Bill_id,
                             int32_t& RefundId);

// The number of the bill's vouchers (cancelled ones included, as the printouts count them).
int CountBillVouchers(lib::Tx11AdoConnection& Conn, int32_t Bill_type, int32_t Bill_id);

}  // namespace billing
