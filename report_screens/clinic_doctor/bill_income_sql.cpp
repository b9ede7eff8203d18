/*
 * Assembles one select text from fixed pieces, with the clinic's columns, join and order put in
 * only on request. The vouchers are summed per bill in three subqueries before they are joined, so
 * a bill with several vouchers still gives one row and its own amounts are not multiplied.
 */
#include "report_screens/clinic_doctor/bill_income_sql.h"

namespace report_screens {
namespace {

// Credits minus debits of the bill's not cancelled vouchers of the kinds given.
std::string VoucherSums(const std::string& alias, const std::string& filter) {
  // A bill is matched by type and number together, so both are grouped and joined on. A bill with
  // credits of 100 and debits of 30 gets 70; one without such vouchers keeps its row with a null
  // Total. The brackets keep a filter containing Or from bypassing the Deleted test.
  return " Left Join (Select Bill_type, Bill_id, Sum(Credits - Debits) As Total From Vouchers Where (Deleted "
         "= 0) And (" +
         filter + ") Group By Bill_type, Bill_id) " + alias + " On " + alias +
         ".Bill_type = Bills_a.Bill_type And " + alias + ".Bill_id = Bills_a.Bill_id";
}

}  // namespace

// Each piece added after the column list starts with a blank, since the piece before it ends
// without one.
std::string BillIncomeSQL(bool withClinic) {
  std::string sql = "Select Bills_a.Bill_type, Bills_a.Bill_id, Bills_a.Bill_date, Bills_a.Bill_time, ";
  if (withClinic) sql += "Bills_a.Clinic_ID, ";
  sql +=
      "Bills_a.Deleted, Bills_a.Total_cost, Bills_a.Total_cost - Bills_a.Pat_disc As Income, "
      "Bills_a.Co_disc, "
      "Bills_a.Amount, Bills_a.Cust_id, VAdjust.Total As adjust, VCash.Total As Cash, VSpan.Total As span, "
      "Customers.Cust_name, Customers.Cust_name_e, Customers.File_id, FileTypes.Name_a As FileTypeA, "
      "FileTypes.Name_e As FileTypeE, Bills_a.Doctor_id, Doctors.Name_a As DoctorNameA, "
      "Doctors.Name_e As DoctorNameE, BillTypes.Name_a As BillTypeA, BillTypes.Name_e As BillTypeE";
  if (withClinic) sql += ", LClinic.Name_a As ClinicNameA, LClinic.Name_e As ClinicNameE";
  // Receipts and payments (types 0 and 1) count as cash when Pay_method is 0 and as span when it
  // is another number.
  sql += " From Bills_a" + VoucherSums("VAdjust", "Trans_type = 2") +
         VoucherSums("VCash", "Trans_type In (0,1) And Pay_method = 0") +
         VoucherSums("VSpan", "Trans_type In (0,1) And Pay_method <> 0") +
         " Left Join Customers On Customers.Cust_id = Bills_a.Cust_id"
         " Left Join FileTypes On FileTypes.Item_id = Customers.File_type"
         " Left Join Doctors On Doctors.Doctor_id = Bills_a.Doctor_id"
         " Left Join BillTypes On BillTypes.Item_id = Bills_a.Bill_type";
  if (withClinic) sql += " Left Join LClinic On LClinic.Item_id = Bills_a.Clinic_id";
  // A bill's own Deleted is only selected, so leaving out cancelled bills is up to the condition.
  sql += " Where @1";
  // The leading column keeps the bills of one clinic or doctor together.
  sql += withClinic ? " Order By Bills_a.Clinic_ID, Bills_a.Bill_type, Bills_a.Bill_date, Bills_a.Bill_id"
                    : " Order By Bills_a.Doctor_id, Bills_a.Bill_type, Bills_a.Bill_date, Bills_a.Bill_id";
  return sql;
}

}  // namespace report_screens
