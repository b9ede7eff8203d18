// Insurers, contracted companies, contracts and their coverage classes, special contract prices, the
// patients' contract memberships, and the discount classes of cash patients. None is seeded. In the terms
// tables -1 stands for "not set".
#include "administration/schema/schema_builder.h"
#include "administration/schema/schema_parts.h"

namespace admin::schema_parts {

using namespace schema_build;

// Appends the insurance tables. The coverage terms get finer from table to table, and each key
// adds one column: contract and class, then group, then service. Defaults are 0, or 100 for
// Bear_Percent, and not -1, so an insert that means "not set" has to write -1 itself. Index names
// start with the table name because SQLite and PostgreSQL keep index names unique per schema, not
// per table.
void AddInsuranceTables(Tables& out) {
  // TPACompany_id has no default, so an insurer without an administrator has NULL there. PAYERID
  // and DestinationCode are as wide as PAYERID in wsl_geninfo and Destination_Code in the message
  // tables, so the values fit when copied.
  out.push_back(
      Table("InsuranceCompany",
            {SmallInt("IC_id").NotNull(), VarChar("Name_a", 50).NotNull(), VarChar("Name_e", 50).NotNull(),
             SmallInt("TPACompany_id"), Bit("SwitchContracted").Default(0), VarChar("DestinationCode", 8),
             Integer("Billing_Period"), SmallInt("Claim_Type").Default(0), VarChar("PAYERID", 20)},
            {"IC_id"}, {Index("InsuranceCompany_Key_1", {"IC_id"})}));

  // Both names are required, and a company is active unless the insert says otherwise.
  out.push_back(Table("Company",
                      {SmallInt("Company_id").NotNull(), VarChar("Name_a", 100).NotNull(),
                       VarChar("Name_e", 100).NotNull(), Bit("Is_active").Default(1)},
                      {"Company_id"}, {Index("Company_Key_1", {"Company_id"})}));

  // The contract number is unique over all companies, so Contract_id alone identifies a contract.
  // The contract and responsible names have no default and must be supplied in both languages. The
  // dates are integers, and one left out is stored as 0 rather than NULL, so a range search has to
  // treat 0 separately.
  out.push_back(Table(
      "company_Contracts",
      {SmallInt("Contract_id").NotNull(), SmallInt("Company_id").NotNull(), Bit("Is_active").Default(1),
       SmallInt("IC_id").Default(0), VarChar("Policy_id", 20), VarChar("Contract_Name_a", 100).NotNull(),
       VarChar("Contract_Name_e", 100).NotNull(), VarChar("Responsible_Name_a", 100).NotNull(),
       VarChar("Responsible_Name_e", 100).NotNull(), Integer("Date_Contract").Default(0),
       Integer("Date_Start").Default(0), Integer("Date_End").Default(0), Integer("Date_Stop").Default(0),
       SmallInt("Payment_type").Default(0), Bit("HasSpecialCost").Default(0),
       SmallInt("Bear_Type").Default(0), Memo("Notes"), SmallInt("ExtendedContract_id").Default(0),
       Bit("ShowWarning").Default(0)},
      {"Contract_id"},
      {Index("company_Contracts_Key_1", {"Contract_id", "Company_id"}),
       Index("company_Contracts_Key_2", {"Policy_id"}), Index("company_Contracts_Key_3", {"Date_Start"}),
       Index("company_Contracts_Key_4", {"Date_End"}), Index("company_Contracts_Key_5", {"Date_Stop"})}));

  // Class numbers are counted per contract: class 1 may exist under contracts 5 and 6. The key
  // leads with the contract and the index with the class, so searches by either one can use an
  // index.
  out.push_back(Table(
      "Contract_Classes",
      {SmallInt("Class_id").NotNull(), SmallInt("Contract_id").NotNull().Default(0),
       VarChar("Name_a", 50).NotNull(), VarChar("Name_e", 50).NotNull(), Money("Day_Coverage").Default(0),
       Money("Year_Coverage").Default(0), Money("Chronic_Year_Coverage").Default(0),
       Money("Max_Day_Bear").Default(0), Bit("Must_pay").Default(0), Bit("IsMaxdayBear").Default(0)},
      {"Contract_id", "Class_id"}, {Index("Contract_Classes_Key_1", {"Class_id", "Contract_id"})}));

  // One row per class and service group. With the defaults a new row has Bear_Percent 100 and
  // Discount 0. The index is declared unique, but the key already forbids a second row.
  out.push_back(
      Table("Classes_Group_Info",
            {SmallInt("Class_id").NotNull(), SmallInt("Contract_id").NotNull().Default(0),
             SmallInt("Group_id").NotNull(), Money("Discount").Default(0), Money("Bear_Percent").Default(100),
             Money("Bear_Amount").Default(0), Money("Max_Day_Bear").Default(0), Money("Coverage").Default(0),
             SmallInt("Bear_Type").Default(0), Money("VAT").Default(0)},
            {"Contract_id", "Class_id", "Group_id"},
            {Index("Classes_Group_Info_Key_1", {"Class_id", "Contract_id", "Group_id"}, true)}));

  // The same terms one level further down, for a single service of a group; Is_Excepted exists at
  // this level only.
  out.push_back(
      Table("Classes_Service_Info",
            {SmallInt("Class_id").NotNull(), SmallInt("Contract_id").NotNull().Default(0),
             SmallInt("Group_id").NotNull(), SmallInt("Proc_id").NotNull(), Bit("Is_Excepted").Default(0),
             Money("Discount").Default(0), Money("Bear_Percent").Default(100),
             Money("Bear_Amount").Default(0), Money("Coverage").Default(0), Money("VAT").Default(0)},
            {"Contract_id", "Class_id", "Group_id", "Proc_id"},
            {Index("Classes_Service_Info_Key_1", {"Class_id", "Contract_id", "Group_id", "Proc_id"})}));

  // No primary key: the unique index keeps one price per contract, group and service.
  out.push_back(Table("Contract_Service_Cost",
                      {SmallInt("Contract_id").NotNull(), SmallInt("Group_id").NotNull(),
                       SmallInt("Proc_id").NotNull(), SmallInt("Cost").Default(0), Money("VAT").Default(0)},
                      {},
                      {Index("Contract_Service_Cost_Key_1", {"Contract_id", "Group_id", "Proc_id"}, true)}));

  // A patient may belong to several contracts but once to each, so changing the class or card
  // means updating the row. The card index is not unique: two memberships can carry the same card
  // number.
  out.push_back(Table(
      "Customer_Contracts",
      {Money("Cust_id").NotNull().Default(0), SmallInt("Contract_id").NotNull().Default(0),
       SmallInt("Contract_Class_id").Default(0), VarChar("Contract_Card_id", 20)},
      {"Cust_id", "Contract_id"},
      {Index("Customer_Contracts_Key_1", {"Cust_id"}), Index("Customer_Contracts_Key_2", {"Contract_id"}),
       Index("Customer_Contracts_Key_3", {"Contract_Class_id"}),
       Index("Customer_Contracts_Key_4", {"Contract_Card_id"})}));

  // Class_id alone is the key here, unlike in Contract_Classes, so a class number cannot be reused
  // for another company.
  out.push_back(
      Table("Classes",
            {SmallInt("Class_id").NotNull(), SmallInt("Company_id").Default(0),
             VarChar("Name_a", 50).NotNull(), VarChar("Name_e", 50).NotNull(), Bit("Must_pay").Default(0),
             Money("Amount").Default(0), Money("Disc_Amount").Default(0), Money("Max_cost").Default(0)},
            {"Class_id"}, {Index("Classes_Key_1", {"Company_id"}), Index("Classes_Key_2", {"Class_id"})}));

  // Group_id is outside the key: a service has one row per class, whatever its group.
  out.push_back(Table("Classes_cost",
                      {SmallInt("Class_id").NotNull(), SmallInt("Proc_id").NotNull(),
                       SmallInt("Group_id").NotNull(), Money("Pat_disc").Default(0),
                       Money("Co_disc").Default(0), Money("VAT").Default(0), Money("GrVAT").Default(0)},
                      {"Class_id", "Proc_id"},
                      {Index("Classes_cost_Key_1", {"Group_id"}), Index("Classes_cost_Key_2", {"Proc_id"}),
                       Index("Classes_cost_Key_3", {"Class_id"})}));
}

}  // namespace admin::schema_parts
