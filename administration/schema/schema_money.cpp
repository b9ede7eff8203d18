// Invoices with their lines and periodic sessions, vouchers (the clinic's and the cash box's in one record),
// the monthly patient and cash ledgers, paper claims, cash transfers, and the membership tables the cash-box
// printouts and the mail sender read.
#include "administration/schema/schema_builder.h"
#include "administration/schema/schema_parts.h"

namespace admin::schema_parts {

using namespace schema_build;

namespace {

// The class terms in force for an invoice or one of its lines.
std::vector<Col> ClassTerms() {
  // Nine columns that the invoice header and the invoice line both carry, kept in one place so
  // that the two tables cannot drift apart: a change here changes Bills_a and Bills_b together.
  // Bear_Percent is the exception among the defaults, 100 where the others are 0, so a row written
  // without terms leaves the whole amount with the patient: 100% of 200 is 200. A name added here
  // must not occur among the own columns of either table, since a table cannot have the same
  // column twice.
  return {Bit("Is_Excepted").Default(0),      Money("Discount").Default(0),
          Money("Bear_Percent").Default(100), Money("Bear_Amount").Default(0),
          Money("Coverage").Default(0),       Money("Day_Coverage").Default(0),
          Money("Year_Coverage").Default(0),  Money("Chronic_Year_Coverage").Default(0),
          Money("Max_Day_Bear").Default(0)};
}

// Joins two column lists, those of a first and then those of b, each in its own order; an empty
// list on either side adds nothing. The first list is taken by value and grows, while the second
// is read through a const reference and stays as it was, so a caller can pass the same list again,
// as the two ledgers do with balances. Nested calls put a shared block in the middle of a table.
std::vector<Col> Concat(std::vector<Col> a, const std::vector<Col>& b) {
  // Since a is the function's own copy, b can never be the vector that is growing here, even when
  // a caller passes the same list twice.
  a.insert(a.end(), b.begin(), b.end());
  return a;
}

}  // namespace

// Appends the money tables to out and gives none of them seed rows. An invoice is known by
// Bill_type and Bill_id together; Bills_b adds Row_id for the line, and Bills_C adds Proc_Row_id
// and Row_id for the sessions. Vouchers has the same two columns, with an index on the pair, to
// lead back to the invoice. These definitions declare keys and indexes but no foreign keys, so a
// change to the type of a shared column must be carried through all the tables that hold it.
void AddMoneyTables(Tables& out) {
  // A bill number is unique within its type, so bill 50 of type 1 and bill 50 of type 2 can both
  // exist, and a search by Bill_id alone may find two. The columns come in three blocks: the
  // invoice's own, the class terms, then the clinical data. Most clinical columns have no default,
  // so a reading that was not taken is null and differs from a measured 0. TEMPERATURE holds four
  // digits, one of them after the point, as in 37.5. Cust_id is of the Money type here as in
  // Vouchers, Cust_ledger, Cust and Agr.
  out.push_back(Table(
      "Bills_a",
      Concat(
          Concat({SmallInt("Bill_type").NotNull(),
                  Integer("Bill_id").NotNull(),
                  Integer("Bill_date"),
                  SmallInt("Bill_time"),
                  SmallInt("Duty_type"),
                  SmallInt("Doctor_id").Default(0),
                  SmallInt("Clinic_id").Default(0),
                  Money("Cust_id").Default(0),
                  SmallInt("Contract_id").Default(0),
                  SmallInt("Contract_class_id").Default(0),
                  VarChar("Approval_id", 20),
                  Integer("Claim_id").Default(0),
                  Money("Total_Cost").Default(0),
                  Money("Co_disc").Default(0),
                  Money("Pat_disc").Default(0),
                  Money("Disc").Default(0),
                  Money("Amount").Default(0),
                  Integer("Followup_date").Default(0),
                  Bit("Followup_done").Default(0),
                  Integer("Receipt_id").Default(0),
                  Integer("Followup_Actual_date").Default(0),
                  SmallInt("User_id").Default(0),
                  Bit("Deleted").Default(0),
                  SmallInt("iAdjust").Default(0),
                  Bit("IsPeriodic").Default(0)},
                 ClassTerms()),
          {Bit("MSVCheck").Default(0), VarChar("DIAGNOSISCODE", 30), VarChar("MAINSYMPTOM", 1000),
           VarChar("SIGNIFICANTSIGN", 200), VarChar("OTHERCOND", 1000), Decimal("DURATIONOFILLNESS", 10, 0),
           VarChar("UNITOFDURATION", 20), Decimal("TEMPERATURE", 4, 1), VarChar("BLOODPRESSURE", 10),
           Integer("PULSE"), Integer("RESPIRATORYRATE"), Integer("WEIGH"), Integer("LASTMENSTRUATIONPERIOD"),
           SmallInt("Claim_Type").Default(0), Money("VAT_B").Default(0)}),
      {"Bill_type", "Bill_id"},
      {Index("Bills_a_Key_1", {"Bill_date", "Bill_time"}), Index("Bills_a_Key_2", {"Cust_id"}),
       Index("Bills_a_Key_3", {"Doctor_id"}), Index("Bills_a_Key_4", {"Clinic_id"}),
       Index("Bills_a_Key_5", {"Followup_date"}), Index("Bills_a_Key_6", {"User_id"}),
       // An insured line is priced against the patient's bills of the day and of the year under the
       // contract: led by the patient, so those sums read the patient's bills and never walk the books.
       Index("Bills_a_Key_8", {"Cust_id", "Contract_id", "Bill_date"})}));

  // Four of the line table's indexes were once named after the header table (Bills_a_Key_2 to _5); index
  // names are unique per database, so here they carry their own table's name.
  out.push_back(Table("Bills_b",
                      Concat(Concat({SmallInt("Bill_type").NotNull(),
                                     Integer("Bill_id").NotNull(),
                                     TinyInt("Row_id").NotNull(),
                                     SmallInt("Proc_id").NotNull(),
                                     TinyInt("Qty").Default(1),
                                     Money("Unit_price").Default(0),
                                     Money("Cur_Proc_Cost").Default(0),
                                     Money("Co_disc").Default(0),
                                     Money("Pat_disc").Default(0),
                                     Money("Disc").Default(0),
                                     Bit("Allow_Disc").Default(1),
                                     SmallInt("Duty_type"),
                                     SmallInt("Doctor_id").Default(0),
                                     SmallInt("Clinic_id").Default(0),
                                     Integer("Followup_date").Default(0),
                                     Bit("Followup_done").Default(0),
                                     Integer("Followup_Actual_date").Default(0),
                                     SmallInt("Proc_Time"),
                                     SmallInt("Proc_Type").Default(1),
                                     VarChar("Approval_id", 20),
                                     SmallInt("Completed_Num"),
                                     Bit("IsCompleted").Default(0)},
                                    ClassTerms()),
                             {SmallInt("Tech_id").Default(0),
                              SmallInt("TreatmentType_id").Default(0),
                              Integer("TreatmentNumber").Default(0),
                              Integer("TStartDate").Default(0),
                              Integer("TStartTime").Default(0),
                              Integer("TEndDate").Default(0),
                              Integer("TEndTime").Default(0),
                              VarChar("AuthorizNumber", 20),
                              SmallInt("EpisodeNumber"),
                              VarChar("PMAClaimNumber", 10),
                              SmallInt("BenefitType_id"),
                              SmallInt("ReSubmission_Code"),
                              VarChar("OriginalClaimNumber", 10),
                              Integer("OriginalClaimDate"),
                              Integer("OriginalClaimTime"),
                              VarChar("ToothNoLetter", 2),
                              VarChar("BToothNoLetter", 2),
                              VarChar("ToothSurface", 7),
                              VarChar("MedicineRegCode", 16),
                              VarChar("Description", 50),
                              Integer("DailyDosage"),
                              Integer("TherapyDays"),
                              Bit("Need_Approval").Default(0),
                              Integer("Res_Approval_id").Default(0),
                              VarChar("TOOTHNO", 30),
                              Bit("Approve_Later").Default(0),
                              Money("VAT_Ratio").Default(0),
                              Money("VAT_B").Default(0)}),
                      {"Bill_type", "Bill_id", "Row_id"},
                      {Index("Bills_b_Key_1", {"Proc_id"}), Index("Bills_b_Key_2", {"Proc_Time"}),
                       Index("Bills_b_Key_3", {"Doctor_id"}), Index("Bills_b_Key_4", {"Clinic_id"}),
                       Index("Bills_b_Key_5", {"Followup_date"})}));

  out.push_back(
      Table("Bills_C",
            {SmallInt("Bill_type").NotNull(), Integer("Bill_id").NotNull(), Integer("Bill_date"),
             SmallInt("Bill_time"), SmallInt("Doctor_id").Default(0), TinyInt("Proc_Row_id").NotNull(),
             SmallInt("Proc_id").NotNull(), TinyInt("Row_id").NotNull(), Integer("Date_Act"),
             SmallInt("Time_Act"), SmallInt("Status").Default(0), SmallInt("Tech_id").Default(0)},
            {"Bill_type", "Bill_id", "Proc_Row_id", "Row_id"},
            {Index("Bills_C_Key_1", {"Proc_id"}), Index("Bills_C_Key_2", {"Time_Act"}),
             Index("Bills_C_Key_3", {"Doctor_id"}), Index("Bills_C_Key_4", {"Date_Act"}),
             Index("Bills_C_Key_5", {"Proc_Row_id"}), Index("Bills_C_Key_6", {"Bill_type", "Bill_id"})}));

  // One voucher record for the clinic's screens and the cash box's: the cash box's Voucher_type, Voucher_id,
  // Voucher_date and Voucher_time are Trans_type, Trans_id, Trans_date and Trans_time; its other columns
  // follow the clinic's.
  out.push_back(
      Table("Vouchers",
            {SmallInt("Trans_type").NotNull(),
             Integer("Trans_id").NotNull(),
             Integer("Trans_date"),
             SmallInt("Trans_time"),
             SmallInt("Duty_type"),
             SmallInt("Doctor_id").Default(0),
             SmallInt("Clinic_id").Default(0),
             Money("Cust_id").Default(0),
             SmallInt("Bill_type").Default(0),
             Integer("Bill_id").Default(0),
             Money("Debits").Default(0),
             Money("Credits").Default(0),
             SmallInt("Pay_method").Default(0),
             VarChar("Check_id", 20),
             Integer("Check_date"),
             VarChar("Check_bank", 50),
             SmallInt("Card_type"),
             VarChar("Remarks", 100),
             SmallInt("User_id").Default(0),
             Bit("Deleted").Default(0),
             SmallInt("iAdjust").Default(0),
             Integer("Voucher_dateH").Default(0),
             Money("Agr_id").Default(0),
             Integer("Check_dateH").Default(0),
             Bit("Posted").Default(0),
             SmallInt("Bank_id").Default(0),
             Bit("Is_Transfer").Default(0),
             Bit("Is_insTransfer").Default(0),
             SmallInt("ExpenseType").Default(0),
             Integer("Guest_svc_transID").Default(0),
             Bit("Is_Guest_svc").Default(0)},
            {"Trans_type", "Trans_id"},
            {Index("Vouchers_Key_1", {"Trans_date", "Trans_time"}), Index("Vouchers_Key_2", {"Cust_id"}),
             Index("Vouchers_Key_3", {"Doctor_id"}), Index("Vouchers_Key_4", {"Clinic_id"}),
             Index("Vouchers_Key_5", {"Bill_type", "Bill_id"}), Index("Vouchers_Key_6", {"User_id"})}));

  // Opening, movement and closing figures, each with a debit and a credit side, so a month's
  // position can be read without adding up the months before it. The zero defaults matter: in SQL
  // a sum with a null operand is null, so one empty column would spoil a balance. The list is
  // const and is copied into both ledgers below, which keeps their columns alike.
  const std::vector<Col> balances = {Money("Start_debits").Default(0), Money("Start_credits").Default(0),
                                     Money("Trans_debits").Default(0), Money("Trans_credits").Default(0),
                                     Money("End_debits").Default(0),   Money("End_credits").Default(0)};
  // One row per patient and month. The key begins with the patient and suits a patient's history;
  // the indexes on year and month are there for reading a period across all patients. Month_id by
  // itself repeats every year, so a query for one month must name the year as well.
  out.push_back(Table(
      "Cust_ledger",
      Concat({Money("Cust_id").NotNull(), SmallInt("Year_id").NotNull(), SmallInt("Month_id").NotNull()},
             balances),
      {"Cust_id", "Year_id", "Month_id"},
      {Index("Cust_ledger_1", {"Cust_id"}), Index("Cust_ledger_2", {"Year_id"}),
       Index("Cust_ledger_3", {"Month_id"})}));
  // The key is year and month with nothing for a user or a cash box, so all cash of a month falls
  // into one row and cannot be split by cashier from this table.
  out.push_back(Table(
      "Cash_ledger", Concat({SmallInt("Year_id").NotNull(), SmallInt("Month_id").NotNull()}, balances),
      {"Year_id", "Month_id"}, {Index("Cash_ledger_1", {"Year_id"}), Index("Cash_ledger_2", {"Month_id"})}));

  // Claim_id has a default of 0 but is also the key, so at most one row could ever rely on it;
  // each claim needs a number of its own. Bills_Count is a stored figure that does not follow the
  // bills by itself, so code that adds a bill to a claim or takes one out has to update it. The
  // index starts with Claim_id and therefore does not help a search by contract alone.
  out.push_back(
      Table("Company_Claims",
            {Integer("Claim_id").NotNull().Default(0), SmallInt("Contract_id").Default(0),
             Integer("Date_From").Default(0), Integer("Date_To").Default(0), Integer("Claim_Date").Default(0),
             Integer("Bills_Count").Default(0), SmallInt("Claim_Type").Default(0)},
            {"Claim_id"}, {Index("Company_Claims_Key_1", {"Claim_id", "Contract_id"})}));

  // A transfer between two users' cash boxes and the draw and deposit vouchers it wrote.
  out.push_back(Table(
      "CashTransfer",
      {Integer("Transfer_id").NotNull(), Integer("Transfer_date").Default(0),
       Integer("Transfer_dateH").Default(0), SmallInt("Transfer_time").Default(0),
       SmallInt("User_id").Default(0), SmallInt("User_ID_From").Default(0), SmallInt("User_ID_To").Default(0),
       Money("Amount").Default(0), Integer("Voucher_ID_From").Default(0), Integer("Voucher_ID_To").Default(0),
       VarChar("Remarks", 100), Bit("Deleted").Default(0)},
      {"Transfer_id"}, {Index("CashTransfer_Key_1", {"Transfer_date"})}));

  // Members, their agreements and membership kinds, and visit guests, as the cash-box printouts and the
  // mail sender read them.
  out.push_back(Table("Cust",
                      {Money("Cust_id").NotNull(), VarChar("Cust_name", 100), VarChar("Phone", 20),
                       VarChar("Mobile", 20), VarChar("Email", 200)},
                      {"Cust_id"}));
  // A kind that is no longer offered can be switched off through Is_active, so its row stays for
  // the agreements that carry its Join_id.
  out.push_back(Table("Join_types",
                      {SmallInt("Join_id").NotNull(), VarChar("Name_a", 100), VarChar("Name_e", 100),
                       Bit("Is_active").Default(1)},
                      {"Join_id"}));
  // The key is the agreement alone, so a member can hold several, one after another or side by
  // side, and the index on Cust_id collects them. The index on Date_end finds the agreements that
  // end within a span of days without reading the whole table. Agr_id is of the Money type to
  // match Vouchers.Agr_id.
  out.push_back(Table("Agr",
                      {Money("Agr_id").NotNull(), Money("Cust_id").Default(0), SmallInt("Join_id").Default(0),
                       Integer("Date_start").Default(0), Integer("Date_end").Default(0),
                       Money("Net_cost").Default(0), Money("Credits").Default(0)},
                      {"Agr_id"}, {Index("Agr_Key_1", {"Cust_id"}), Index("Agr_Key_2", {"Date_end"})}));
  // The key has the same Integer type as Guest_svc_transID in Vouchers, which sits beside the
  // Is_Guest_svc flag. Both default to 0 there, so a voucher written without them is not marked as
  // a guest's. Guest_name may be null, and a printout has to allow for that.
  out.push_back(
      Table("Guest_svc", {Integer("trans_id").NotNull(), VarChar("Guest_name", 100)}, {"trans_id"}));
}

}  // namespace admin::schema_parts
