// The clinic tables the business look-ups read and write, for the core's tests on both engines: the same
// names, types and keys as the clinic schema, with the columns these routines touch.
#pragma once

#include "administration/schema/schema_builder.h"
#include "platform/db/connection.h"
#include "platform/db/schema.h"

namespace coretest {

// Gathers the table descriptions in one Schema in memory and uses the connection only in the last
// statement, so one description serves both engines. The fixture hands this function to its
// Prepared entry, which is why it takes a connection and nothing else.
inline void CreateBusinessTables(db::Connection& conn) {
  using namespace admin::schema_build;
  db::schema::Schema s;
  // Both names are NOT NULL without a default, so a test row must give Name_a and Name_e as well
  // as Item_id.
  auto lookup = [](const char* name) {
    return Table(
        name,
        {SmallInt("Item_id").NotNull(), VarChar("Name_a", 50).NotNull(), VarChar("Name_e", 50).NotNull()},
        {"Item_id"});
  };
  s.tables.push_back(lookup("FileTypes"));
  s.tables.push_back(lookup("LClinic"));
  // Cust_id is Money here and in each table below that carries it, so joins compare equal types. A
  // row needs only Cust_id, File_type and File_id; it then counts as active with zero debits and
  // credits. The key is Cust_id alone, so it does not stop two customers sharing a file number.
  s.tables.push_back(
      Table("Customers",
            {Money("Cust_id").NotNull(), SmallInt("File_type").NotNull(), Integer("File_id").NotNull(),
             VarChar("Cust_name", 60), VarChar("Cust_name_e", 60), SmallInt("National_id"),
             VarChar("Phone", 80), SmallInt("Class_id").Default(0), VarChar("Card_id", 20),
             Money("Debits").Default(0), Money("Credits").Default(0), Bit("Is_active").Default(1)},
            {"Cust_id"}));
  // Class_id alone is the key here, whereas in Contract_Classes the same class number can return
  // under another contract.
  s.tables.push_back(Table("Classes",
                           {SmallInt("Class_id").NotNull(), SmallInt("Company_id").Default(0),
                            VarChar("Name_a", 50).NotNull(), VarChar("Name_e", 50).NotNull()},
                           {"Class_id"}));
  // The dates are whole numbers, 0 when a row does not give them, so a comparison with a day such
  // as 20240305 is a plain integer comparison.
  s.tables.push_back(
      Table("company_Contracts",
            {SmallInt("Contract_id").NotNull(), SmallInt("Company_id").NotNull(), Bit("Is_active").Default(1),
             VarChar("Contract_Name_a", 100).NotNull(), VarChar("Contract_Name_e", 100).NotNull(),
             Integer("Date_Start").Default(0), Integer("Date_End").Default(0),
             Integer("Date_Stop").Default(0), SmallInt("Payment_type").Default(0),
             Bit("HasSpecialCost").Default(0), SmallInt("Bear_Type").Default(0)},
            {"Contract_id"}));
  // The key pairs contract and class: class 1 may stand under contract 5 and again under contract
  // 6, so a look-up by Class_id alone can find several rows. The columns start with Class_id but
  // the key with Contract_id; an insert should name its columns.
  s.tables.push_back(Table(
      "Contract_Classes",
      {SmallInt("Class_id").NotNull(), SmallInt("Contract_id").NotNull().Default(0),
       VarChar("Name_a", 50).NotNull(), VarChar("Name_e", 50).NotNull(), Money("Day_Coverage").Default(0),
       Money("Year_Coverage").Default(0), Money("Chronic_Year_Coverage").Default(0),
       Money("Max_Day_Bear").Default(0), Bit("Must_pay").Default(0), Bit("IsMaxdayBear").Default(0)},
      {"Contract_id", "Class_id"}));
  // Contract_Class_id is outside the key, so a customer has one class per contract; moving to
  // another class means updating the row, as a second insert would collide.
  s.tables.push_back(
      Table("Customer_Contracts",
            {Money("Cust_id").NotNull().Default(0), SmallInt("Contract_id").NotNull().Default(0),
             SmallInt("Contract_Class_id").Default(0), VarChar("Contract_Card_id", 20)},
            {"Cust_id", "Contract_id"}));
  // Written out because lookup() has a fixed column list with no place for VAT.
  s.tables.push_back(Table("Proc_a",
                           {SmallInt("Item_id").NotNull(), VarChar("Name_a", 50).NotNull(),
                            VarChar("Name_e", 50).NotNull(), Money("VAT").Default(0)},
                           {"Item_id"}));
  // Cost and Offer_cost are SmallInt and hold whole amounts up to 32767, while VAT is Money and
  // can carry a fraction.
  s.tables.push_back(
      Table("Proc_b",
            {SmallInt("Proc_id").NotNull(), SmallInt("Group_id").NotNull(), VarChar("Name_a", 100).NotNull(),
             VarChar("Name_e", 100).NotNull(), SmallInt("Cost").Default(0), SmallInt("Offer_cost").Default(0),
             Bit("Is_active").Default(1), Money("VAT").Default(0)},
            {"Proc_id"}));
  // Group_id is stored but is not part of the key: a class and procedure have one Pat_disc,
  // whatever the group.
  s.tables.push_back(Table("Classes_cost",
                           {SmallInt("Class_id").NotNull(), SmallInt("Proc_id").NotNull(),
                            SmallInt("Group_id").NotNull(), Money("Pat_disc").Default(0)},
                           {"Class_id", "Proc_id"}));
  // Bear_Percent defaults to 100 while the amounts default to 0, so a test that leaves it out gets
  // a row with 100, not an empty one.
  s.tables.push_back(
      Table("Classes_Group_Info",
            {SmallInt("Class_id").NotNull(), SmallInt("Contract_id").NotNull().Default(0),
             SmallInt("Group_id").NotNull(), Money("Discount").Default(0), Money("Bear_Percent").Default(100),
             Money("Bear_Amount").Default(0), Money("Max_Day_Bear").Default(0), Money("Coverage").Default(0),
             SmallInt("Bear_Type").Default(0), Money("VAT").Default(0)},
            {"Contract_id", "Class_id", "Group_id"}));
  // Repeats the key of Classes_Group_Info and adds Proc_id, so one group row can stand beside many
  // procedure rows. Bear_Percent defaults to 100 here too.
  s.tables.push_back(
      Table("Classes_Service_Info",
            {SmallInt("Class_id").NotNull(), SmallInt("Contract_id").NotNull().Default(0),
             SmallInt("Group_id").NotNull(), SmallInt("Proc_id").NotNull(), Bit("Is_Excepted").Default(0),
             Money("Discount").Default(0), Money("Bear_Percent").Default(100),
             Money("Bear_Amount").Default(0), Money("Coverage").Default(0), Money("VAT").Default(0)},
            {"Contract_id", "Class_id", "Group_id", "Proc_id"}));
  // The one table given no key columns: two rows for the same contract, group and procedure are
  // accepted, so a test that expects a single price must insert a single row.
  s.tables.push_back(
      Table("Contract_Service_Cost",
            {SmallInt("Contract_id").NotNull(), SmallInt("Group_id").NotNull(), SmallInt("Proc_id").NotNull(),
             SmallInt("Cost").Default(0), Money("VAT").Default(0)}));
  // All four ids form the key, so a doctor may have shifts 1 and 2 on the same day in the same
  // clinic; the times are plain data.
  s.tables.push_back(Table(
      "DoctorDuty",
      {SmallInt("Doctor_id").NotNull(), SmallInt("Day_id").NotNull(), SmallInt("Clinic_id").NotNull(),
       SmallInt("Shift_id").NotNull(), SmallInt("Time_start").Default(0), SmallInt("Time_end").Default(0)},
      {"Doctor_id", "Day_id", "Clinic_id", "Shift_id"}));
  // Every column but MoreData has a default, even the key. An insert without WaitingId gets 0, and
  // a second such insert collides with it.
  s.tables.push_back(Table(
      "Wait_List",
      {Money("WaitingId").NotNull().Default(0), SmallInt("Doctor_id").Default(0),
       SmallInt("Clinic_id").Default(0), Money("Cust_id").Default(0), SmallInt("Counter").Default(0),
       Bit("IsReturn").Default(0), Bit("IsRad").Default(0), Bit("IsLab").Default(0), Bit("IsDoc").Default(0),
       Integer("Bill_id").Default(0), SmallInt("Bill_type").Default(0), Money("Booking_Id").Default(0),
       SmallInt("State").Default(0), Memo("MoreData"), SmallInt("ReferredBy").Default(0),
       SmallInt("InsertTime").Default(0), Integer("InsertDate").Default(0), SmallInt("ManId").Default(0)},
      {"WaitingId"}));
  // Trans_id is unique only within its Trans_type, so look-ups need both. Trans_date has no
  // default; a row without it is null and matches no date condition.
  s.tables.push_back(
      Table("Vouchers",
            {SmallInt("Trans_type").NotNull(), Integer("Trans_id").NotNull(), Integer("Trans_date"),
             Money("Cust_id").Default(0), Money("Debits").Default(0), Money("Credits").Default(0),
             SmallInt("Pay_method").Default(0), Bit("Deleted").Default(0)},
            {"Trans_type", "Trans_id"}));
  // Shared by the two ledgers below, so a column added here appears in both.
  const std::vector<Col> balances = {Money("Start_debits").Default(0), Money("Start_credits").Default(0),
                                     Money("Trans_debits").Default(0), Money("Trans_credits").Default(0),
                                     Money("End_debits").Default(0),   Money("End_credits").Default(0)};
  std::vector<Col> cust = {Money("Cust_id").NotNull(), SmallInt("Year_id").NotNull(),
                           SmallInt("Month_id").NotNull()};
  // The balances are copied behind the key columns, which leaves the list intact for the cash
  // ledger.
  cust.insert(cust.end(), balances.begin(), balances.end());
  s.tables.push_back(Table("Cust_ledger", cust, {"Cust_id", "Year_id", "Month_id"}));
  // The same months without a customer: one row per month. Year_id and Month_id are the names that
  // YearMonthCriteria writes into its conditions.
  std::vector<Col> cash = {SmallInt("Year_id").NotNull(), SmallInt("Month_id").NotNull()};
  cash.insert(cash.end(), balances.begin(), balances.end());
  s.tables.push_back(Table("Cash_ledger", cash, {"Year_id", "Month_id"}));
  // The key lets each user hold one row per option name; a row without a User_id belongs to 0.
  s.tables.push_back(Table(
      "Options",
      {Integer("User_id").NotNull().Default(0), VarChar("Option_name", 100).NotNull(), Memo("Option_data")},
      {"User_id", "Option_name"}));
  // Nothing reaches the database before this call, so a new table must be pushed above it.
  db::schema::CreateAll(conn, s);
}

}  // namespace coretest
