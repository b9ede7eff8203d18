/*
 * Builds the SQL text and the bound values of two patient lists; nothing is executed here. Both
 * lists start from the same columns and joins and add their own conditions. Values go into Params
 * in the order in which their markers appear in Sql, and the two orders must stay equal because
 * the markers carry no names.
 */
#include "masterdata/class_members/patient_lists.h"

#include "core/criteria.h"
#include "platform/db/ascii_text.h"

namespace masterdata {

namespace {

constexpr const char* kPatientColumns =
    "SELECT c.Cust_id, c.File_id, c.File_type, c.Cust_name, c.Cust_name_e, c.Reg_date, c.Birth_date, "
    "c.National_id, f.Name_a AS FileTypeA, f.Name_e AS FileTypeE, n.Name_a AS NationalA, "
    "n.Name_e AS NationalE";
// Outer joins keep a patient whose file type or nationality has no matching row.
constexpr const char* kPatientJoins =
    " LEFT OUTER JOIN FileTypes f ON f.Item_id = c.File_type"
    " LEFT OUTER JOIN LNational n ON n.Item_id = c.National_id";

}  // namespace

TPatientQuery ClassMembersQuery(int32_t ContractId, int32_t ClassId) {
  TPatientQuery q;
  q.Sql = std::string(kPatientColumns) +
          ", m.Contract_Card_id FROM Customers c"
          " INNER JOIN Customer_Contracts m ON m.Cust_id = c.Cust_id" +
          kPatientJoins +
          " WHERE m.Contract_id = ? AND m.Contract_Class_id = ? AND c.Is_active <> 0"
          " ORDER BY c.Cust_name, c.Cust_id";
  q.Params = {ContractId, ClassId};
  return q;
}

std::string NameFamilyPattern(const std::string& Name, const std::string& Family) {
  const std::string name(db::detail::Trim(Name)), family(db::detail::Trim(Family));
  if (name.empty() && family.empty()) return {};
  if (family.empty()) return core::TypedLikePattern(name) + "%";
  if (name.empty()) return "%" + core::TypedLikePattern(family);
  // No wildcard is added after the family, so it has to match the end of the stored name.
  return core::TypedLikePattern(name) + "%" + core::TypedLikePattern(family);
}

TPatientQuery CandidatesQuery(int32_t ContractId, const TPatientSearch& Search) {
  TPatientQuery q;
  // Membership in any class of the contract rules a patient out, not just in the class being
  // filled.
  q.Sql = std::string(kPatientColumns) + " FROM Customers c" + kPatientJoins +
          " WHERE c.Is_active <> 0 AND NOT EXISTS (SELECT 1 FROM Customer_Contracts m"
          " WHERE m.Cust_id = c.Cust_id AND m.Contract_id = ?)";
  q.Params = {ContractId};
  const std::string pattern = NameFamilyPattern(Search.Name, Search.Family);
  if (const core::TSqlCriteria name = core::TypedNameCriteria("c.Cust_name_e", "c.Cust_name", pattern);
      !name.Empty()) {
    // The brackets keep an OR inside the name condition from bypassing the conditions before it.
    q.Sql += " AND (" + name.Text + ")";
    q.Params.insert(q.Params.end(), name.Params.begin(), name.Params.end());
  }
  const std::string phone(db::detail::Trim(Search.Phone));
  if (!phone.empty()) {
    q.Sql += " AND c.Phone LIKE ?" + std::string(core::kLikeEscape);
    q.Params.emplace_back("%" + core::TypedLikePattern(phone) + "%");
  }
  if (const int64_t file = core::TypedPositiveNumber(Search.FileNumber); file > 0) {
    q.Sql += " AND c.File_id = ?";
    q.Params.emplace_back(file);
  }
  q.Sql += " ORDER BY c.Cust_name, c.Cust_id";
  return q;
}

}  // namespace masterdata
