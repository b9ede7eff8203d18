// Exact division for the pricing arithmetic: money products overflow 64 bits before they are scaled back,
// so they are carried in 128 bits and rounded once, a half away from zero.
#pragma once

#include <cstdint>

namespace billing::pricing {

__extension__ typedef __int128 Int128;

// Numerator / Denominator rounded to a whole number, a half away from zero; Denominator must not be 0.
inline int64_t RoundedQuotient(Int128 Numerator, Int128 Denominator) {
  if (Denominator < 0) {
    Numerator = -Numerator;
    Denominator = -Denominator;
  }
  Int128 q = Numerator / Denominator;
  const Int128 r = Numerator % Denominator;
  if (2 * (r < 0 ? -r : r) >= Denominator) q += Numerator < 0 ? -1 : 1;
  return static_cast<int64_t>(q);
}

}  // namespace billing::pricing
