/*
 * Builds the SELECT texts behind the printouts and, at the end, looks up a few parties and names
 * directly. The builders touch no data: ids and dates are mostly left as ? marks, which the caller
 * binds in the order they stand in the text, while fixed kinds such as the bill types are written
 * in as numbers. Descriptive tables are mostly joined with Left Join, so a record whose doctor,
 * clinic or type has no row still prints, with null names. Readers find the values by column name,
 * so an alias can change only together with the code or template that reads it.
 */
#include "report_screens/printouts/printouts_records.h"

#include <array>

#include "core/bill_kinds.h"
#include "core/data_access.h"
#include "core/money_sql.h"
#include "core/text_match.h"
#include "platform/db/connection.h"

namespace report_screens {
namespace {

// The three columns: the service groups each one sums.
constexpr std::array<const char*, 3> kGroups = {"Proc_b.Group_id = 1", "Proc_b.Group_id Between 2 And 14",
                                                "Proc_b.Group_id = 15"};

// An analysis with its patient, referring doctor, pathologist and laboratory, as its printouts head it.
const char* const kAnalysisColumns =
    "Select Analysis_a.Rep_Comment, Analysis_a.Trans_ID, Analysis_a.Cust_ID, Analysis_a.Ref_Doctor_ID, "
    "Analysis_a.Pathologist_ID, Analysis_a.Lab_ID, Analysis_a.Analysis_Date, Analysis_a.Analysis_time, "
    "Analysis_a.User_Id, Analysis_a.Deleted, Customers.Cust_name, Customers.File_id, "
    "Customers.Cust_name_e, "
    "Customers.Birth_date, Customers.Female, Customers.Cust_Age, "
    "RefDoc.Name_a As RefDocNameA, RefDoc.Name_e As RefDocNameE, "
    "PathDoc.Name_a As PathDocNameA, PathDoc.Name_e As PathDocNameE, "
    "Labs.NameA As LabNameA, Labs.NameE As LabNameE";

// The items of the analysis's tests, culture items or sensitivity items, in the order they print.
std::string ItemsSQL(bool sensitivity) {
  // The flag switches two things that belong together: sensitivity items (SenstivityItem not 0)
  // are read from Test_Result, culture items (0) from Test_Result_Memo. The result column
  // therefore has a different name in each variant. An item is matched by laboratory, test and
  // item number together, and the Inner Join drops a recorded item that has no definition, since
  // the definition holds the flag and the print order.
  return std::string(
             "Select Analysis_Test_Items.Trans_Id As Trans_ID, Analysis_Test_Items.Lab_ID, "
             "Analysis_Test_Items.Test_ID, Analysis_Test_Items.Item_ID, Test_Items.NameA As ItemNameA, "
             "Test_Items.NameE As ItemNameE, ") +
         (sensitivity ? "Analysis_Test_Items.Test_Result" : "Analysis_Test_Items.Test_Result_Memo") +
         " From Analysis_Test_Items Inner Join Test_Items On Test_Items.Lab_ID = Analysis_Test_Items.Lab_ID "
         "And Test_Items.Test_ID = Analysis_Test_Items.Test_ID And Test_Items.Item_ID = "
         "Analysis_Test_Items.Item_ID "
         "Where Analysis_Test_Items.Trans_Id = ? And Test_Items.SenstivityItem " +
         (sensitivity ? "<> 0" : "= 0") +
         " Order By Analysis_Test_Items.Test_ID, Test_Items.Item_Order, Analysis_Test_Items.Item_ID";
}

// The patient and the two doctors of a radiology report.
std::string RadiologySQL(const std::string& table, const std::string& columns) {
  // The table name qualifies the columns throughout, so one text serves both radiology tables as
  // long as they share the patient, doctor, user and Deleted columns. Table and columns go in as
  // SQL text and come from the literals in Rep433SQL and Rep439SQL; columns must not be empty,
  // because a comma follows it. Doctors is joined twice, as RefDoc and RadDoc, to name two
  // different people in one row. The single ? is the Trans_Id.
  return "Select " + columns + ", " + table + ".Cust_ID, " + table + ".Ref_doctor_ID, " + table +
         ".Rad_Doctor_Id, " + table + ".User_ID, " + table +
         ".Deleted, Customers.Cust_name, Customers.Cust_name_e, Customers.Birth_date, Customers.Female, "
         "RefDoc.Name_a As RefDocNameA, RefDoc.Name_e As RefDocNameE, "
         "RadDoc.Name_a As RadDocNameA, RadDoc.Name_e As RadDocNameE From " +
         table + " Left Join Customers On Customers.Cust_id = " + table +
         ".Cust_ID "
         "Left Join Doctors RefDoc On RefDoc.Doctor_id = " +
         table + ".Ref_doctor_ID Left Join Doctors RadDoc On RadDoc.Doctor_id = " + table +
         ".Rad_Doctor_Id Where " + table + ".Trans_Id = ?";
}

// Two lookups under the same condition fill the pair in order, Name_a first and Name_e second. The
// table and key names become part of the SQL text, while the id is bound; {&id, 1} is a view of
// one value, so the caller's variant has to outlive both calls.
TStoredNames NamesOf(const char* table, const char* key, const db::Variant& id) {
  const std::string where = std::string(key) + " = ?";
  return {core::DLookup(table, "Name_a", where, {&id, 1}), core::DLookup(table, "Name_e", where, {&id, 1})};
}

}  // namespace

// One row for each patient of a claim, with gross, company discount and patient discount for each
// of the three service columns. Four values are bound in this order: first date, last date,
// Claim_id, Contract_id. Cancelled bills and bills of other types stay out.
std::string Rep505SQL() {
  std::string sums;
  for (size_t i = 0; i < kGroups.size(); ++i) {
    // The array counts from 0 and the column names from 1: i = 1 takes groups 2 to 14 and yields
    // Gross2, Co_disc2 and Pat_disc2.
    std::string n = std::to_string(i + 1), when = std::string("Case When ") + kGroups[i] + " Then ";
    // Every line goes through all three conditions and counts in the one that fits. A line of
    // group 5 with quantity 2 at 50 and Co_disc 10 adds 100 to Gross2 and 10 to Co_disc2, and 0 to
    // the columns of the other groups. The Where below admits groups 1 to 15, exactly what kGroups
    // covers, so a change to one range needs the other changed too.
    sums += ", Sum(" + when + "Bills_b.Qty * Bills_b.Unit_price Else 0 End) As Gross" + n;
    sums += ", Sum(" + when + "Bills_b.Co_disc Else 0 End) As Co_disc" + n;
    sums += ", Sum(" + when + "Bills_b.Pat_disc Else 0 End) As Pat_disc" + n;
  }
  // Every patient with lines in any of the columns is claimed; a column without lines counts 0.
  return "Select Bills_a.Cust_id, Customers.Cust_name As Cust_Name, Customers.Cust_name_e As Cust_Name_e" +
         sums +
         " From Bills_a Inner Join Bills_b On Bills_b.Bill_type = Bills_a.Bill_type And Bills_b.Bill_id = "
         "Bills_a.Bill_id"
         " Inner Join Proc_b On Proc_b.Proc_id = Bills_b.Proc_id"
         " Left Join Customers On Customers.Cust_id = Bills_a.Cust_id"
         " Where Bills_a.Bill_type = " +
         std::to_string(core::kInsuredBill) +
         " And Bills_a.Deleted = 0 And Bills_a.Bill_date Between ? And ?"
         " And Bills_a.Claim_id = ? And Bills_a.Contract_id = ? And Proc_b.Group_id Between 1 And 15"
         " Group By Bills_a.Cust_id, Customers.Cust_name, Customers.Cust_name_e"
         " Order By Customers.Cust_name, Bills_a.Cust_id";
}

// Puts together one header statement from either end: from the receipt voucher to its bill, or
// from the bill to its voucher. The column names are the same both ways, so the same reader serves
// all three sources; what differs is which table leads and which one may be absent. One value is
// bound: the voucher number for ReceiptVoucher, the bill number for the other two.
std::string Rep503HeaderSQL(TReceiptSource source) {
  const bool byVoucher = source == TReceiptSource::ReceiptVoucher;
  // Where the receipt starts from a bill, the voucher columns come from its first voucher that is not
  // cancelled; a bill without one still prints, its voucher columns empty and its own doctor, clinic,
  // patient, user and state in their place.
  std::string sql =
      "Select Bills_a.VAT_B, Vouchers.Trans_type, Vouchers.Trans_id, Vouchers.Trans_date, "
      "Vouchers.Trans_time, "
      "COALESCE(Vouchers.Duty_type, Bills_a.Duty_type) As Duty_type, "
      "COALESCE(Vouchers.Doctor_id, Bills_a.Doctor_id) As Doctor_id, "
      "COALESCE(Vouchers.Clinic_id, Bills_a.Clinic_id) As Clinic_id, "
      "Customers.Cust_id, ";
  // Taken from the table that leads the join, whose row is certain to be there. A bill without a
  // voucher would otherwise lose its own type and number.
  sql += byVoucher ? "Vouchers.Bill_type, Vouchers.Bill_id, " : "Bills_a.Bill_type, Bills_a.Bill_id, ";
  sql +=
      "Vouchers.Debits, Vouchers.Credits, Vouchers.Pay_method, Vouchers.Check_id, Vouchers.Check_date, "
      "Vouchers.Check_bank, Vouchers.Card_type, Vouchers.Remarks, ";
  // A voucher that leads needs no fallback for these columns. When the bill leads, each one is the
  // voucher's value if there is one, else the bill's.
  sql += byVoucher ? "Vouchers.User_id, Vouchers.Deleted, Vouchers.iAdjust, "
                   : "COALESCE(Vouchers.User_id, Bills_a.User_id) As User_id, "
                     "COALESCE(Vouchers.Deleted, Bills_a.Deleted) As Deleted, "
                     "COALESCE(Vouchers.iAdjust, Bills_a.iAdjust) As iAdjust, ";
  // The company and contract names become empty text instead of null, as on a bill without a
  // contract.
  sql +=
      "Customers.Cust_name, Customers.Cust_name_e, Customers.File_id, "
      "COALESCE(Company.Name_a, '') As CompanyNameA, COALESCE(Company.Name_e, '') As CompanyNameE, "
      "COALESCE(company_Contracts.Contract_Name_a, '') As Contract_Name_a, "
      "COALESCE(company_Contracts.Contract_Name_e, '') As Contract_Name_e, "
      "Bills_a.Total_Cost, Bills_a.Co_disc, Bills_a.Pat_disc, Bills_a.Amount, Bills_a.Followup_date, "
      "Bills_a.Bill_time, Bills_a.Bill_date, secUsers.User_name, "
      "Doctors.Name_e As DoctorNameE, Doctors.Name_a As DoctorNameA, "
      "LClinic.Name_a As ClinicNameA, LClinic.Name_e As ClinicNameE, "
      "PayMethods.Name_a As PayMethodNameA, PayMethods.Name_e As PayMethodNameE ";
  if (byVoucher) {
    // The bill is joined loosely, so a voucher whose bill row is not found still gives a header,
    // with the bill's amounts null. The patient is required: without a Customers row there is no
    // receipt.
    sql +=
        "From Vouchers Inner Join Customers On Customers.Cust_id = Vouchers.Cust_id "
        "Left Join Bills_a On Bills_a.Bill_type = Vouchers.Bill_type And Bills_a.Bill_id = Vouchers.Bill_id "
        "Left Join secUsers On secUsers.User_id = Vouchers.User_id ";
  } else {
    // The test for cancelled vouchers belongs in the join. In the Where it would compare null with
    // 0 for a bill without vouchers and so remove that bill, as well as a bill whose vouchers are
    // all cancelled.
    sql +=
        "From Bills_a Inner Join Customers On Customers.Cust_id = Bills_a.Cust_id "
        "Left Join Vouchers On Vouchers.Bill_type = Bills_a.Bill_type And Vouchers.Bill_id = Bills_a.Bill_id "
        "And Vouchers.Deleted = 0 "
        "Left Join secUsers On secUsers.User_id = Bills_a.User_id ";
  }
  // The contract is joined only for ids above 0, so a bill with Contract_id 0 matches neither
  // contract nor company. The company is reached through the contract and not from the bill. These
  // joins use Bills_a and Vouchers, which both variants above bring in.
  sql +=
      "Left Join Doctors On Doctors.Doctor_id = Bills_a.Doctor_id "
      "Left Join LClinic On LClinic.Item_id = Bills_a.Clinic_id "
      "Left Join company_Contracts On company_Contracts.Contract_id = Bills_a.Contract_id "
      "And Bills_a.Contract_id > 0 "
      "Left Join Company On Company.Company_id = company_Contracts.Company_id "
      "Left Join PayMethods On PayMethods.Item_id = Vouchers.Pay_method ";
  // Each case supplies the whole Where with its one ?. A new source needs a case of its own:
  // without one the statement would have no filter, and Limit 1 would return some unrelated
  // record.
  switch (source) {
    case TReceiptSource::CashBill:
      sql += "Where Bills_a.Bill_id = ? And Bills_a.Bill_type = " + std::to_string(core::kCashBill) + " ";
      break;
    case TReceiptSource::InsuredBill:
      sql += "Where Bills_a.Bill_id = ? And Bills_a.Bill_type = " + std::to_string(core::kInsuredBill) + " ";
      break;
    case TReceiptSource::ReceiptVoucher:
      // A voucher number is looked up together with its type, here 0, and only vouchers tied to a
      // cash or insured bill qualify.
      sql += "Where Vouchers.Trans_type = 0 And Vouchers.Trans_id = ? And Vouchers.Bill_type In (" +
             std::to_string(core::kCashBill) + ", " + std::to_string(core::kInsuredBill) + ") ";
      break;
  }
  // Joining several vouchers repeats the bill once for each; the order and the limit keep one.
  // With vouchers 8 and 5 of the same type, number 5 heads the receipt.
  sql += "Order By Vouchers.Trans_type, Vouchers.Trans_id Limit 1";
  return sql;
}

// The lines that go under the header, in Row_id order; the bill type is bound first, then the bill
// number, since both identify a bill. Quantity 2 at 100 with discounts of 20 and 30 gives
// TotalCost 200, Discount 50 and netCost 150. The VAT columns are passed along separately and are
// not part of netCost.
std::string Rep503LinesSQL() {
  return "Select Bills_b.VAT_B, Bills_b.Bill_id, Bills_b.Proc_id, Bills_b.Cur_Proc_Cost, "
         "Proc_b.Name_a As ProcNameA, Proc_b.Name_e As ProcNameE, Bills_b.Qty, Bills_b.Unit_price, "
         "Doctors.Name_e As DoctorNameE, Doctors.Name_a As DoctorNameA, "
         "LClinic.Name_a As ClinicNameA, LClinic.Name_e As ClinicNameE, "
         "Bills_b.Qty * Bills_b.Unit_price As TotalCost, Bills_b.Co_disc + Bills_b.Pat_disc As Discount, "
         "Bills_b.Co_disc, Bills_b.Pat_disc, Bills_b.VAT_Ratio, "
         "Bills_b.Qty * Bills_b.Unit_price - Bills_b.Co_disc - Bills_b.Pat_disc As netCost "
         "From Bills_b Left Join Proc_b On Proc_b.Proc_id = Bills_b.Proc_id "
         "Left Join Doctors On Doctors.Doctor_id = Bills_b.Doctor_id "
         "Left Join LClinic On LClinic.Item_id = Bills_b.Clinic_id "
         "Where Bills_b.Bill_type = ? And Bills_b.Bill_id = ? Order By Bills_b.Row_id";
}

// The shared column list refers to RefDoc, PathDoc and Labs, so any statement that starts with it
// has to join the tables under these same aliases. Because of the Left Joins, an empty result
// means that the analysis itself does not exist.
std::string Rep431bHeaderSQL() {
  return std::string(kAnalysisColumns) +
         " From Analysis_a Left Join Customers On Customers.Cust_id = Analysis_a.Cust_ID "
         "Left Join Doctors RefDoc On RefDoc.Doctor_id = Analysis_a.Ref_Doctor_ID "
         "Left Join Doctors PathDoc On PathDoc.Doctor_id = Analysis_a.Pathologist_ID "
         "Left Join Labs On Labs.Lab_Id = Analysis_a.Lab_ID Where Analysis_a.Trans_ID = ?";
}

// Analysis_Test_Items holds a row for each item, so Distinct reduces them to one for each test: a
// test with five items is listed once. The join to the header also requires the same laboratory,
// which leaves out items recorded under another one.
std::string Rep431bTestsSQL() {
  return "Select Distinct Analysis_Test_Items.Trans_Id As Trans_ID, Analysis_Test_Items.Lab_ID, "
         "Analysis_Test_Items.Test_ID, Lab_Tests.NameE As TestName "
         "From Analysis_Test_Items Inner Join Analysis_a On Analysis_a.Trans_ID = "
         "Analysis_Test_Items.Trans_Id "
         "And Analysis_a.Lab_ID = Analysis_Test_Items.Lab_ID "
         "Left Join Lab_Tests On Lab_Tests.Lab_ID = Analysis_Test_Items.Lab_ID "
         "And Lab_Tests.Test_ID = Analysis_Test_Items.Test_ID "
         "Where Analysis_Test_Items.Trans_Id = ? Order By Analysis_Test_Items.Test_ID";
}

std::string Rep431bCultureSQL() {
  return ItemsSQL(false);
}

std::string Rep431bSensitivitySQL() {
  return ItemsSQL(true);
}

// Header and results in a single statement: the patient, doctor and laboratory columns repeat on
// each item row. An analysis without items still gives one row, with the test and item columns
// null. Rows of one Item_Type stay together because the order starts with it, and Item_Order
// applies within the type.
std::string Rep431SQL() {
  // The referring doctor is Ref_Doctor_ID and the pathologist Pathologist_ID, each under its own name.
  return std::string(kAnalysisColumns) +
         ", Analysis_Test_Items.Test_ID, "
         "Lab_Tests.NameA As TestNameA, Lab_Tests.NameE As TestNameE, Lab_Tests.Price, "
         "Analysis_Test_Items.Item_ID, "
         "Test_Items.NameA As ItemNameA, Test_Items.NameE As ItemNameE, Test_Items.Normal, "
         "Analysis_Test_Items.Test_Result, Test_Item_Type.NameA As typeNameA, Test_Item_Type.NameE As "
         "TypeNameE, "
         "Analysis_Test_Items.User_Id As TUserID "
         "From Analysis_a Left Join Analysis_Test_Items On Analysis_Test_Items.Trans_Id = "
         "Analysis_a.Trans_ID "
         "Left Join Customers On Customers.Cust_id = Analysis_a.Cust_ID "
         "Left Join Doctors RefDoc On RefDoc.Doctor_id = Analysis_a.Ref_Doctor_ID "
         "Left Join Doctors PathDoc On PathDoc.Doctor_id = Analysis_a.Pathologist_ID "
         "Left Join Labs On Labs.Lab_Id = Analysis_a.Lab_ID "
         "Left Join Lab_Tests On Lab_Tests.Lab_ID = Analysis_Test_Items.Lab_ID "
         "And Lab_Tests.Test_ID = Analysis_Test_Items.Test_ID "
         "Left Join Test_Items On Test_Items.Lab_ID = Analysis_Test_Items.Lab_ID "
         "And Test_Items.Test_ID = Analysis_Test_Items.Test_ID And Test_Items.Item_ID = "
         "Analysis_Test_Items.Item_ID "
         "Left Join Test_Item_Type On Test_Item_Type.Type_Id = Test_Items.Item_Type "
         "Where Analysis_a.Trans_ID = ? "
         "Order By Test_Items.Item_Type, Test_Items.Item_Order, Analysis_Test_Items.Item_ID";
}

std::string Rep433SQL() {
  // The report body is one text column here, while the ultrasound below has a column for each
  // organ.
  return RadiologySQL("XRays", "XRays.Trans_Id, XRays.Trans_date, XRays.Trans_Time, XRays.Report");
}

std::string Rep439SQL() {
  // These names go to the database exactly as spelled, and the results carry the same names, so a
  // respelling here would break both the query and its readers.
  return RadiologySQL("UltraSoundTrans",
                      "UltraSoundTrans.Trans_Id, UltraSoundTrans.Trans_date, UltraSoundTrans.Trans_time, "
                      "UltraSoundTrans.Liver, UltraSoundTrans.Gall_bladder, UltraSoundTrans.Lf_Kidney, "
                      "UltraSoundTrans.Rt_Kindney, UltraSoundTrans.Pancereas, UltraSoundTrans.Spleen, "
                      "UltraSoundTrans.Otheres, UltraSoundTrans.Conclutions");
}

// Cancelled vouchers are included, with their Deleted flag, so the day's list shows them; leaving
// their amounts out of the totals is up to the calculated columns. The newest come first, and the
// higher number leads when two have the same time. The ? is the day.
std::string Rep404SQL() {
  return "Select Vouchers.Trans_type, Vouchers.Trans_id, Vouchers.Trans_date, Vouchers.Trans_time, "
         "Vouchers.Bill_type, Vouchers.Bill_id, Vouchers.Cust_id, Vouchers.Debits, Vouchers.Credits, "
         "Vouchers.Deleted, VoucherTypes.Name_a As TransTypeA, VoucherTypes.Name_e As TransTypeE, "
         "Customers.Cust_name, Customers.Cust_name_e, Customers.File_type, Customers.File_id, "
         "FileTypes.Name_a As FileTypeA, "
         "FileTypes.Name_e As FileTypeE "
         "From Vouchers Left Join VoucherTypes On VoucherTypes.Item_id = Vouchers.Trans_type "
         "Left Join Customers On Customers.Cust_id = Vouchers.Cust_id "
         "Left Join FileTypes On FileTypes.Item_id = Customers.File_type "
         "Where Vouchers.Trans_date = ? Order By Vouchers.Trans_time Desc, Vouchers.Trans_id Desc";
}

// Lists patients whose debits exceed their credits. Debits of 300 against credits of 120 give a
// Due of 180; a settled account or one in credit is not listed.
std::string Rep401SQL(std::string_view Order) {
  // The caller's sort column is matched against the list's own columns, so no text of it reaches the
  // statement.
  static constexpr std::array<std::string_view, 6> kColumns = {"Cust_name",     "Cust_id",       "File_id",
                                                               "FileTypeNameA", "FileTypeNameE", "Due"};
  // Holds when the request matches none of the six columns, including an empty one. On a match the
  // spelling from kColumns is used, not the caller's.
  std::string order = "Cust_name";
  for (auto c : kColumns)
    if (core::SameText(c, Order)) order = std::string(c);
  // The sort names are those of the result, which is why Due and the FileTypeName aliases can be
  // sorted by. Cust_id comes last to give equal values a fixed order.
  return "Select Customers.Cust_name, Customers.Cust_name_e, FileTypes.Name_a As FileTypeNameA, "
         "FileTypes.Name_e As FileTypeNameE, "
         "Customers.File_id, Customers.Debits - Customers.Credits As Due, Customers.Cust_id "
         "From Customers Left Join FileTypes On FileTypes.Item_id = Customers.File_type "
         "Where " +
         core::MoneyCompare("Customers.Debits", ">", "Customers.Credits") + " Order By " + order +
         ", Cust_id";
}

// Is_active is returned but not filtered on, so inactive services are in the rows too. The order
// by group keeps each group's services together, and a service whose group has no row is still
// listed.
std::string Rep400SQL() {
  return "Select Proc_b.Proc_id, Proc_b.Group_id, Proc_b.Name_a, Proc_b.Name_e, Proc_b.Cost, "
         "Proc_b.Is_active, "
         "Proc_a.Name_a As GroupNameA, Proc_a.Name_e As GroupNameE "
         "From Proc_b Left Join Proc_a On Proc_a.Item_id = Proc_b.Group_id Order By Proc_b.Group_id, "
         "Proc_b.Proc_id";
}

// Starts from the laboratories, so one without tests still gives a row, with null test columns.
// Ordering by laboratory first keeps its tests in one block.
std::string Rep432SQL() {
  return "Select Labs.Lab_Id, Labs.NameA As LabNameA, Labs.NameE As LabNameE, Lab_Tests.Test_ID, "
         "Lab_Tests.NameA As TestNameA, Lab_Tests.NameE As TestNameE, Lab_Tests.Price "
         "From Labs Left Join Lab_Tests On Labs.Lab_Id = Lab_Tests.Lab_ID Order By Labs.Lab_Id, "
         "Lab_Tests.Test_ID";
}

// The day's bills, newest first, cancelled ones included with their Deleted flag. NetCost is the
// total less both discounts: 500 with 50 and 25 off gives 425. It is computed apart from the
// stored Amount, which is returned beside it.
std::string Rep402SQL() {
  return "Select Bills_a.Bill_type, Bills_a.Contract_id, Bills_a.Contract_class_id, Bills_a.Cust_id, "
         "Bills_a.Bill_date, Bills_a.Bill_time, BillTypes.Name_a As BillTypeA, BillTypes.Name_e As "
         "BillTypeE, "
         "Bills_a.Bill_id, Bills_a.Amount, Bills_a.Deleted, Bills_a.Claim_id, Bills_a.IsPeriodic, "
         "Bills_a.Doctor_id, "
         "Doctors.Name_a As DoctorNameA, Doctors.Name_e As DoctorNameE, Customers.Cust_name, "
         "Customers.File_id, "
         "FileTypes.Name_a As FileTypeA, FileTypes.Name_e As FileTypeE, "
         "Bills_a.Total_Cost - Bills_a.Co_disc - Bills_a.Pat_disc As NetCost "
         "From Bills_a Left Join BillTypes On BillTypes.Item_id = Bills_a.Bill_type "
         "Left Join Doctors On Doctors.Doctor_id = Bills_a.Doctor_id "
         "Left Join Customers On Customers.Cust_id = Bills_a.Cust_id "
         "Left Join FileTypes On FileTypes.Item_id = Customers.File_type "
         "Where Bills_a.Bill_date = ? Order By Bills_a.Bill_time Desc, Bills_a.Bill_type, Bills_a.Bill_id "
         "Desc";
}

// The flag changes how many values must be bound: the date alone, or the date and then the
// patient's Cust_ID. The conditions and the sort rely on the alias U inside the text that
// ExaminationsSql builds.
std::string Rep424SQL(bool OnePatient) {
  return care::ExaminationsSql(OnePatient ? "U.T_Date = ? And U.Cust_ID = ?" : "U.T_Date = ?",
                               "U.T_Time Desc, U.T_type, U.Trans_ID");
}

// Condition is SQL text without the word "where"; it can use any table joined here, and the caller
// binds whatever ? marks it contains, in their order.
std::string Rep423SQL(const std::string& Condition) {
  std::string sql =
      "Select Reservations.Doctor_id, Reservations.Clinic_ID, Reservations.Cust_Id, Reservations.Trans_date, "
      "Reservations.Trans_time, Doctors.Name_a As DoctorNameA, Doctors.Name_e As DoctorNameE, "
      "Customers.Cust_name, "
      "Customers.Cust_name_e, FileTypes.Name_a As FileTypeA, FileTypes.Name_e As FileTypeE, "
      "Customers.File_id, "
      "Customers.Phone, StatusTypes.Name_a As StatusA, StatusTypes.Name_e As StatusE, LClinic.Name_a As "
      "ClinicA, "
      "LClinic.Name_e As ClinicE "
      "From Reservations Left Join Doctors On Doctors.Doctor_id = Reservations.Doctor_id "
      "Left Join Customers On Customers.Cust_id = Reservations.Cust_id "
      "Left Join FileTypes On FileTypes.Item_id = Customers.File_type "
      "Left Join StatusTypes On StatusTypes.Item_id = Reservations.Status_id "
      "Left Join LClinic On LClinic.Item_id = Reservations.Clinic_id";
  // An empty condition leaves the Where out and so lists every reservation. The leading space
  // matters, because the text above ends without one.
  if (!Condition.empty()) sql += " where " + Condition;
  return sql + " Order By Reservations.Trans_date, Reservations.Trans_time";
}

// The first of two lists about one patient: the bills that stand, oldest first. Type and number
// settle the order of bills with the same date and time. The vouchers below use the same patient
// and Deleted filters, so neither list shows a cancelled record.
std::string Rep411BillsSQL() {
  return "Select BillTypes.Name_a As BillTypeA, BillTypes.Name_e As BillTypeE, Bills_a.Bill_id, "
         "Bills_a.Bill_date, "
         "Bills_a.Total_Cost - Bills_a.Co_disc - Bills_a.Pat_disc As NetCost "
         "From Bills_a Left Join BillTypes On BillTypes.Item_id = Bills_a.Bill_type "
         "Where Bills_a.Cust_id = ? And Bills_a.Deleted = 0 "
         "Order By Bills_a.Bill_date, Bills_a.Bill_time, Bills_a.Bill_type, Bills_a.Bill_id";
}

// Bill_id and the bill type name tell which bill a voucher belongs to; a voucher whose bill type
// has no match keeps its row, with null type names.
std::string Rep411VouchersSQL() {
  return "Select VoucherTypes.Name_a As VoucherTypeA, VoucherTypes.Name_e As VoucherTypeE, "
         "Vouchers.Trans_date, "
         "Vouchers.Trans_id, Vouchers.Remarks, Vouchers.Bill_id, BillTypes.Name_a As BillTypeA, "
         "BillTypes.Name_e As BillTypeE, Vouchers.Debits, Vouchers.Credits "
         "From Vouchers Left Join VoucherTypes On VoucherTypes.Item_id = Vouchers.Trans_type "
         "Left Join BillTypes On BillTypes.Item_id = Vouchers.Bill_type "
         "Where Vouchers.Cust_id = ? And Vouchers.Deleted = 0 "
         "Order By Vouchers.Trans_date, Vouchers.Trans_time, Vouchers.Trans_type, Vouchers.Trans_id";
}

// At most one patient is expected, found by Cust_id; an unknown nationality leaves its names null
// and does not lose the patient.
std::string Rep418SQL() {
  return "Select Customers.Cust_name, Customers.Cust_name_e, Customers.File_id, Customers.Birth_date, "
         "LNational.Name_a As NationalNameA, LNational.Name_e As NationalNameE, Customers.Phone "
         "From Customers Left Join LNational On LNational.Item_id = Customers.National_id "
         "Where Customers.Cust_id = ?";
}

// PrintRep427 takes an empty result to mean that the patient does not exist. That holds because
// file type and nationality are joined loosely; an Inner Join would report a patient without a
// nationality as missing. The file type names are not aliased here: they are plain Name_a and
// Name_e.
std::string Rep427SQL() {
  return "Select Customers.Cust_id, Customers.Cust_name, Customers.Cust_name_e, Customers.File_id, "
         "Customers.Phone, "
         "Customers.National_id, FileTypes.Item_id, FileTypes.Name_a, FileTypes.Name_e, "
         "LNational.Name_a As National_Name, LNational.Name_e As National_Name_E "
         "From Customers Left Join FileTypes On FileTypes.Item_id = Customers.File_type "
         "Left Join LNational On LNational.Item_id = Customers.National_id Where Customers.Cust_id = ?";
}

// The select list and the joins grow in two separate strings and meet at the end, so a column
// added to one needs its table in the other. Vouchers.* comes first and brings in all the
// voucher's own columns.
std::string VoucherPrintSQL(int Trans_type) {
  std::string sql = "Select Vouchers.*, secUsers.User_name";
  std::string from = " From Vouchers Left Join secUsers On secUsers.User_id = Vouchers.User_id";
  // Types 1 and 2 get the patient, bill type, payment method and card names. For any other type
  // those columns are not in the result at all, so a reader must not ask for them.
  if (Trans_type == 1 || Trans_type == 2) {
    sql +=
        ", Customers.Cust_name, Customers.Cust_name_e, FileTypes.Name_a As FileTypeA, "
        "FileTypes.Name_e As FileTypeE, Customers.File_id, BillTypes.Name_a As BillTypeA, "
        "BillTypes.Name_e As BillTypeE, PayMethods.Name_a As PayMethodNameA, PayMethods.Name_e As "
        "PayMethodNameE, "
        "LCreditCard.Name_a As CardTypeA, LCreditCard.Name_e As CardTypeE";
    from +=
        " Left Join Customers On Customers.Cust_id = Vouchers.Cust_id"
        " Left Join FileTypes On FileTypes.Item_id = Customers.File_type"
        " Left Join BillTypes On BillTypes.Item_id = Vouchers.Bill_type"
        " Left Join PayMethods On PayMethods.Item_id = Vouchers.Pay_method"
        " Left Join LCreditCard On LCreditCard.Item_id = Vouchers.Card_type";
  }
  // The type is an int written into the text; only the voucher number is left to bind.
  return sql + from + " Where Vouchers.Trans_type = " + std::to_string(Trans_type) +
         " And Vouchers.Trans_id = ?";
}

// Two lookups on the same contract row: the company first, the insurance company's IC_id second.
// The results are what CompanyNames and InsuranceCompanyNames take as their keys.
TContractParties ContractParties(const db::Variant& Contract_id) {
  return {core::DLookup("company_Contracts", "Company_id", "Contract_id = ?", {&Contract_id, 1}),
          core::DLookup("company_Contracts", "IC_id", "Contract_id = ?", {&Contract_id, 1})};
}

TStoredNames CompanyNames(const db::Variant& Company_id) {
  return NamesOf("Company", "Company_id", Company_id);
}

TStoredNames InsuranceCompanyNames(const db::Variant& IC_id) {
  return NamesOf("InsuranceCompany", "IC_id", IC_id);
}

web::Text ClinicNames(int64_t Clinic_id) {
  // The English column comes before the Arabic one in this call, the reverse of NamesOf, so the
  // two arguments are not to be swapped by analogy. The clinic number is wrapped as a row of one
  // value for the single ?.
  return core::DLookupName("LClinic", "Name_e", "Name_a", "Item_id = ?", db::Row{Clinic_id});
}

}  // namespace report_screens
