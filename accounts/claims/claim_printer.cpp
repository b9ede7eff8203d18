/*
 * Holds one claim printer for the whole program, set by other code, and passes each PrintClaim
 * call to it; without one, nothing prints and the answer is false.
 */
#include "accounts/claims/claim_printer.h"

#include <utility>

namespace accounts {
namespace {

ClaimPrinter& Printer() {
  static ClaimPrinter printer;
  return printer;
}

}  // namespace

void SetClaimPrinter(ClaimPrinter P) {
  Printer() = std::move(P);
}

bool HasClaimPrinter() {
  return static_cast<bool>(Printer());
}

bool PrintClaim(int DateFrom, int DateTo, int Claim_id, int Contract_id, const std::string& CompanyNameA,
                const std::string& CompanyNameE) {
  const ClaimPrinter& p = Printer();
  return p ? p(DateFrom, DateTo, Claim_id, Contract_id, CompanyNameA, CompanyNameE) : false;
}

}  // namespace accounts
