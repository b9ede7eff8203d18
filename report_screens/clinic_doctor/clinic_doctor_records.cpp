/*
 * Builds the SQL text of the clinic and doctor reports; nothing here runs a query. The statements
 * keep "@1" to "@4" where the caller's conditions go, and only Rep419SQL and Rep420SQL have no
 * placeholder. Small helpers produce the repeated parts: voucher totals per bill, totals per
 * month, and the tail of the income comparisons. Column aliases are the names under which the
 * result's fields are read, so renaming one also affects its readers.
 */
#include "report_screens/clinic_doctor/clinic_doctor_records.h"

#include "core/money_sql.h"

namespace report_screens {
namespace {

// Credits minus debits of the bill's not cancelled vouchers of the kinds given.
std::string VoucherSums(const std::string& alias, const std::string& filter) {
  // Vouchers are summed per bill before the join, so each use adds at most one row to a bill and
  // several uses cannot multiply each other's totals. Credits of 100 and debits of 30 give a Total
  // of 70; a bill without matching vouchers keeps its row with a null Total. The parentheses
  // around the filter keep an Or inside it from escaping the Deleted test.
  return " Left Join (Select Bill_type, Bill_id, Sum(Credits - Debits) As Total From Vouchers Where (Deleted "
         "= 0) And (" +
         filter + ") Group By Bill_type, Bill_id) " + alias + " On " + alias +
         ".Bill_type = Bills_a.Bill_type And " + alias + ".Bill_id = Bills_a.Bill_id";
}

// Year and month of a yyyymmdd column as texts ("2026", "05").
std::string Year(const std::string& column) {
  return "Substr(Cast(" + column + " As VarChar(8)), 1, 4)";
}
// The month keeps its leading zero, so sorting it as text still follows the calendar: "05" comes
// before "10".
std::string Month(const std::string& column) {
  return "Substr(Cast(" + column + " As VarChar(8)), 5, 2)";
}

std::string Grouped(const std::string& table, const std::string& dateColumn, const std::string& key,
                    const std::string& sums, const std::string& where) {
  // The same expressions serve the select list and the Group By, which must agree for the grouping
  // to be valid. The key is returned under its bare name so that the outer statement can join on
  // it.
  std::string y = Year(table + "." + dateColumn), m = Month(table + "." + dateColumn);
  return "(Select " + y + " As CYear, " + m + " As CMonth, " + table + "." + key + " As " + key + ", " +
         sums + " From " + table + " Where " + where + " Group By " + y + ", " + m + ", " + table + "." +
         key + ")";
}

// The ticked rows' income over the period, "@1"; rows whose income is not above 0 are left out.
std::string RevenueComparison(const char* select, const std::string& groupBy, const std::string& orderBy) {
  // The select passed in must end with its Where part, since the grouping is appended directly
  // behind it. The income test sits in Having because it applies to the sum, not to single
  // vouchers.
  return std::string(select) + " Group By " + groupBy + " Having " +
         core::MoneyCompare("Sum(Vouchers.Credits - Vouchers.Debits)", ">") + " Order By " + orderBy;
}

}  // namespace

std::string BillIncomeSQL(bool withClinic) {
  std::string sql = "Select Bills_a.Bill_type, Bills_a.Bill_id, Bills_a.Bill_date, Bills_a.Bill_time, ";
  if (withClinic) sql += "Bills_a.Clinic_ID, ";
  // Income takes off only the patient's discount: a total cost of 500 with a Pat_disc of 50 gives
  // 450, while Co_disc stays a separate column. Deleted is returned but not tested, so cancelled
  // bills stay in the result unless the condition in "@1" excludes them.
  sql +=
      "Bills_a.Deleted, Bills_a.Total_cost, Bills_a.Total_cost - Bills_a.Pat_disc As Income, "
      "Bills_a.Co_disc, "
      "Bills_a.Amount, Bills_a.Cust_id, VAdjust.Total As adjust, VCash.Total As Cash, VSpan.Total As span, "
      "Customers.Cust_name, Customers.Cust_name_e, Customers.File_id, FileTypes.Name_a As FileTypeA, "
      "FileTypes.Name_e As FileTypeE, Bills_a.Doctor_id, Doctors.Name_a As DoctorNameA, "
      "Doctors.Name_e As DoctorNameE, BillTypes.Name_a As BillTypeA, BillTypes.Name_e As BillTypeE";
  if (withClinic) sql += ", LClinic.Name_a As ClinicNameA, LClinic.Name_e As ClinicNameE";
  // The three filters do not overlap, so no voucher is counted twice. Types 0 and 1 are split by
  // Pay_method into Cash and span; a null Pay_method satisfies neither test and enters neither
  // sum.
  sql += " From Bills_a" + VoucherSums("VAdjust", "Trans_type = 2") +
         VoucherSums("VCash", "Trans_type In (0,1) And Pay_method = 0") +
         VoucherSums("VSpan", "Trans_type In (0,1) And Pay_method <> 0") +
         " Left Join Customers On Customers.Cust_id = Bills_a.Cust_id"
         " Left Join FileTypes On FileTypes.Item_id = Customers.File_type"
         " Left Join Doctors On Doctors.Doctor_id = Bills_a.Doctor_id"
         " Left Join BillTypes On BillTypes.Item_id = Bills_a.Bill_type";
  if (withClinic) sql += " Left Join LClinic On LClinic.Item_id = Bills_a.Clinic_id";
  sql += " Where @1";
  // The leading sort column keeps the bills of one clinic or doctor together, then those of one
  // bill type within it.
  sql += withClinic ? " Order By Bills_a.Clinic_ID, Bills_a.Bill_type, Bills_a.Bill_date, Bills_a.Bill_id"
                    : " Order By Bills_a.Doctor_id, Bills_a.Bill_type, Bills_a.Bill_date, Bills_a.Bill_id";
  return sql;
}

// Subquery a (receipts and refunds) decides which rows exist; b (adjustments) and c (bills) only
// add columns, which are null where they have no matching month. The placeholders stand in the
// text as "@1", "@2", "@3", and the bound values must follow that order. Each comes right after a
// complete condition, so its text has to bring its own " And ".
std::string MonthlyIncomeSQL(bool byClinic) {
  std::string key = byClinic ? "Clinic_id" : "Doctor_id";
  std::string names = byClinic ? "LClinic.Name_a As ClinicNameA, LClinic.Name_e As ClinicNameE"
                               : "Doctors.Name_a As DoctorNameA, Doctors.Name_e As DoctorNameE";
  std::string join = byClinic ? " Left Join LClinic On LClinic.Item_id = a.Clinic_id"
                              : " Left Join Doctors On Doctors.Doctor_id = a.Doctor_id";
  // Year, month and key must all match. Without the key, for example, clinic 3's May receipts
  // would also pair with the May bills of every other clinic.
  auto on = [&](const std::string& x) {
    return " On " + x + ".CYear = a.CYear And " + x + ".CMonth = a.CMonth And " + x + "." + key + " = a." +
           key;
  };
  // Cancelled adjustments are left out like cancelled receipts: a cancelled voucher moved no money.
  return "Select a.CYear, a.CMonth, a." + key + ", " + names +
         ", c.Amount, c.Co_disc, c.Pat_disc, c.Total_Cost, a.Debits, a.Credits, b.adjdebits, b.adjCredits "
         "From " +
         Grouped("Vouchers", "Trans_date", key,
                 "Sum(Vouchers.Credits) As Credits, Sum(Vouchers.Debits) As Debits",
                 "(Vouchers.Deleted = 0) And (Vouchers.Trans_type In (0,1)) @1") +
         " a Left Join " +
         Grouped("Vouchers", "Trans_date", key,
                 "Sum(Vouchers.Debits) As adjdebits, Sum(Vouchers.Credits) As adjCredits",
                 "(Vouchers.Deleted = 0) And (Vouchers.Trans_type In (2)) @2") +
         " b" + on("b") + " Left Join " +
         Grouped("Bills_a", "Bill_date", key,
                 "Sum(Bills_a.Amount) As Amount, Sum(Bills_a.Co_disc) As Co_disc, Sum(Bills_a.Pat_disc) As "
                 "Pat_disc, "
                 "Sum(Bills_a.Total_Cost) As Total_Cost",
                 "(Bills_a.Deleted = 0) @3") +
         " c" + on("c") + join;
}

std::string ClinicMonthlyIncomeSQL() {
  return MonthlyIncomeSQL(true) + " Order By a.Clinic_id, a.CYear, a.CMonth";
}

std::string DoctorMonthlyIncomeSQL(bool oneDoctor) {
  std::string sql = MonthlyIncomeSQL(false);
  // The outer Where must come after the joins and before Order By. "@4" is its whole condition, so
  // unlike "@1" to "@3" it takes no leading " And ".
  if (oneDoctor) sql += " Where @4";
  return sql + " Order By a.Doctor_id, a.CYear, a.CMonth";
}

std::string VoucherRowsSQL() {
  // Left joins keep a voucher whose patient, bill type or file type is missing; only the names are
  // then null. Debits and Credits stay unsummed, one pair per voucher, and type and number settle
  // the order of vouchers with the same date and time.
  return "Select Vouchers.Trans_date, Vouchers.Trans_time, BillTypes.Name_a As BillTypeA, BillTypes.Name_e "
         "As BillTypeE, "
         "Vouchers.Bill_id, Customers.Cust_name, Customers.Cust_name_e, FileTypes.Name_a As FileTypeA, "
         "FileTypes.Name_e As FileTypeE, Customers.File_id, Vouchers.Debits, Vouchers.Credits From Vouchers"
         " Left Join Customers On Customers.Cust_id = Vouchers.Cust_id"
         " Left Join BillTypes On BillTypes.Item_id = Vouchers.Bill_type"
         " Left Join FileTypes On FileTypes.Item_id = Customers.File_type"
         " Where @1 Order By Vouchers.Trans_date, Vouchers.Trans_time, Vouchers.Trans_type, "
         "Vouchers.Trans_id";
}

// Doctors are left-joined to their vouchers, but the Where runs after the join: a condition there
// on a voucher column, such as Deleted = 0, already drops doctors without vouchers before the
// income test.
std::string DoctorsRevenueSQL() {
  return RevenueComparison(
      "Select Doctors.Doctor_id, Doctors.Name_a, Doctors.Name_e, Sum(Vouchers.Credits - Vouchers.Debits) As "
      "Income "
      "From Doctors Left Join Vouchers On Doctors.Doctor_id = Vouchers.Doctor_id\nWhere @1",
      "Doctors.Doctor_id, Doctors.Name_a, Doctors.Name_e", "Doctors.Doctor_id");
}

// Here the group key is LClinic.Item_id, matched to the voucher's Clinic_id. The names are grouped
// as well because they are selected without being summed.
std::string ClinicsRevenueSQL() {
  return RevenueComparison(
      "Select LClinic.Item_id, LClinic.Name_a, LClinic.Name_e, Sum(Vouchers.Credits - Vouchers.Debits) As "
      "Income "
      "From LClinic Left Join Vouchers On LClinic.Item_id = Vouchers.Clinic_id Where @1",
      "LClinic.Item_id, LClinic.Name_a, LClinic.Name_e", "LClinic.Item_id");
}

std::string Rep419SQL() {
  // A bill is listed when its cost less both discounts exceeds the amount paid: 500 - 100 - 50 =
  // 350 is listed with 300 paid, but not with 350. The inner joins drop a bill that lacks its bill
  // type, doctor, patient or file type.
  return "Select Bills_a.Doctor_id, Doctors.Name_a As DoctorNameA, Doctors.Name_e As DoctorNameE, "
         "Customers.Cust_name, "
         "Customers.Cust_name_e, FileTypes.Name_a As FileTypeA, FileTypes.Name_e As FileTypeE, "
         "Customers.File_id, "
         "BillTypes.Name_a As BillTypeA, BillTypes.Name_e As BillTypeE, Bills_a.Bill_date, Bills_a.Bill_id, "
         "Bills_a.Total_Cost, Bills_a.Co_disc, Bills_a.Pat_disc, Bills_a.Amount From Bills_a"
         " Inner Join BillTypes On BillTypes.Item_id = Bills_a.Bill_type"
         " Inner Join Doctors On Doctors.Doctor_id = Bills_a.Doctor_id"
         " Inner Join Customers On Customers.Cust_id = Bills_a.Cust_id"
         " Inner Join FileTypes On FileTypes.Item_id = Customers.File_type"
         " Where (Bills_a.Deleted = 0) And " +
         core::MoneyCompare("Bills_a.Total_Cost - Bills_a.Co_disc - Bills_a.Pat_disc", ">",
                            "Bills_a.Amount") +
         " Order By Bills_a.Doctor_id, Bills_a.Bill_date, Bills_a.Bill_time, Bills_a.Bill_id";
}

std::string Rep420SQL() {
  // The unpaid test runs on each bill before the sums, so an overpaid bill cannot hide another
  // one's debt. Bills of 350 with 300 paid and 200 with nothing paid give a TotalCost of 550 and a
  // TotalAmount of 300.
  return "Select Bills_a.Doctor_id, Doctors.Name_a As DoctorNameA, Doctors.Name_e As DoctorNameE, "
         "Sum(Bills_a.Total_Cost - Bills_a.Co_disc - Bills_a.Pat_disc) As TotalCost, Sum(Bills_a.Amount) As "
         "TotalAmount "
         "From Bills_a Inner Join Doctors On Doctors.Doctor_id = Bills_a.Doctor_id"
         " Where (Bills_a.Deleted = 0) And " +
         core::MoneyCompare("Bills_a.Total_Cost - Bills_a.Co_disc - Bills_a.Pat_disc", ">",
                            "Bills_a.Amount") +
         " Group By Bills_a.Doctor_id, Doctors.Name_a, Doctors.Name_e Order By Bills_a.Doctor_id";
}

// Sessions in Bills_C drive the rows. The bill line is matched by bill, type, procedure and row
// number; without the row number, a procedure entered twice on one bill would return each of its
// sessions twice. BillDate is the bill's own date, while ProcDate is the session's.
std::string Rep457SQL() {
  // The patient's names come with the row; a session whose patient file is gone reads "0", as a look-up of
  // a missing row gives.
  return "Select A.Cust_id, A.Doctor_id, Doctors.Name_a As DoctorNameA, Doctors.Name_e As DoctorNameE, "
         "B.Bill_id, "
         "B.Bill_type, A.Bill_date As BillDate, A.Bill_time As BillTime, B.Unit_price, B.Qty, B.IsCompleted, "
         "C.Proc_id, Proc_b.Name_a As ProcNameA, Proc_b.Name_e As ProcNameE, C.Proc_Row_id, C.Row_id, "
         "C.Bill_date As ProcDate, C.Bill_time As ProcTime, C.Date_Act, C.Time_Act, C.Status, "
         "Customers.Cust_name As PatientNameA, Customers.Cust_name_e As PatientNameE From Bills_C C"
         " Left Join Bills_b B On B.Bill_id = C.Bill_id And B.Bill_type = C.Bill_type And B.Proc_id = "
         "C.Proc_id"
         " And C.Proc_Row_id = B.Row_id"
         " Left Join Bills_a A On A.Bill_id = C.Bill_id And A.Bill_type = C.Bill_type"
         " Left Join Doctors On Doctors.Doctor_id = A.Doctor_id"
         " Left Join Proc_b On Proc_b.Proc_id = C.Proc_id"
         " Left Join Customers On Customers.Cust_id = A.Cust_id"
         " Where @1 Order By A.Doctor_id, C.Bill_date, C.Bill_id, C.Proc_Row_id, C.Row_id";
}

}  // namespace report_screens
