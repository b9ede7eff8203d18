/*
 * Builds the SQL text and bound values of the pickers and the last-visit dialog, and runs nothing
 * itself. The two patient lists start from fixed joins and conditions, take the search boxes
 * through Append and end with their order. Values meet their "?" markers by position, so text and
 * Params must grow together and in the same order.
 */
#include "care/pickers/pickers_records.h"

#include "core/criteria.h"
#include "platform/db/ascii_text.h"

namespace care {

namespace {

// Outer joins keep a patient listed when the file type or nationality is not set. The text expects
// Customers under the alias a.
constexpr const char* kFileTypeAndNationality =
    " LEFT OUTER JOIN FileTypes b ON a.File_type = b.Item_id"
    " LEFT OUTER JOIN LNational c ON a.National_id = c.Item_id";
constexpr const char* kNameColumns =
    "b.Name_e AS TypeName_e, b.Name_a AS TypeName_a, c.Name_e AS NatName_e, c.Name_a AS NatName_a";

// The bill's header with its type, patient, file type and doctor; deleted bills are shown too.
constexpr const char* kLastBillSql =
    "SELECT Bills_a.Bill_type, Bills_a.Cust_id, Bills_a.Bill_date, Bills_a.Bill_time, "
    "BillTypes.Name_a AS BillTypeA, BillTypes.Name_e AS BillTypeE, Bills_a.Bill_id, Bills_a.Amount, "
    "Bills_a.Deleted, Customers.Cust_name, Customers.Cust_name_e, Customers.File_id, "
    "FileTypes.Name_a AS FileTypeA, FileTypes.Name_e AS FileTypeE, "
    "Bills_a.Total_Cost - Bills_a.Co_disc - Bills_a.Pat_disc AS NetCost, "
    "Doctors.Name_a AS DocNameA, Doctors.Name_e AS DocNameE "
    "FROM Bills_a"
    " LEFT OUTER JOIN BillTypes ON Bills_a.Bill_type = BillTypes.Item_id"
    " LEFT OUTER JOIN Customers ON Bills_a.Cust_id = Customers.Cust_id"
    " LEFT OUTER JOIN FileTypes ON Customers.File_type = FileTypes.Item_id"
    " LEFT OUTER JOIN Doctors ON Bills_a.Doctor_id = Doctors.Doctor_id";

// The statement must already have a WHERE, since the added text begins with AND. The parentheses
// hold an OR inside the criteria together; without them, a match on its second half would bring in
// rows the earlier conditions exclude.
void Append(core::TSqlQuery& q, const core::TSqlCriteria& c) {
  if (c.Empty()) return;
  q.SQL += " AND (" + c.Text + ")";
  q.Params.insert(q.Params.end(), c.Params.begin(), c.Params.end());
}

}  // namespace

core::TSqlCriteria PatientSearchCriteria(const masterdata::TPatientSearch& Search) {
  core::TSqlCriteria where;
  const std::string pattern = masterdata::NameFamilyPattern(Search.Name, Search.Family);
  if (!pattern.empty()) where.Add(core::TypedNameCriteria("a.Cust_name_e", "a.Cust_name", pattern), true);
  const std::string phone(db::detail::Trim(Search.Phone));
  // The outer wildcards are added after the typed text is converted, so they stay wildcards: 555
  // is bound as %555% and matches anywhere in the number. A box of blanks trims to nothing and
  // adds no condition.
  if (!phone.empty())
    where.Add(
        {"a.Phone LIKE ?" + std::string(core::kLikeEscape), {"%" + core::TypedLikePattern(phone) + "%"}},
        true);
  if (const int64_t file = core::TypedPositiveNumber(Search.FileNumber); file > 0)
    where.Add({"a.File_id = ?", {file}}, true);
  return where;
}

core::TSqlQuery CashPatientsQuery(const masterdata::TPatientSearch& Search, std::optional<int32_t> ClassId) {
  core::TSqlQuery q;
  q.SQL = std::string("SELECT a.*, ") + kNameColumns +
          ", d.Name_e AS ClassName_e, d.Name_a AS ClassName_a FROM Customers a" + kFileTypeAndNationality +
          " LEFT OUTER JOIN Classes d ON a.Class_id = d.Class_id WHERE (a.Is_active <> 0)";
  Append(q, PatientSearchCriteria(Search));
  // An absent ClassId means every class; a value of 0 would still be compared as class 0.
  if (ClassId) Append(q, {"a.Class_id = ?", {*ClassId}});
  // The number settles the order of patients with the same name.
  q.SQL += " ORDER BY a.Cust_name, a.Cust_id";
  return q;
}

core::TSqlQuery ContractMembersQuery(int32_t ContractId, int32_t ClassId, int Today,
                                     const masterdata::TPatientSearch& Search) {
  core::TSqlQuery q;
  q.SQL = std::string("SELECT a.*, ") + kNameColumns +
          ", z.Contract_id, z.Contract_Class_id AS Contract_class_ID, z.Contract_Card_id AS Contract_Card_ID"
          " FROM Customer_Contracts z"
          " INNER JOIN Customers a ON a.Cust_id = z.Cust_id" +
          kFileTypeAndNationality +
          " INNER JOIN company_Contracts d ON d.Contract_id = z.Contract_id"
          " WHERE (a.Is_active <> 0) AND (z.Contract_id = ?) AND (z.Contract_Class_id = ?)"
          " AND (d.Date_Start <= ?) AND (d.Date_Stop >= ?)";
  // This assignment replaces the whole list, so it must come before Append, whose values follow
  // the four markers above. Contract 7, class 3 and phone 555 give 7, 3, Today, Today, %555%.
  q.Params = {ContractId, ClassId, Today, Today};
  Append(q, PatientSearchCriteria(Search));
  q.SQL += " ORDER BY a.Cust_name, a.Cust_id";
  return q;
}

// Either date is enough to end a contract, and both comparisons are strict, so one ending Today
// stays active until tomorrow.
core::TSqlQuery ExpireContractsStatement(int Today) {
  return {
      "UPDATE company_Contracts SET Is_active = 0 WHERE (Is_active <> 0) AND ((Date_End < ?) OR (Date_Stop < "
      "?))",
      {Today, Today}};
}

core::TSqlQuery ContractsRunningQuery(int Today) {
  return {
      "SELECT Contract_id, Contract_Name_a, Contract_Name_e FROM company_Contracts"
      " WHERE (Date_Stop >= ?) AND (Date_Start <= ?) ORDER BY Contract_id",
      {Today, Today}};
}

// Only text is returned: the markers in Where remain, and the caller must bind Where.Params when
// opening it, as TLastPatientInfo::Fill does.
std::string LastBillSql(const core::TSqlCriteria& Where, std::string_view OrderText) {
  std::string sql = kLastBillSql;
  if (!Where.Empty()) sql += " WHERE " + Where.Text;
  if (!OrderText.empty()) sql += " ORDER BY " + std::string(OrderText);
  return sql + " LIMIT 1";
}

}  // namespace care
