/*
 * Copies a contract's details to another contract with INSERT ... SELECT statements, and builds on
 * that to create the contract that follows an existing one. ExtendContract works out the new
 * period, takes a key, checks for overlaps, inserts the contract row and then calls
 * ReplaceContractDetails to fill it. The statements depend on each other's rows, so their order
 * matters and a failure part way must be undone by the caller's transaction.
 */
#include "masterdata/contracts/contract_copy.h"

#include <string>

#include "library/int_date.h"
#include "library/tx11_ado_connection.h"
#include "masterdata/contracts/contract_rules.h"
#include "platform/db/connection.h"

namespace masterdata {

namespace {

int64_t CountOf(db::Connection& Conn, const std::string& Sql, const db::Row& Params) {
  db::Result r = Conn.Query(Sql, Params);
  return r.rows.empty() ? 0 : r.rows[0][0].AsInt();
}

}  // namespace

bool ContractHasDetails(db::Connection& Conn, int ContractId) {
  int64_t total = 0;
  for (const char* table :
       {"Customer_Contracts", "Classes_Group_Info", "Classes_Service_Info", "Contract_Classes"})
    total += CountOf(Conn, std::string("SELECT COUNT(*) FROM ") + table + " WHERE Contract_id = ?",
                     db::Row{ContractId});
  return total > 0;
}

void ReplaceContractDetails(db::Connection& Conn, int SourceId, int TargetId, bool CopyPatients) {
  // Emptying the target first would leave nothing to copy.
  if (SourceId == TargetId) return;
  // The target's old rows go before the copies come in, so the two sets never mix under one
  // Contract_id.
  DeleteContractDetails(Conn, TargetId);
  // The EXISTS test keeps the target's own flag when the source contract is not found; the
  // subquery alone would then set it to NULL.
  Conn.Execute(
      "UPDATE company_Contracts SET HasSpecialCost = (SELECT S.HasSpecialCost FROM company_Contracts S "
      "WHERE S.Contract_id = ?) WHERE Contract_id = ? AND EXISTS (SELECT 1 FROM company_Contracts S "
      "WHERE S.Contract_id = ?)",
      db::Row{SourceId, TargetId, SourceId});
  // The target id is written as a number: a bound value in a SELECT list has no type PostgreSQL could infer.
  const std::string target = std::to_string(TargetId);
  const db::Row source{SourceId};
  Conn.Execute("INSERT INTO Contract_Service_Cost (Contract_id, Group_id, Proc_id, Cost, VAT) SELECT " +
                   target + ", Group_id, Proc_id, Cost, VAT FROM Contract_Service_Cost WHERE Contract_id = ?",
               source);
  // Classes keep their Class_id under the new Contract_id, so the group terms, service terms and
  // memberships copied below, which carry the same class numbers, still match them.
  Conn.Execute(
      "INSERT INTO Contract_Classes (Class_id, Contract_id, Name_a, Name_e, Day_Coverage, Year_Coverage, "
      "Chronic_Year_Coverage, Max_Day_Bear, Must_pay, IsMaxDayBear) SELECT Class_id, " +
          target +
          ", Name_a, Name_e, Day_Coverage, Year_Coverage, Chronic_Year_Coverage, Max_Day_Bear, Must_pay, "
          "IsMaxDayBear FROM Contract_Classes WHERE Contract_id = ?",
      source);
  Conn.Execute(
      "INSERT INTO Classes_Group_Info (Class_id, Contract_id, Group_id, Discount, Bear_Percent, Bear_Amount, "
      "Max_Day_Bear, Coverage, Bear_Type, VAT) SELECT Class_id, " +
          target +
          ", Group_id, Discount, Bear_Percent, Bear_Amount, Max_Day_Bear, Coverage, Bear_Type, VAT "
          "FROM Classes_Group_Info WHERE Contract_id = ?",
      source);
  Conn.Execute(
      "INSERT INTO Classes_Service_Info (Class_id, Contract_id, Group_id, Proc_id, Is_Excepted, Discount, "
      "Bear_Percent, Bear_Amount, Coverage, VAT) SELECT Class_id, " +
          target +
          ", Group_id, Proc_id, Is_Excepted, Discount, Bear_Percent, Bear_Amount, Coverage, VAT "
          "FROM Classes_Service_Info WHERE Contract_id = ?",
      source);
  if (CopyPatients)
    Conn.Execute(
        "INSERT INTO Customer_Contracts (Cust_id, Contract_id, Contract_Class_id, Contract_Card_id) "
        "SELECT Cust_id, " +
            target +
            ", Contract_Class_id, Contract_Card_id FROM Customer_Contracts "
            "WHERE Contract_id = ?",
        source);
}

// Example: 1 January to 31 December 2023 has a length of 364, so the next period starts on 1
// January 2024 and ends 364 days later, on 30 December 2024, because 2024 is a leap year.
ContractPeriod ExtendedPeriod(int Start, int Stop) {
  const double start = lib::IntToDate(Start).days, stop = lib::IntToDate(Stop).days;
  const int length = static_cast<int>(stop - start);
  ContractPeriod p;
  p.Start = lib::DateToInt(db::DateTime{stop + 1});
  p.End = lib::DateToInt(db::DateTime{stop + 1 + length});
  return p;
}

ExtendResult ExtendContract(lib::Tx11AdoConnection& Conn, int ContractId, int Today) {
  db::Connection& database = Conn.Database();
  // The LEFT JOIN keeps a contract whose company row is missing, so an empty result means that the
  // contract itself does not exist.
  db::Result old = database.Query(
      "SELECT C.Company_id, C.Date_Start, C.Date_Stop, P.Name_a, P.Name_e FROM company_Contracts C "
      "LEFT JOIN Company P ON P.Company_id = C.Company_id WHERE C.Contract_id = ?",
      db::Row{ContractId});
  ExtendResult result;
  if (old.rows.empty()) return result;
  const db::Row& o = old.rows[0];
  const int companyId = static_cast<int>(o[0].AsInt());
  const int start = static_cast<int>(o[1].AsInt()), stop = static_cast<int>(o[2].AsInt());
  // A period without real days cannot be followed: refused like an overlapping one.
  if (lib::IntToDate(start).days == 0 || lib::IntToDate(stop).days == 0 || stop < start) {
    result.Overlaps = true;
    return result;
  }
  const ContractPeriod period = ExtendedPeriod(start, stop);

  // The key and the period check under one lock, so another session cannot take either meanwhile.
  db::Variant next = Conn.GetNextID("company_Contracts", "Contract_id", "");
  if (next.IsEmpty()) throw db::Error(Conn.ErrorMessage);
  const int newId = static_cast<int>(next.AsInt());
  // The old contract is counted too, but its stop day is the day before period.Start, so it does
  // not overlap its own successor. The new number has no row yet.
  if (CountContractOverlaps(database, companyId, newId, period.Start, period.End) > 0) {
    result.Overlaps = true;
    return result;
  }
  // Date_End and Date_Stop both take the new end, so the contract begins as one not stopped early.
  // HasSpecialCost is left out here because ReplaceContractDetails sets it.
  database.Execute(
      "INSERT INTO company_Contracts (Contract_id, Company_id, Is_active, IC_id, Policy_id, "
      "Responsible_Name_a, "
      "Responsible_Name_e, Payment_type, Bear_Type, Notes, Contract_Name_a, Contract_Name_e, Date_Contract, "
      "Date_Start, Date_End, Date_Stop, ExtendedContract_id, ShowWarning) SELECT " +
          std::to_string(newId) +
          ", Company_id, Is_active, IC_id, Policy_id, Responsible_Name_a, Responsible_Name_e, Payment_type, "
          "Bear_Type, Notes, ?, ?, " +
          std::to_string(Today) + ", " + std::to_string(period.Start) + ", " + std::to_string(period.End) +
          ", " + std::to_string(period.End) + ", -1, 1 FROM company_Contracts WHERE Contract_id = ?",
      db::Row{o[3].AsText(), o[4].AsText(), ContractId});
  // Must follow the insert: its UPDATE of HasSpecialCost needs the new contract's row to be there.
  ReplaceContractDetails(database, ContractId, newId, true);
  database.Execute(
      "UPDATE company_Contracts SET ShowWarning = 0, ExtendedContract_id = ? WHERE Contract_id = ?",
      db::Row{newId, ContractId});
  result.NewContractId = newId;
  return result;
}

}  // namespace masterdata
