/*
 * Composes the monthly income statement from three subqueries of one shape, made by Grouped:
 * receipts and refunds, adjustments, and bills. Each is reduced to one row per year, month and key
 * before joining, so the sums are not multiplied. The caller fills the conditions and adds the
 * ordering.
 */
#include "report_screens/clinic_doctor/monthly_income_sql.h"

namespace report_screens {
namespace {

// Year and month of a yyyymmdd column as texts ("2026", "05").
std::string Year(const std::string& column) {
  return "Substr(Cast(" + column + " As VarChar(8)), 1, 4)";
}
// For 20260531 the two characters from position 5 are "05"; positions count from 1.
std::string Month(const std::string& column) {
  return "Substr(Cast(" + column + " As VarChar(8)), 5, 2)";
}

std::string Grouped(const std::string& table, const std::string& dateColumn, const std::string& key,
                    const std::string& sums, const std::string& where) {
  // Qualifying the date with its table lets one helper serve both Vouchers.Trans_date and
  // Bills_a.Bill_date.
  std::string y = Year(table + "." + dateColumn), m = Month(table + "." + dateColumn);
  return "(Select " + y + " As CYear, " + m + " As CMonth, " + table + "." + key + " As " + key + ", " +
         sums + " From " + table + " Where " + where + " Group By " + y + ", " + m + ", " + table + "." +
         key + ")";
}

}  // namespace

std::string MonthlyIncomeSQL(bool byClinic) {
  // This name is used in the grouping, the select list and the join conditions alike, so all three
  // subqueries share the same key.
  std::string key = byClinic ? "Clinic_id" : "Doctor_id";
  std::string names = byClinic ? "LClinic.Name_a As ClinicNameA, LClinic.Name_e As ClinicNameE"
                               : "Doctors.Name_a As DoctorNameA, Doctors.Name_e As DoctorNameE";
  std::string join = byClinic ? " Left Join LClinic On LClinic.Item_id = a.Clinic_id"
                              : " Left Join Doctors On Doctors.Doctor_id = a.Doctor_id";
  // Joins b or c to the receipts row of the same month and key. As both are left joins, a month
  // without adjustments keeps its receipts and shows null in adjdebits and adjCredits.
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

}  // namespace report_screens
