// Rounding of invoice amounts by the two rounding settings: RoundingNormalInvoice (0 to 4) for cash
// invoices, RoundingInsuranceInvoice (5 to 9) for insured ones. Computed on the ten-thousandths, so the
// results are exact. With x's whole part i (toward zero) and four decimals f (with x's sign):
//   0/5 "No change"            x
//   1/6 "Remove fractions"     i
//   2/7 "Round to top half"    x when f is 0 or 5000; i + 0.5 when f < 5000; i + 1 when f > 5000
//   3/8 "Round to top integer" i when f <= 0; i + 1 when f > 0
//   4/9 "Normal rounding"      x when f is 0 or 5000; i when f < 5000; i + 1 when f > 5000
// A mode outside its range (only a hand-edited Settings row holds one) leaves the amount unchanged.
#pragma once

#include "platform/db/currency.h"

namespace core {

// Mode 0 to 4 as above.
db::Currency RoundInvoiceAmount(db::Currency Amount, int Mode);
// By the session's settings, read at every call.
db::Currency RoundNormalInvoiceAmount(db::Currency Amount);
db::Currency RoundInsuranceInvoiceAmount(db::Currency Amount);

}  // namespace core
