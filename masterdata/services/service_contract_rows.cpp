/*
 * Builds the SQL that keeps contract terms and prices in step with groups and services, and hands
 * each batch to RunStatements. The inserts draw their rows from Contract_Classes and skip
 * contracts that a Not Exists test finds already served, so a second run adds nothing. Values are
 * bound by position, which is why a key appears once for the new row and again for the test.
 */
#include "masterdata/services/service_contract_rows.h"

#include "masterdata/services/run_statements.h"

namespace masterdata {

bool SeedGroupTerms(lib::Tx11AdoConnection& Conn, int32_t GroupId, db::Currency Vat) {
  // The test looks at the contract, not at the class: a contract whose classes were set up one by one
  // keeps the classes that were left without the group as they are.
  return RunStatements(
      Conn, {{"Insert Into Classes_Group_Info (Class_id, Contract_id, Group_id, Discount, Bear_Percent, "
              "Bear_Amount, Max_Day_Bear, Coverage, Bear_Type, VAT) "
              "Select Class_id, Contract_id, ?, -1, -1, -1, -1, -1, 0, ? From Contract_Classes "
              "Where Not Exists (Select 1 From Classes_Group_Info Where (Classes_Group_Info.Group_id = ?) "
              "And (Classes_Group_Info.Contract_id = Contract_Classes.Contract_id))",
              {GroupId, Vat, GroupId}}});
}

bool AddServiceToContracts(lib::Tx11AdoConnection& Conn, int32_t GroupId, int32_t ProcId, int32_t Cost,
                           db::Currency Vat) {
  // Contract_Classes has one row per class, so the price insert needs Distinct: a contract with
  // three classes gets three terms rows but one price row. The two tests are independent, so a
  // contract that has terms but no price still gets its price.
  return RunStatements(
      Conn,
      {{"Insert Into Classes_Service_Info (Class_id, Contract_id, Group_id, Proc_id, Is_Excepted, Discount, "
        "Bear_Percent, Bear_Amount, Coverage, VAT) "
        "Select Class_id, Contract_id, ?, ?, 1, -1, -1, -1, 0, ? From Contract_Classes "
        "Where Not Exists (Select 1 From Classes_Service_Info Where (Classes_Service_Info.Group_id = ?) "
        "And (Classes_Service_Info.Proc_id = ?) "
        "And (Classes_Service_Info.Contract_id = Contract_Classes.Contract_id))",
        {GroupId, ProcId, Vat, GroupId, ProcId}},
       {"Insert Into Contract_Service_Cost (Contract_id, Group_id, Proc_id, Cost, VAT) "
        "Select Distinct Contract_id, ?, ?, ?, ? From Contract_Classes "
        "Where Not Exists (Select 1 From Contract_Service_Cost Where (Contract_Service_Cost.Group_id = ?) "
        "And (Contract_Service_Cost.Proc_id = ?) "
        "And (Contract_Service_Cost.Contract_id = Contract_Classes.Contract_id))",
        {GroupId, ProcId, Cost, Vat, GroupId, ProcId}}});
}

// Matches on the number alone, whatever the group. Rows already stored under NewProcId would mix
// with the moved ones, so the caller must pass a free number.
bool RenumberServiceRows(lib::Tx11AdoConnection& Conn, int32_t OldProcId, int32_t NewProcId) {
  return RunStatements(
      Conn, {{"Update Classes_cost Set Proc_id = ? Where Proc_id = ?", {NewProcId, OldProcId}},
             {"Update Classes_Service_Info Set Proc_id = ? Where Proc_id = ?", {NewProcId, OldProcId}},
             {"Update Contract_Service_Cost Set Proc_id = ? Where Proc_id = ?", {NewProcId, OldProcId}}});
}

// The discounts are cleared by number only, the contract tables by group and number, so GroupId
// must be the group those rows are stored under.
bool DeleteServiceRows(lib::Tx11AdoConnection& Conn, int32_t GroupId, int32_t ProcId) {
  return RunStatements(
      Conn,
      {{"Delete From Classes_cost Where Proc_id = ?", {ProcId}},
       {"Delete From Classes_Service_Info Where (Group_id = ?) And (Proc_id = ?)", {GroupId, ProcId}},
       {"Delete From Contract_Service_Cost Where (Group_id = ?) And (Proc_id = ?)", {GroupId, ProcId}}});
}

bool DeleteGroupTerms(lib::Tx11AdoConnection& Conn, int32_t GroupId) {
  return RunStatements(Conn, {{"Delete From Classes_Group_Info Where Group_id = ?", {GroupId}}});
}

}  // namespace masterdata
