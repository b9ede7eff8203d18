#include "masterdata/contract_classes/contract_class_terms.h"

#include <vector>

#include "platform/db/connection.h"
#include "platform/db/variant.h"

namespace masterdata {

void SeedClassTerms(db::Connection& Conn, int32_t ContractId, int32_t ClassId) {
  // The VAT ratios come from the groups and services as they stand (the insured price look-up reads them
  // here); a class seeded with 0 would bill its lines without the VAT the services carry.
  db::Transaction tx(Conn);
  Conn.Execute(
      "INSERT INTO Classes_Group_Info (Class_id, Contract_id, Group_id, Discount, Bear_Percent, Bear_Amount, "
      "Max_Day_Bear, Coverage, Bear_Type, VAT) "
      "SELECT ?, ?, P.Item_id, -1, -1, -1, -1, -1, 0, COALESCE(P.VAT, 0) FROM Proc_a P "
      "WHERE NOT EXISTS (SELECT 1 FROM Classes_Group_Info G "
      "WHERE G.Class_id = ? AND G.Contract_id = ? AND G.Group_id = P.Item_id)",
      std::vector<db::Variant>{ClassId, ContractId, ClassId, ContractId});
  // A service already present under the class is matched by itself, not by its whole group, so a class
  // that lacks a few services of a group still gets them.
  Conn.Execute(
      "INSERT INTO Classes_Service_Info (Class_id, Contract_id, Group_id, Proc_id, Is_Excepted, Discount, "
      "Bear_Percent, Bear_Amount, Coverage, VAT) "
      "SELECT ?, ?, P.Group_id, P.Proc_id, 0, -1, -1, -1, -1, COALESCE(P.VAT, 0) FROM Proc_b P "
      "WHERE NOT EXISTS (SELECT 1 FROM Classes_Service_Info S "
      "WHERE S.Class_id = ? AND S.Contract_id = ? AND S.Group_id = P.Group_id AND S.Proc_id = P.Proc_id)",
      std::vector<db::Variant>{ClassId, ContractId, ClassId, ContractId});
  tx.Commit();
}

void DeleteContractClass(db::Connection& Conn, int32_t ContractId, int32_t ClassId) {
  const std::vector<db::Variant> key{ContractId, ClassId};
  db::Transaction tx(Conn);
  Conn.Execute("DELETE FROM Customer_Contracts WHERE Contract_id = ? AND Contract_Class_id = ?", key);
  Conn.Execute("DELETE FROM Classes_Group_Info WHERE Contract_id = ? AND Class_id = ?", key);
  Conn.Execute("DELETE FROM Classes_Service_Info WHERE Contract_id = ? AND Class_id = ?", key);
  Conn.Execute("DELETE FROM Contract_Classes WHERE Contract_id = ? AND Class_id = ?", key);
  tx.Commit();
}

bool ContractClassHasInvoices(db::Connection& Conn, int32_t ContractId, int32_t ClassId) {
  const db::Result r =
      Conn.Query("SELECT COUNT(*) FROM Bills_a WHERE Contract_id = ? AND Contract_class_id = ?",
                 std::vector<db::Variant>{ContractId, ClassId});
  return !r.rows.empty() && r.rows[0][0].AsInt() > 0;
}

void CopyGroupTermsToAllGroups(db::Connection& Conn, int32_t ContractId, int32_t ClassId,
                               const TGroupTerms& Terms) {
  Conn.Execute(
      "UPDATE Classes_Group_Info SET Discount = ?, Bear_Percent = ?, Bear_Amount = ?, Max_Day_Bear = ?, "
      "Coverage = ?, Bear_Type = ? WHERE Class_id = ? AND Contract_id = ?",
      std::vector<db::Variant>{Terms.Discount, Terms.Bear_Percent, Terms.Bear_Amount, Terms.Max_Day_Bear,
                               Terms.Coverage, Terms.Bear_Type, ClassId, ContractId});
}

}  // namespace masterdata
