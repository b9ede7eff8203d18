// Staging insured bills for the e-claims exchange: each bill becomes its own provider claim, numbered by
// the bill, written into the exchange's staging tables in the exchange's own format (wsl_invoices,
// wsl_service_details, wsl_claim_diagnosis, wsl_geninfo, wsl_claim_illness). An outside program of the
// exchange reads the rows from there.
//
//   accounts::EClaimStagingSetup setup{firmName, core::TodayInt()};
//   accounts::EClaimStagingResult r = accounts::StageEClaims(conn, {12, 15}, setup);
//   // r.Failures: the bills that were not sent, each with its reason in both languages
//
// Each claim is one transaction, under the staging tables' lock: a claim is written whole or not at all,
// and a failed claim does not stop the next one. A row already staged is never written again (the header's
// four totals are written again with the bill's totals), so sending a bill twice adds nothing. The lines
// of one service are summed into the one service row the exchange keys by bill and service; lines priced 0
// are left out. Amounts are rounded to 2 decimals, a half away from zero; dates are written as dates, the
// Gregorian day of a Hijri one; texts longer than their column are cut to it.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace db {
class Connection;
}

namespace accounts {

struct EClaimStagingSetup {
  std::string FirmName;   // the clinic's name: the provider of every claim
  int32_t ClaimDate = 0;  // Gregorian yyyymmdd
};

struct EClaimFailure {
  int32_t Bill_id = 0;
  std::string English, Arabic;  // why it was not sent
};

struct EClaimStagingResult {
  int Sent = 0;  // claims written (or found staged already)
  std::vector<EClaimFailure> Failures;
  bool AllSent() const { return Failures.empty(); }
};

// Stages each bill in turn; a bill listed twice is staged once.
EClaimStagingResult StageEClaims(db::Connection& Db, const std::vector<int32_t>& Bill_ids,
                                 const EClaimStagingSetup& Setup);

// The first Width characters of a UTF-8 text (not bytes): what a column of that width keeps.
std::string FitToColumn(const std::string& Text, size_t Width);

}  // namespace accounts
