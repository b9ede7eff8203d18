// The VAT of one invoice line, kept per unit in Bills_b.VAT_B (the bill's VAT is the sum of VAT_B x Qty).
//
// The discount (Pat_disc) and the company share (Co_disc) are stored for the whole line while the VAT is per
// unit, so the deduction is spread over the units first: the per-unit VAT of a line of Qty units at
// Unit_price is (Qty x Unit_price - deduction) x ratio / (100 x Qty), rounded once to four decimals.
// Taking the whole line's deduction off one unit's price would give too little VAT, or a negative one, as
// soon as a line has more than one unit.
#pragma once

#include "billing/pricing/pricing_settings.h"
#include "platform/db/currency.h"

namespace billing::pricing {

enum class BillKind { Cash = 1, Insured = 2 };

struct LineVatInput {
  BillKind Kind = BillKind::Cash;
  db::Currency VAT_Ratio;     // the line's stored ratio; 0 takes the service's ratio
  db::Currency ServiceRatio;  // from the price look-up (cash GetProcInfo, insured GetContractedProcInfo)
  db::Currency Unit_price;
  int Qty = 1;            // below 1 counts as 1
  db::Currency Pat_disc;  // whole line
  db::Currency Co_disc;   // whole line
  db::Currency VAT_B;     // the line's current VAT per unit, kept when no basis is set
};

struct LineVat {
  db::Currency VAT_Ratio;
  db::Currency VAT_B;  // per unit
};

// The VAT of a line being entered: a line without a ratio takes the service's; no ratio gives 0; otherwise
// the basis of the settings decides (on bear: the company's share for insured lines, the unit price for cash
// lines); with no basis set the line keeps its VAT_B.
LineVat CalcLineVat(const LineVatInput& Line, VatBasis Basis);

// The VAT per unit of an insured line written again by a repricing of the day: like CalcLineVat, but with no
// basis set the VAT is 0 (nothing is kept from the line as it was).
db::Currency CalcDayLineVat(db::Currency Vat_Ratio, db::Currency Unit_price, int Qty, db::Currency Pat_disc,
                            db::Currency Co_disc, VatBasis Basis);

}  // namespace billing::pricing
