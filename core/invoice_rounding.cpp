/*
 * Rounds amounts in integer arithmetic on their raw value; the two session functions only choose
 * the mode.
 */
#include "core/invoice_rounding.h"

#include <cstdint>

#include "core/uni_main_module.h"

namespace core {

db::Currency RoundInvoiceAmount(db::Currency Amount, int Mode) {
  constexpr int64_t kUnit = db::Currency::kScale;
  constexpr int64_t kHalf = kUnit / 2;
  // With mode 2, 12.3000 has f = 3000 and i = 12, giving 12.5; 12.7000 has f = 7000, giving 13.
  const int64_t f = Amount.Raw() % kUnit;  // C++ keeps the sign of the amount
  const db::Currency i = db::Currency::FromRaw(Amount.Raw() - f);
  switch (Mode) {
    case 1:
      return i;
    case 2:
      if (f == 0 || f == kHalf) return Amount;
      return f < kHalf ? i + db::Currency::FromRaw(kHalf) : i + db::Currency::FromUnits(1);
    case 3:
      return f <= 0 ? i : i + db::Currency::FromUnits(1);
    case 4:
      if (f == 0 || f == kHalf) return Amount;
      return f < kHalf ? i : i + db::Currency::FromUnits(1);
    default:
      return Amount;
  }
}

db::Currency RoundNormalInvoiceAmount(db::Currency Amount) {
  const TUniMainModule* m = UniMainModule();
  return RoundInvoiceAmount(Amount, m ? m->SetupData.RoundingNormalInvoice : 0);
}

db::Currency RoundInsuranceInvoiceAmount(db::Currency Amount) {
  const TUniMainModule* m = UniMainModule();
  const int mode = m ? m->SetupData.RoundingInsuranceInvoice : 5;
  // Setting 7 becomes mode 2. Anything outside 5 to 9 becomes -1, which reaches the default case
  // and returns the amount as it came.
  return RoundInvoiceAmount(Amount, mode >= 5 && mode <= 9 ? mode - 5 : -1);
}

}  // namespace core
