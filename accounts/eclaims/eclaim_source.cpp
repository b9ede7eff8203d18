/*
 * Builds and runs the one select statement behind both the bill search and the re-reading of a
 * single bill. Columns() holds the select list as pairs of expression and name, kFrom the joins
 * and kBillCondition the test a bill must pass in either case. EClaimSearchCriteria extends that
 * condition with the search's own filters, EClaimSourceSQL puts the text together, and the two
 * query functions bind the values. Since both go through the same statement, their rows have the
 * same columns in the same order.
 */
#include "accounts/eclaims/eclaim_source.h"

#include <utility>

#include "core/bill_kinds.h"
#include "library/text_routines.h"

namespace accounts {
namespace {

struct SourceColumn {
  const char* expression;
  const char* name;
};

// The diagnosis code is matched by its text, which the code list does not keep unique: the first code row
// of that text is the one taken, so a repeated code never repeats the bill's lines.
constexpr const char* kDiagnosisOfBill =
    "(Select DiagnosisCodes.@1 From DiagnosisCodes Where DiagnosisCodes.DxCode = Bills_a.DIAGNOSISCODE "
    "Order By DiagnosisCodes.Item_id Limit 1)";

// Puts one column name into the subselect. The description and the code are fetched by two
// separate subselects; as both order by Item_id and take the first row, they describe the same
// code row.
std::string DiagnosisColumn(const char* column) {
  return lib::Replace(kDiagnosisOfBill, {"@1"}, {column}, lib::rfNone);
}

// Built on the first call and shared from then on; the static's initialisation runs once even with
// concurrent callers. The order here is the order of the select list and of EClaimSourceColumns.
// The names are also the keys staging reads values by, so a renamed entry must be renamed there
// too, or the value reads as null.
const std::vector<std::pair<std::string, std::string>>& Columns() {
  static const std::vector<std::pair<std::string, std::string>> columns = [] {
    const SourceColumn fixed[] = {
        {"Bills_a.Bill_id", "Bill_id"},
        {"Bills_a.Bill_date", "Bill_date"},
        {"Bills_a.Bill_time", "Bill_time"},
        {"Bills_a.Doctor_id", "Doctor_id"},
        {"Bills_a.Clinic_id", "Clinic_id"},
        {"Bills_a.Contract_id", "Contract_id"},
        {"Bills_a.Contract_class_id", "Contract_class_id"},
        {"Bills_a.Co_disc", "Co_disc"},
        {"Bills_a.Pat_disc", "Pat_disc"},
        {"Bills_a.Total_Cost", "Total_Cost"},
        {"Bills_a.Followup_date", "Followup_date"},
        {"Bills_a.Followup_done", "Followup_done"},
        {"Bills_a.Cust_id", "Cust_id"},
        {"Bills_a.DIAGNOSISCODE", "DIAGNOSISCODE"},
        {"Bills_a.MAINSYMPTOM", "MAINSYMPTOM"},
        {"Bills_a.SIGNIFICANTSIGN", "SIGNIFICANTSIGN"},
        {"Bills_a.OTHERCOND", "OTHERCOND"},
        {"Bills_a.DURATIONOFILLNESS", "DURATIONOFILLNESS"},
        {"Bills_a.UNITOFDURATION", "UNITOFDURATION"},
        {"Bills_a.TEMPERATURE", "TEMPERATURE"},
        {"Bills_a.BLOODPRESSURE", "BLOODPRESSURE"},
        {"Bills_a.PULSE", "PULSE"},
        {"Bills_a.RESPIRATORYRATE", "RESPIRATORYRATE"},
        {"Bills_a.WEIGH", "WEIGH"},
        {"Bills_a.LASTMENSTRUATIONPERIOD", "LASTMENSTRUATIONPERIOD"},
        {"Bills_a.Claim_id", "Claim_id"},
        {"Customers.File_id", "File_id"},
        {"Customers.Cust_name", "Cust_name"},
        {"Customers.Cust_name_e", "Cust_name_e"},
        {"COALESCE(Customers.Cust_name, '') || ' ' || COALESCE(Customers.Family_nameA, '')",
         "Full_Cust_name"},
        {"COALESCE(Customers.Cust_name_e, '') || ' ' || COALESCE(Customers.Family_nameE, '')",
         "Full_Cust_name_e"},
        {"Customers.Family_nameA", "Family_nameA"},
        {"Customers.Family_nameE", "Family_nameE"},
        {"Customers.Reg_date", "Reg_date"},
        {"Customers.National_id", "National_id"},
        {"Customers.Birth_date", "Birth_date"},
        {"Customers.Cust_Age", "Cust_Age"},
        {"Customers.Female", "Female"},
        {"Customers.Phone", "Phone"},
        {"Customers.Card_id", "Card_id"},
        {"Customers.Class_id", "Class_id"},
        {"Customers.Address", "Address"},
        {"Customers.Remarks", "Remarks"},
        {"Customers.Passport_id", "Passport_id"},
        {"Customers.Insurance_id", "Insurance_id"},
        {"Customers.Address_2", "Address_2"},
        {"Customers.City", "City"},
        {"Customers.Postal_Code", "Postal_Code"},
        {"Customers.Mobile", "Mobile"},
        {"Customers.Marital_Status", "Marital_Status"},
        {"Customers.CardRevision", "CardRevision"},
        {"Contract_Classes.Name_a", "ClassnameA"},
        {"Contract_Classes.Name_e", "ClassnameE"},
        {"company_Contracts.Company_id", "Company_id"},
        {"company_Contracts.Contract_Name_a", "Contract_Name_a"},
        {"company_Contracts.Contract_Name_e", "Contract_Name_e"},
        {"company_Contracts.Date_Start", "Date_Start"},
        {"company_Contracts.Date_End", "Date_End"},
        {"company_Contracts.IC_id", "IC_id"},
        {"company_Contracts.Policy_id", "Policy_id"},
        {"InsuranceCompany.Name_a", "InsuranceNameA"},
        {"InsuranceCompany.Name_e", "InsuranceNameE"},
        {"InsuranceCompany.PAYERID", "PAYERID"},
        {"InsuranceCompany.TPACompany_id", "TPACompany_id"},
        {"Bills_b.Row_id", "Row_id"},
        {"Bills_b.Proc_id", "Proc_id"},
        {"Bills_b.Qty", "qTY"},
        {"Bills_b.Unit_price", "Unit_price"},
        {"Bills_b.Cur_Proc_Cost", "Cur_Proc_Cost"},
        {"Bills_b.Pat_disc", "PROC_Pat_disc"},
        {"Bills_b.Co_disc", "PROC_CO_disc"},
        {"Bills_b.TOOTHNO", "TOOTHNO"},
        {"Proc_b.Name_e", "ProcName"},
        {"LNational.Name_e", "Nationality"},
        {"Doctors.Name_e", "DocNAme"},
    };
    // The pairs own their strings because the diagnosis expressions are assembled at run time and
    // could not be kept as plain pointers to literals.
    std::vector<std::pair<std::string, std::string>> all;
    for (const SourceColumn& c : fixed) all.emplace_back(c.expression, c.name);
    all.emplace_back(DiagnosisColumn("Diagnosis_Description"), "Diagnosis_Description");
    all.emplace_back(DiagnosisColumn("DxCode"), "DxCode");
    all.emplace_back("LClinic.Name_e", "ClinicNAme");
    all.emplace_back("LClinic.WaseelDepartmentCode_id", "WaseelDepartmentCode_id");
    return all;
  }();
  return columns;
}

// Bills_b is left-joined, but the inner join to Proc_b after it needs a Proc_id, so a bill without
// lines, or a line whose service is not in Proc_b, drops out. The other left joins keep the line
// and give nulls where nothing matches. A class is matched by contract as well as by Class_id, so
// a row of another contract's class is not picked up.
constexpr const char* kFrom =
    " From Bills_a"
    " Left Join company_Contracts On company_Contracts.Contract_id = Bills_a.Contract_id"
    " Left Join Customers On Customers.Cust_id = Bills_a.Cust_id"
    " Left Join Contract_Classes On Contract_Classes.Class_id = Bills_a.Contract_class_id"
    " And Contract_Classes.Contract_id = Bills_a.Contract_id"
    " Left Join InsuranceCompany On InsuranceCompany.IC_id = company_Contracts.IC_id"
    " Left Join Bills_b On Bills_b.Bill_id = Bills_a.Bill_id And Bills_b.Bill_type = Bills_a.Bill_type"
    " Inner Join Proc_b On Proc_b.Proc_id = Bills_b.Proc_id"
    " Left Join LNational On LNational.Item_id = Customers.National_id"
    " Left Join Doctors On Doctors.Doctor_id = Bills_a.Doctor_id"
    " Left Join LClinic On LClinic.Item_id = Bills_a.Clinic_id";

// The insured bills that can be claimed: not cancelled, with a company share; its one bound value is the
// kind.
constexpr const char* kBillCondition =
    "(Bills_a.Bill_type = ?) And (Bills_a.Deleted=0) And (Bills_a.Co_disc>0)";

}  // namespace

// Takes the names from Columns() rather than keeping a second list, so the two cannot drift apart.
const std::vector<std::string>& EClaimSourceColumns() {
  static const std::vector<std::string> names = [] {
    std::vector<std::string> out;
    for (const auto& c : Columns()) out.push_back(c.second);
    return out;
  }();
  return names;
}

// Each condition is added together with its own values, which keeps the "?" markers and the bound
// values in the same order. The insurer is added unconditionally: an IC_id left at 0 searches for
// insurer 0, not for all insurers.
core::TSqlCriteria EClaimSearchCriteria(const EClaimSearch& Search) {
  core::TSqlCriteria where{kBillCondition, {db::Variant(core::kInsuredBill)}};
  where.Add({"company_Contracts.IC_id = ?", {db::Variant(Search.IC_id)}}, true);
  if (Search.File_id > 0) where.Add({"Customers.File_id = ?", {db::Variant(Search.File_id)}}, true);
  // The trailing "%" is what makes this a match on the start of the name; an empty name must skip
  // the condition altogether.
  if (!Search.Name.empty()) {
    where.Add(core::TypedNameCriteria("Customers.Cust_name_e", "Customers.Cust_name",
                                      core::TypedLikePattern(Search.Name) + "%"),
              true);
  }
  // One date alone leaves the other side open: DateFrom 20260501 with DateTo 0 reaches the second
  // branch and gives Bill_date >= 20260501. With neither date no condition is added.
  if (Search.DateFrom > 0 && Search.DateTo > 0) {
    where.Add(
        {"Bills_a.Bill_date Between ? And ?", {db::Variant(Search.DateFrom), db::Variant(Search.DateTo)}},
        true);
  } else if (Search.DateFrom > 0) {
    where.Add({"Bills_a.Bill_date >= ?", {db::Variant(Search.DateFrom)}}, true);
  } else if (Search.DateTo > 0) {
    where.Add({"Bills_a.Bill_date <= ?", {db::Variant(Search.DateTo)}}, true);
  }
  return where;
}

// The condition goes into the statement as text, so values belong in "?" markers and not in Where
// itself. Neither the select list nor kFrom contains a marker, so the caller's values are matched
// to the markers of Where alone, from the first on.
std::string EClaimSourceSQL(std::string_view Where) {
  std::string sql = "Select ";
  bool first = true;
  for (const auto& [expression, name] : Columns()) {
    if (!first) sql += ", ";
    first = false;
    sql += expression + " As " + name;
  }
  sql += kFrom;
  sql += " Where ";
  sql += Where;
  // The bill number right after the date keeps the lines of one bill together. Row_id then fixes
  // the order of those lines, and with it which line staging meets first for a service.
  sql += " Order By Bills_a.Bill_date, Bills_a.Bill_id, Customers.Cust_name, Bills_b.Row_id";
  return sql;
}

// The criteria object is kept in a local so that its text and its values come from the same build.
db::Result SearchEClaimBills(db::Connection& Db, const EClaimSearch& Search) {
  const core::TSqlCriteria where = EClaimSearchCriteria(Search);
  return Db.Query(EClaimSourceSQL(where.Text), where.Params);
}

// Repeats the bill condition instead of selecting by number alone, so a bill cancelled since it
// was listed gives an empty result, which staging turns into a refusal. The kind is bound first
// because its marker stands in kBillCondition, ahead of the bill number's.
db::Result EClaimBillRows(db::Connection& Db, int32_t Bill_id) {
  return Db.Query(EClaimSourceSQL(std::string(kBillCondition) + " And (Bills_a.Bill_id = ?)"),
                  db::Row{db::Variant(core::kInsuredBill), db::Variant(Bill_id)});
}

}  // namespace accounts
