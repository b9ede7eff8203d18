// The lines of an insured bill with the patient's visit day around them. The caps of a line count what the
// patient and the company already carry that day under the contract, and a class with a fixed daily payment
// (Max_Day_Bear set, IsMaxDayBear off; on an insured course whatever IsMaxDayBear says) keeps a generated
// line that brings the patient's payment of the day up to it (billing/pricing/day_totals.h). So every change
// of an insured line is one transaction with the bill's save:
//   post:   the day's generated lines removed, the line priced (unit price by the contract, the company's
//           share under the caps, the terms it was priced with stored on it) and posted, the generated line
//           added again when due;
//   delete: the day's generated lines removed, the whole day priced again without the line (every bill of
//           the day re-totalled, the patient's ledger moved), the bill saved, the generated line added again.
// A refusal or an error anywhere leaves the day as it was.
//
//   billing::BillLine l;
//   if (billing::InvoiceResult r = billing::PriceInsuredService(patient, procId, l); !r) show(r);
//   l.Qty = 2;
//   billing::PostInsuredLine(conn, patient, header, storedBillId, l, out);
#pragma once

#include <cstdint>

#include "billing/invoices/invoice_lines.h"
#include "core/contracted_cust_info_rec.h"

namespace billing {

// A service chosen for a new insured line: the contract's unit price and cost, the VAT ratio and the terms.
// Refused: a service that does not exist ("Invalid procedure or consult name ."), one the patient's class
// has no terms for ("This service is not covered by the patient's class.").
InvoiceResult PriceInsuredService(const core::ContractedCustInfoRec& Patient, int32_t Proc_id, BillLine& L);

// Which columns of a new insured line the user may type: consultations (service group 1) neither, group 15
// both, any other group the quantity.
struct InsuredLineEditable {
  bool Price = false;
  bool Qty = false;
};
InsuredLineEditable InsuredEditableColumns(int32_t Group_id);

// Posts a new line (L.Row_id 0) of the patient's bill H. The price is the contract's unless the service's
// group lets it be typed; a consultation's quantity is 1. Stored lines are not changed (PostBillLine's
// refusals). On success H and L are as stored.
InvoiceResult PostInsuredLine(lib::Tx11AdoConnection& Conn, const core::ContractedCustInfoRec& Patient,
                              BillHeader& H, int32_t StoredBill_id, BillLine& L, SaveOutcome& Out);

// Deletes line Row_id of the stored bill H with its sessions. Refused: the "Delete" right; silently, a line
// with a done session, a bill of an earlier day and a generated line; a Deleted bill ("This record has been
// deleted."). OverPaid: the bill's paid amount is now above what the patient owes (the screen warns).
InvoiceResult DeleteInsuredLine(lib::Tx11AdoConnection& Conn, const core::ContractedCustInfoRec& Patient,
                                BillHeader& H, int32_t Row_id, SaveOutcome& Out, bool& OverPaid);

}  // namespace billing
