// The lines of a cash bill as the cash screen enters them: a chosen service priced for the patient, then
// posted (new or changed) in one transaction with the bill's save (invoice_lines.h). The server holds the
// rules of what may be typed: a consultation's quantity stays 1 unless the clinic lets every cost and
// quantity be changed; the discount of a patient of a discount class is the class's percentage of the whole
// line, whatever its price and quantity; only a patient without a class is given a discount by hand.
//
//   billing::BillLine l;
//   if (billing::InvoiceResult r = billing::PriceCashServiceLine(patient, procId, useOffer, l); !r) show(r);
//   l.Qty = 2;
//   billing::PostCashLine(conn, patient, header, storedBillId, l, out);
#pragma once

#include <cstdint>

#include "billing/invoices/invoice_lines.h"
#include "core/cust_info_rec.h"

namespace billing {

// Which columns of a cash line the user may type.
struct CashLineEditable {
  bool Price = true;
  bool Qty = true;
  bool Discount = false;
};
CashLineEditable CashEditableColumns(int32_t Group_id, bool ForceChangeServiceCost, bool DiscountEditable);

// A service chosen for a cash line, one unit: its list or offer cost rounded, the class discount, the VAT
// ratio. Refused: a service that does not exist ("Invalid consult or proc id.").
InvoiceResult PriceCashServiceLine(const core::CustInfoRec& Patient, int32_t Proc_id, bool UseOfferPrice,
                                   BillLine& L);

// Posts a cash line (a new one when L.Row_id is 0) with the rules above; PostBillLine's checks and
// refusals follow. On success H and L are as stored.
InvoiceResult PostCashLine(lib::Tx11AdoConnection& Conn, const core::CustInfoRec& Patient, BillHeader& H,
                           int32_t StoredBill_id, BillLine& L, SaveOutcome& Out);

}  // namespace billing
