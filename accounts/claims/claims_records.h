// The claims' records: company claims, the contracts they are made for, and the claim types the main form
// offers first.
//
// Company claims: a claim gathers the insured invoices of one contract over a period of past days and stamps
// them with its number (Bills_a.Claim_id), so the insurer can be billed for them once.
//
//   accounts::CompanyClaim c; c.Contract_id = 3; c.Date_From = 20260101; c.Date_To = 20260131;
//   c.Claim_Date = core::TodayInt();
//   accounts::ClaimResult r = accounts::SaveClaim(conn, c, /*IsNew=*/true, core::TodayInt());
//   // r.Item: the refused check (ClaimItem), 0 when saved; c.Claim_id: its number; r.Stamped: bills stamped
//
// Saving a claim and stamping its bills is one transaction, under the claims' key lock: the checks, the new
// number and the stamps of two sessions never interleave, so no bill is claimed twice.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/db/currency.h"
#include "platform/web/text.h"

namespace db {
class Connection;
}
namespace lib {
class Tx11AdoConnection;
}

namespace accounts {

// The claim screen's holder items; the refusals are the ones the save checks give.
enum ClaimItem {
  kClaimSaved = 0,
  kClaimRecordCount = 1,
  kClaimBadContract = 2,
  kClaimReversed = 3,
  kClaimAskUnstamp = 4,
  kClaimOutOfContract = 5,
  kClaimOverlap = 6,
  kClaimFuture = 7,
  kClaimNoDate = 8,
  kClaimBadPeriod = 9,
};

// The claim type of the claims this screen records (TCliamType: 0 Paper, 1 DHS, 2 Waseel).
constexpr int32_t kPaperClaim = 0;

// One row of Company_Claims. Bills_Count is written by each save: the undeleted bills the claim holds then.
struct CompanyClaim {
  int32_t Claim_id = 0;
  int32_t Contract_id = 0;
  int32_t Date_From = 0;
  int32_t Date_To = 0;
  int32_t Claim_Date = 0;
  int32_t Bills_Count = 0;
  int32_t Claim_Type = kPaperClaim;
};

struct ClaimResult {
  bool Done = false;
  int Item = kClaimSaved;  // the refused check; 0 when none refused
  std::string Error;       // a database error, when that is what stopped it (its detail, for the log)
  web::Text Told;          // what the user is told when it did not happen for another reason than a check
  int64_t Stamped = 0;     // bills stamped or unstamped
  explicit operator bool() const { return Done; }
};

// The checks before a save, in the order the screen gives them; 0 when the claim may be saved. Today is a
// Gregorian yyyymmdd day; a claim covers past days only.
int CheckClaim(db::Connection& Db, const CompanyClaim& Claim, int32_t Today);

// Checks, then writes the claim (a new one takes its number here) and stamps the contract's undeleted
// insured bills of the period that no claim holds yet; bills already stamped by this claim stay stamped. The
// claim keeps its type and the count of the undeleted bills it then holds (Bills_Count). All of it or
// nothing.
ClaimResult SaveClaim(lib::Tx11AdoConnection& Conn, CompanyClaim& Claim, bool IsNew, int32_t Today);

// Removes the claim row only; its bills keep their stamp until UnstampClaim.
ClaimResult DeleteClaim(lib::Tx11AdoConnection& Conn, int32_t Claim_id);

// Clears the stamp of the bills of that contract that hold that claim.
ClaimResult UnstampClaim(lib::Tx11AdoConnection& Conn, int32_t Contract_id, int32_t Claim_id);

// Every claim, by number.
std::vector<CompanyClaim> LoadClaims(db::Connection& Db);

// The undeleted bills a claim holds, across all contracts, and their sums.
struct ClaimTotals {
  int64_t Bills = 0;
  db::Currency Total_Cost, Co_disc, Pat_disc;
};
ClaimTotals ClaimBillTotals(db::Connection& Db, int32_t Claim_id);

// The contracts a claim is made for, by number, for a code combo: Contract_id, NameA, NameE.
inline constexpr const char* kContractNamesSql =
    "Select Contract_id, Contract_Name_a As NameA, Contract_Name_e As NameE "
    "From company_Contracts Order By Contract_id";

// The contract's company names; both empty when the contract or its company is not there.
struct ContractCompany {
  std::string Name_a, Name_e;
};
ContractCompany ContractCompanyNames(db::Connection& Db, int32_t Contract_id);

// One claim type (TCliamType): its number as the chooser's grid holds it, and its name.
struct ClaimTypeRow {
  std::string Item_id, Name_e;
};
// The claim types by number. A database without any is given "Paper" (0) and "Waseel" (2) first, both or
// neither: another session seeding at the same moment makes this one's seeding fail whole, and the rows then
// listed are that session's. Throws when the types cannot be read.
std::vector<ClaimTypeRow> LoadClaimTypes(db::Connection& Db);

}  // namespace accounts
