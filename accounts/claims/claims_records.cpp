#include "accounts/claims/claims_records.h"

#include <algorithm>
#include <exception>

#include "core/bill_kinds.h"
#include "core/messages.h"
#include "library/tx11_ado_connection.h"
#include "platform/db/connection.h"

namespace accounts {
namespace {

int64_t IntOf(const db::Variant& v) {
  return v.IsNull() || v.IsEmpty() ? 0 : v.AsInt();
}

// One writing action in one transaction; a database error undoes all of it and comes back as the result.
template <class Body>
ClaimResult InClaimTransaction(lib::Tx11AdoConnection& Conn, const char* Action, Body body) {
  try {
    db::Connection& db = Conn.Database();
    db::Transaction tx(db);
    // Every writer of claims and their stamps takes this lock first, so what one session checked (the
    // overlap, the free number, the unclaimed bills) still holds when it writes.
    db.LockKeys("Company_Claims");
    ClaimResult r = body(db);
    if (r.Done) tx.Commit();
    return r;
  } catch (const std::exception& e) {
    Conn.KeepError(e);
    ClaimResult r;
    r.Error = e.what();
    r.Told = core::FailureMessage(e, Action);  // logs the detail under the reference it names
    return r;
  }
}

// Another user removed the claim meanwhile.
ClaimResult NoLongerStored(int32_t Claim_id) {
  ClaimResult r;
  r.Error = "The claim " + std::to_string(Claim_id) + " is no longer stored.";
  r.Told = web::Text{.en = r.Error, .ar = "لم تعد المطالبة " + std::to_string(Claim_id) + " محفوظة."};
  return r;
}

ClaimResult Refused(int item) {
  ClaimResult r;
  r.Item = item;
  return r;
}

}  // namespace

int CheckClaim(db::Connection& Db, const CompanyClaim& c, int32_t Today) {
  if (c.Contract_id < 0) return kClaimBadContract;
  if (c.Claim_Date == 0) return kClaimNoDate;
  if (c.Date_From == 0 || c.Date_To == 0) return kClaimBadPeriod;
  if (c.Date_To < c.Date_From) return kClaimReversed;
  // The period lies inside the contract's [start, stop); a contract that is not there has no period at all.
  db::Result contract = Db.Query("Select Date_Start, Date_Stop From company_Contracts Where Contract_id = ?",
                                 db::Row{c.Contract_id});
  if (contract.rows.empty()) return kClaimOutOfContract;
  const int64_t start = IntOf(contract.rows[0][0]), stop = IntOf(contract.rows[0][1]);
  if (c.Date_From < start || c.Date_From >= stop) return kClaimOutOfContract;
  if (c.Date_To < start || c.Date_To >= stop) return kClaimOutOfContract;
  if (c.Date_From > Today || c.Date_To > Today) return kClaimFuture;
  if (c.Date_From == Today || c.Date_To == Today) return kClaimBadPeriod;
  // Another claim of the contract meets the period; one ending on the first day does not.
  db::Result overlap = Db.Query(
      "Select Count(*) From Company_Claims Where (Contract_id = ?) And (Claim_id <> ?) And ("
      "(Date_From <= ? And ? < Date_To) Or (Date_From <= ? And ? < Date_To) Or "
      "(? <= Date_From And Date_From <= ?) Or (? < Date_To And Date_To < ?))",
      db::Row{c.Contract_id, c.Claim_id, c.Date_From, c.Date_From, c.Date_To, c.Date_To, c.Date_From,
              c.Date_To, c.Date_From, c.Date_To});
  if (IntOf(overlap.rows.at(0).at(0)) > 0) return kClaimOverlap;
  return kClaimSaved;
}

ClaimResult SaveClaim(lib::Tx11AdoConnection& Conn, CompanyClaim& Claim, bool IsNew, int32_t Today) {
  CompanyClaim work = Claim;
  ClaimResult r = InClaimTransaction(Conn, "SaveClaim", [&](db::Connection& db) {
    if (IsNew) {
      // The next number is also beyond every number still stamped on a bill: the bills of a deleted claim
      // that kept their stamp must not fall into a new claim that reuses its number.
      const int64_t claims = IntOf(db.Query("Select Max(Claim_id) From Company_Claims").rows.at(0).at(0));
      const int64_t stamps = IntOf(db.Query("Select Max(Claim_id) From Bills_a").rows.at(0).at(0));
      work.Claim_id = static_cast<int32_t>(std::max(claims, stamps) + 1);
    }
    if (int item = CheckClaim(db, work, Today)) return Refused(item);
    if (IsNew) {
      db.Execute(
          "Insert Into Company_Claims (Claim_id, Contract_id, Date_From, Date_To, Claim_Date, Claim_Type) "
          "Values (?, ?, ?, ?, ?, ?)",
          db::Row{work.Claim_id, work.Contract_id, work.Date_From, work.Date_To, work.Claim_Date,
                  work.Claim_Type});
    } else if (db.Execute("Update Company_Claims Set Contract_id = ?, Date_From = ?, Date_To = ?, "
                          "Claim_Date = ?, Claim_Type = ? Where Claim_id = ?",
                          db::Row{work.Contract_id, work.Date_From, work.Date_To, work.Claim_Date,
                                  work.Claim_Type, work.Claim_id}) != 1) {
      return NoLongerStored(work.Claim_id);
    }
    ClaimResult done;
    done.Done = true;
    done.Stamped = db.Execute(
        "Update Bills_a Set Claim_id = ? Where Deleted = 0 And Bill_type = ? And Contract_id = ? "
        "And Bill_date >= ? And Bill_date <= ? And Coalesce(Claim_id, 0) = 0",
        db::Row{work.Claim_id, core::kInsuredBill, work.Contract_id, work.Date_From, work.Date_To});
    // The count of bills the claim holds, kept with it as the screen counts them.
    work.Bills_Count = static_cast<int32_t>(ClaimBillTotals(db, work.Claim_id).Bills);
    db.Execute("Update Company_Claims Set Bills_Count = ? Where Claim_id = ?",
               db::Row{work.Bills_Count, work.Claim_id});
    return done;
  });
  if (r.Done) Claim = work;
  return r;
}

ClaimResult DeleteClaim(lib::Tx11AdoConnection& Conn, int32_t Claim_id) {
  return InClaimTransaction(Conn, "DeleteClaim", [&](db::Connection& db) {
    ClaimResult r;
    r.Done = db.Execute("Delete From Company_Claims Where Claim_id = ?", db::Row{Claim_id}) == 1;
    return r.Done ? r : NoLongerStored(Claim_id);
  });
}

ClaimResult UnstampClaim(lib::Tx11AdoConnection& Conn, int32_t Contract_id, int32_t Claim_id) {
  return InClaimTransaction(Conn, "UnstampClaim", [&](db::Connection& db) {
    ClaimResult r;
    r.Done = true;
    r.Stamped = db.Execute("Update Bills_a Set Claim_id = 0 Where Contract_id = ? And Claim_id = ?",
                           db::Row{Contract_id, Claim_id});
    return r;
  });
}

std::vector<CompanyClaim> LoadClaims(db::Connection& Db) {
  std::vector<CompanyClaim> claims;
  for (const db::Row& row : Db.Query("Select Claim_id, Contract_id, Date_From, Date_To, Claim_Date, "
                                     "Bills_Count, Claim_Type From Company_Claims Order By Claim_id")
                                .rows) {
    auto at = [&](size_t i) { return static_cast<int32_t>(IntOf(row[i])); };
    claims.push_back({at(0), at(1), at(2), at(3), at(4), at(5), at(6)});
  }
  return claims;
}

ClaimTotals ClaimBillTotals(db::Connection& Db, int32_t Claim_id) {
  db::Result r = Db.Query(
      "Select Count(*), Sum(Total_Cost), Sum(Co_disc), Sum(Pat_disc) From Bills_a Where Deleted = 0 And "
      "Claim_id = ?",
      db::Row{Claim_id});
  ClaimTotals t;
  const db::Row& row = r.rows.at(0);
  t.Bills = IntOf(row[0]);
  if (!row[1].IsNull()) t.Total_Cost = row[1].AsCurrency();
  if (!row[2].IsNull()) t.Co_disc = row[2].AsCurrency();
  if (!row[3].IsNull()) t.Pat_disc = row[3].AsCurrency();
  return t;
}

ContractCompany ContractCompanyNames(db::Connection& Db, int32_t Contract_id) {
  db::Result r = Db.Query(
      "Select Company.Name_a, Company.Name_e From company_Contracts Left Join Company "
      "On Company.Company_id = company_Contracts.Company_id Where company_Contracts.Contract_id = ?",
      db::Row{Contract_id});
  if (r.rows.empty()) return {};
  auto text = [](const db::Variant& v) { return v.IsEmptyOrNull() ? std::string() : v.AsText(); };
  return {text(r.rows[0][0]), text(r.rows[0][1])};
}

std::vector<ClaimTypeRow> LoadClaimTypes(db::Connection& Db) {
  static constexpr const char* kClaimTypesSql = "Select Item_id, Name_e From TCliamType Order By Item_id";
  db::Result r = Db.Query(kClaimTypesSql);
  if (r.rows.empty()) {
    try {
      db::Transaction tx(Db);
      Db.Execute("Insert Into TCliamType (Item_id, Name_e) Values (0, 'Paper')");
      Db.Execute("Insert Into TCliamType (Item_id, Name_e) Values (2, 'Waseel')");
      tx.Commit();
    } catch (const std::exception&) {
    }
    r = Db.Query(kClaimTypesSql);
  }
  std::vector<ClaimTypeRow> types;
  for (const db::Row& row : r.rows) types.push_back({row[0].AsText(), row[1].AsText()});
  return types;
}

}  // namespace accounts
