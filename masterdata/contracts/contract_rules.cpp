/*
 * Holds the date rules of contracts as plain functions and the statements that write, delete or
 * count contract rows. The deletes work from the bottom up: DeleteCompany and DeleteContract both
 * clear the dependent tables through DeleteContractDetails before they remove the rows above.
 */
#include "masterdata/contracts/contract_rules.h"

#include <string>

#include "platform/db/connection.h"

namespace masterdata {

namespace {

int64_t CountOf(db::Connection& Conn, std::string_view Sql, const db::Row& Params) {
  db::Result r = Conn.Query(Sql, Params);
  return r.rows.empty() ? 0 : r.rows[0][0].AsInt();
}

}  // namespace

void DeleteContractDetails(db::Connection& Conn, int ContractId) {
  // Memberships first, the classes last.
  for (const char* table : {"Customer_Contracts", "Classes_Group_Info", "Classes_Service_Info",
                            "Contract_Service_Cost", "Contract_Classes"})
    Conn.Execute(std::string("DELETE FROM ") + table + " WHERE Contract_id = ?", db::Row{ContractId});
}

// Each of the first two tests looks for one end of the new period inside a stored one, the last
// two for a stored end inside the new period. For 10 to 20, a stored 20 to 30 counts because 20
// lies in both, while 21 to 30 does not.
int64_t CountContractOverlaps(db::Connection& Conn, int CompanyId, int ContractId, int Start, int Stop) {
  return CountOf(Conn,
                 "SELECT COUNT(*) FROM company_Contracts WHERE Company_id = ? AND Contract_id <> ? AND ("
                 "(Date_Start <= ? AND ? <= Date_Stop) OR (Date_Start <= ? AND ? <= Date_Stop) OR "
                 "(? <= Date_Start AND Date_Start <= ?) OR (? <= Date_Stop AND Date_Stop <= ?))",
                 db::Row{CompanyId, ContractId, Start, Start, Stop, Stop, Start, Stop, Start, Stop});
}

int AdjustedDateStop(bool Inserting, int OldEnd, int OldStop, int NewEnd, int CurrentStop) {
  if (Inserting) return NewEnd;
  // With end and stop both at 100, a new end of 120 moves the stop to 120; had the contract been
  // stopped at 80, it would stay at 80.
  if (OldStop == OldEnd && NewEnd != OldEnd) return NewEnd;
  return CurrentStop;
}

int ContractDatesMessage(int Start, int End) {
  // Tested first, because a missing end of 0 would otherwise be reported as an end before the
  // start.
  if (Start == 0 || End == 0) return 2;
  // Equal dates are refused too, so a contract covers at least two days when it is entered.
  if (Start >= End) return 3;
  return 0;
}

void RenameCompanyContracts(db::Connection& Conn, int CompanyId, std::string_view Name_a,
                            std::string_view Name_e) {
  Conn.Execute("UPDATE company_Contracts SET Contract_Name_a = ?, Contract_Name_e = ? WHERE Company_id = ?",
               db::Row{std::string(Name_a), std::string(Name_e), CompanyId});
}

void AddMissingContractServices(db::Connection& Conn, int ContractId) {
  // The id is written as a number: a bound value in the SELECT list has no type PostgreSQL could infer.
  const std::string id = std::to_string(ContractId);
  // NOT EXISTS leaves prices already set untouched, so running this again adds rows only for
  // services that came in since.
  Conn.Execute(
      "INSERT INTO Contract_Service_Cost (Contract_id, Group_id, Proc_id, Cost) "
      "SELECT " +
      id +
      ", B.Group_id, B.Proc_id, B.Cost FROM Proc_b B WHERE NOT EXISTS ("
      "SELECT 1 FROM Contract_Service_Cost C WHERE C.Contract_id = " +
      id + " AND C.Group_id = B.Group_id AND C.Proc_id = B.Proc_id)");
}

bool StopContract(db::Connection& Conn, int ContractId, int Today) {
  // The date test sits in the UPDATE itself, so the number of changed rows tells whether the
  // contract was stopped; a second call on the same day changes nothing.
  return Conn.Execute("UPDATE company_Contracts SET Date_Stop = ? WHERE Contract_id = ? AND ? < Date_Stop",
                      db::Row{Today, ContractId, Today}) > 0;
}

void DeleteContract(db::Connection& Conn, int ContractId) {
  DeleteContractDetails(Conn, ContractId);
  Conn.Execute("DELETE FROM company_Contracts WHERE Contract_id = ?", db::Row{ContractId});
  // Puts back the values a contract has before it is extended, so its ExtendedContract_id does not
  // point at a deleted row.
  Conn.Execute(
      "UPDATE company_Contracts SET ShowWarning = 1, ExtendedContract_id = -1 WHERE ExtendedContract_id = ?",
      db::Row{ContractId});
}

void DeleteCompany(db::Connection& Conn, int CompanyId) {
  // The numbers are read while the contracts still exist: the detail tables are cleared by
  // Contract_id, not by company.
  db::Result contracts =
      Conn.Query("SELECT Contract_id FROM company_Contracts WHERE Company_id = ?", db::Row{CompanyId});
  for (const db::Row& r : contracts.rows) DeleteContractDetails(Conn, static_cast<int>(r[0].AsInt()));
  Conn.Execute("DELETE FROM company_Contracts WHERE Company_id = ?", db::Row{CompanyId});
  Conn.Execute("DELETE FROM Company WHERE Company_id = ?", db::Row{CompanyId});
}

bool ContractHasInvoices(db::Connection& Conn, int ContractId) {
  return CountOf(Conn, "SELECT COUNT(*) FROM Bills_a WHERE Contract_id = ?", db::Row{ContractId}) > 0;
}

bool CompanyHasInvoices(db::Connection& Conn, int CompanyId) {
  return CountOf(Conn,
                 "SELECT COUNT(*) FROM Bills_a WHERE Contract_id IN "
                 "(SELECT Contract_id FROM company_Contracts WHERE Company_id = ?)",
                 db::Row{CompanyId}) > 0;
}

}  // namespace masterdata
