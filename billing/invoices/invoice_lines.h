// The lines of a bill: the VAT of a line, the header totals, and posting or deleting a line, each of which
// re-totals the header and saves it (invoice_save.h) in the same transaction, so the patient's ledger
// follows every line.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>

#include "billing/invoices/bill_record.h"
#include "billing/invoices/invoice_save.h"

namespace billing::pricing {
class ShareCountsReads;
}

namespace billing {

// The header totals from the stored lines: VAT_B = sum of VAT_B x Qty, Total_Cost = sum of Qty x
// Unit_price + VAT_B, rounded by the bill type's rounding; insured Co_disc = sum of the lines' Co_disc;
// cash Pat_disc = sum of the lines' Pat_disc (0 when above the total), rounded.
void RetotalBill(db::Connection& Db, BillHeader& H);
// ReadStoredBill of the bill numbered StoredBill_id, its lines' sums read in the same statement: when the
// stored bill is H's (or H has no number yet), H takes its number and the totals RetotalBill would give.
std::optional<StoredBill> ReadStoredBillRetotalled(db::Connection& Db, BillHeader& H, int32_t StoredBill_id);

// The VAT of line L of a bill of Bill_type as a post sets it: the ratio the line took when its service was
// chosen, the VAT per unit on the session's basis at the line's quantity, price and shares
// (billing/pricing/line_vat.h).
void SetPostedLineVat(BillLine& L, int32_t Bill_type);

// Posts a line of the bill (a new one when L.Row_id is 0): the header is saved first as it stands (a new
// bill gets its number; StoredBill_id is the number it was read under, 0 for a new one). Refusals:
// the "Add" right (the cash screen also asks it for a changed line; a course asks "Edit"), a
// changed insured line (insured lines are deleted and entered again), a Deleted bill, no service, a cash
// discount above the line, an insured quantity below 1, a negative price. A cash quantity below 1 becomes 1
// and a negative discount 0. The line takes the header's follow-up date; only consultations (service group 1)
// wait for a follow-up. On success H and L are as stored. The line's VAT per unit follows its ratio
// (billing/pricing/line_vat.h). PriceShares, when given, sets the shares of the line inside the same
// transaction, after the header is saved and before the checks (the insured screen prices the company's share
// there). TotalsAsStored: the header's totals are taken as stored before it is saved (the insured screen's
// day repricing may have changed them since the screen read them).
// The post reads the books once, in one statement, under the locks of the bill and its patient
// (accounts/vouchers/ledger_posting.h), and keeps the header's totals from the other lines' sums and this
// line; its writes go with its commit. SharesRead, when given on a stored bill, is read with the bill (its
// Read set) and left set only when the header save before the pricing changed nothing of the bills, so that
// PriceShares may count with it instead of reading the same sums again.
using LineShareRule = std::function<void(const BillHeader& H, BillLine& L)>;
InvoiceResult PostBillLine(lib::Tx11AdoConnection& Conn, BillHeader& H, int32_t StoredBill_id, BillLine& L,
                           SaveOutcome& Out, const LineShareRule& PriceShares = {},
                           bool TotalsAsStored = false, pricing::ShareCountsReads* SharesRead = nullptr);

// A line posted together with a paid amount typed on the header since it was last saved (H.Amount, where
// StoredAmount is what the bill held): Post posts the line with the stored amount, then the typed amount is
// saved, in one transaction. So the amount is measured against the bill with the line in it: a new bill's
// first line and what the patient pays for it go in together, and a refused amount leaves nothing stored.
InvoiceResult PostLineThenPaid(lib::Tx11AdoConnection& Conn, BillHeader& H, db::Currency StoredAmount,
                               const std::function<InvoiceResult()>& Post, SaveOutcome& Out);

// Both saves' outcomes of one action: a receipt made by either is printed; the voucher count is the last.
void MergeOutcome(SaveOutcome& Into, const SaveOutcome& From);

// Deletes a line (the "Delete" right; refused on a Deleted bill) with its sessions, re-totals and saves the
// header. A line with a done session is kept silently (billing/periodic/periodic_sessions.h).
// OverPaid: the bill's paid amount is now above what the patient owes (the screen warns).
InvoiceResult DeleteBillLine(lib::Tx11AdoConnection& Conn, BillHeader& H, int32_t Row_id, SaveOutcome& Out,
                             bool& OverPaid);

}  // namespace billing
