// The kinds of bill (Bill_type in Bills_a and Bills_b, and in the vouchers and ledgers that name a bill).
// Every layer that tells a cash bill from an insured one asks by these names; periodic bills are of the same
// two kinds, marked by IsPeriodic.
#pragma once

namespace core {

inline constexpr int kCashBill = 1;
inline constexpr int kInsuredBill = 2;

}  // namespace core
