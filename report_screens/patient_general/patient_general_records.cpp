/*
 * Builds the text of the SQL statements behind the patient and general reports and runs none of
 * them. Bill and voucher statements are assembled from shared column, join and order pieces, so a
 * column added to one piece reaches both reports that use it. Most statements leave "@1" after
 * Where, which the report replaces with its condition before opening the data set. The periodic
 * sessions statement instead writes its own conditions and collects their values, so text and
 * values must be built side by side.
 */
#include "report_screens/patient_general/patient_general_records.h"

#include "platform/db/connection.h"

namespace report_screens {
namespace {

// The text ends without a space or comma, so that Rep429SQL can go on with ", Doctors..." while
// Rep409SQL adds " From" with its own leading space. NetCost is worked out in the database: a
// Total_Cost of 200 with Co_disc 150 and Pat_disc 10 gives 40. A null in one of the three makes
// NetCost null. Deleted is selected because the report's Cost column depends on it.
std::string BillColumns() {
  return "Select Bills_a.Bill_type, Bills_a.Cust_id, Bills_a.Bill_date, Bills_a.Bill_time, "
         "BillTypes.Name_a As BillTypeA, BillTypes.Name_e As BillTypeE, Bills_a.Bill_id, "
         "Customers.Cust_name, "
         "Customers.Cust_name_e, Customers.File_id, FileTypes.Name_a As FileTypeA, FileTypes.Name_e As "
         "FileTypeE, "
         "(Bills_a.Total_Cost - Bills_a.Co_disc - Bills_a.Pat_disc) As NetCost, Bills_a.Deleted";
}

// Must follow a join of Customers, whose File_type it reads. The left joins keep a bill whose type
// or file type has no name row; its names are then null. The closing space separates it from the
// "Where" that callers append.
std::string NameJoins() {
  return "Left Join BillTypes On BillTypes.Item_id = Bills_a.Bill_type "
         "Left Join FileTypes On FileTypes.Item_id = Customers.File_type ";
}

// Newest bills first; Bill_id settles the order of bills with the same date and time, so that the
// listing is repeatable.
const char* kOrder = "Order By Bills_a.Bill_date Desc, Bills_a.Bill_time Desc, Bills_a.Bill_id Desc";

// Unlike BillColumns this ends with a space, and callers append "From" directly. Both language
// versions of each name are selected, so one statement serves either language.
std::string VoucherColumns() {
  return "Select Vouchers.Trans_date, VoucherTypes.Name_a As VoucherTypeA, VoucherTypes.Name_e As "
         "VoucherTypeE, "
         "Vouchers.Trans_id, Customers.Cust_name, Customers.Cust_name_e, FileTypes.Name_a As FileTypeA, "
         "FileTypes.Name_e As FileTypeE, Customers.File_id, BillTypes.Name_a As BillTypeA, "
         "BillTypes.Name_e As BillTypeE, Vouchers.Bill_id, Vouchers.Debits, Vouchers.Credits, "
         "Vouchers.Deleted ";
}

// Needs Vouchers and Customers already in the From part. The bill type name is found through the
// voucher's own Bill_type, so Rep412SQL gets it without joining the bill itself. A voucher with no
// matching type is kept with null names.
std::string ReceiptNameJoins() {
  return "Left Join VoucherTypes On VoucherTypes.Item_id = Vouchers.Trans_type "
         "Left Join FileTypes On FileTypes.Item_id = Customers.File_type "
         "Left Join BillTypes On BillTypes.Item_id = Vouchers.Bill_type ";
}

// Oldest voucher first, the reverse of the bills' order.
const char* kReceiptOrder = "Order By Vouchers.Trans_date, Vouchers.Trans_id, Customers.Cust_name";

// The sessions with their bill line, bill, doctor, service and patient; the bill lines with bill, patient,
// doctor and service and the Due. Each is followed by its condition.
std::string Rep456DetailSQL() {
  // One row comes back for each session: a bill line with three sessions gives three rows, each
  // repeating the line's Unit_price and Qty, so adding those up over the rows would count the line
  // three times. The inner joins drop a session whose bill line or bill is absent, while a lacking
  // doctor, service or patient only leaves nulls. PeriodicSessionsSQL writes its conditions
  // against the aliases A (bill), B (bill line) and C (session), so they must be renamed together.
  return "Select A.Cust_id, C.Doctor_id, Doctors.Name_a As DoctorNameA, Doctors.Name_e As DoctorNameE, "
         "C.Bill_id, "
         "C.Bill_type, A.Bill_date As BillDate, A.Bill_time As BillTime, B.Unit_price, B.Qty, B.IsCompleted, "
         "C.Proc_id, "
         "Proc_b.Name_a As ProcNameA, Proc_b.Name_e As ProcNameE, C.Proc_Row_id, C.Row_id, C.Bill_date As "
         "ProcDate, "
         "C.Bill_time As ProcTime, C.Date_Act, C.Time_Act, C.Status, Customers.File_id, "
         "Customers.Cust_name As CustNameA, Customers.Cust_name_e As CustNameE "
         "From Bills_C C Inner Join Bills_b B On B.Bill_type = C.Bill_type And B.Bill_id = C.Bill_id "
         "And B.Row_id = C.Proc_Row_id "
         "Inner Join Bills_a A On A.Bill_type = C.Bill_type And A.Bill_id = C.Bill_id "
         "Left Join Doctors On Doctors.Doctor_id = C.Doctor_id "
         "Left Join Proc_b On Proc_b.Proc_id = C.Proc_id "
         "Left Join Customers On Customers.Cust_id = A.Cust_id";
}

// Due is what remains of the whole bill: Total_Cost 500, Co_disc 100, Pat_disc 50 and Amount 200
// leave 150. It is a bill figure on a bill line row, so a bill with two lines shows 150 twice. The
// tables keep their full names here, and the conditions for this statement use those rather than
// A, B and C.
std::string Rep456SummarySQL() {
  return "Select Bills_b.*, Bills_a.Cust_ID, Bills_a.Bill_date, Bills_a.Amount, "
         "(Bills_a.Total_Cost - Bills_a.Co_disc - Bills_a.Pat_disc - Bills_a.Amount) As Due, "
         "Customers.File_id, "
         "Customers.Cust_name As CustNameA, Customers.Cust_name_e As CustNameE, Doctors.Name_a As "
         "DoctorNameA, "
         "Doctors.Name_e As DoctorNameE, Proc_b.Name_a As ProcNameA, Proc_b.Name_e As ProcNameE "
         "From Bills_b Inner Join Bills_a On Bills_a.Bill_type = Bills_b.Bill_type And Bills_a.Bill_id = "
         "Bills_b.Bill_id "
         "Left Join Customers On Customers.Cust_id = Bills_a.Cust_id "
         "Left Join Doctors On Doctors.Doctor_id = Bills_b.Doctor_id "
         "Left Join Proc_b On Proc_b.Proc_id = Bills_b.Proc_id";
}

}  // namespace

// The inner join leaves out a bill whose patient row is absent. The condition may name Customers
// columns, such as the cash class, because that table is joined.
std::string Rep409SQL() {
  return BillColumns() + " From Bills_a Inner Join Customers On Customers.Cust_id = Bills_a.Cust_id " +
         NameJoins() + "Where @1 " + kOrder;
}

// Customer_Contracts is matched on patient and contract together; on the patient alone, a bill of
// someone with two contract rows would be listed twice. The join is there for the condition, since
// no column is selected from it. Once the condition tests one of its columns, bills without a
// matching contract row drop out, because a comparison with null does not hold.
std::string Rep429SQL() {
  return BillColumns() +
         ", Doctors.Name_a As DoctorNameA, Doctors.Name_e As DoctorNameE "
         "From Bills_a Inner Join Customers On Customers.Cust_id = Bills_a.Cust_id "
         "Left Join Customer_Contracts On Customer_Contracts.Cust_id = Bills_a.Cust_id "
         "And Customer_Contracts.Contract_id = Bills_a.Contract_id "
         "Left Join Doctors On Doctors.Doctor_id = Bills_a.Doctor_id " +
         NameJoins() + "Where @1 " + kOrder;
}

// A class is looked up by contract and class number together, so a number used under two contracts
// finds the right name. A patient with two contract rows appears twice, once under each. The order
// keeps the patients of one contract together and, within it, those of one class.
std::string Rep410SQL() {
  return "Select Customer_Contracts.Cust_id, Customers.Cust_name, Customers.Cust_name_e, FileTypes.Name_a As "
         "FileTypeA, "
         "FileTypes.Name_e As FileTypeE, Customers.File_id, Customer_Contracts.Contract_id, "
         "company_Contracts.Contract_Name_a, company_Contracts.Contract_Name_e, "
         "Customer_Contracts.Contract_Class_id As Class_id, Contract_Classes.Name_a As ClassNameA, "
         "Contract_Classes.Name_e As ClassNameE, Customer_Contracts.Contract_Card_ID As Card_id, "
         "Customers.Reg_date, "
         "Customers.Phone, Customers.National_id, LNational.Name_a As NationalityA, LNational.Name_e As "
         "NationalityE "
         "From Customer_Contracts Inner Join Customers On Customers.Cust_id = Customer_Contracts.Cust_id "
         "Left Join company_Contracts On company_Contracts.Contract_id = Customer_Contracts.Contract_id "
         "Left Join Contract_Classes On Contract_Classes.Contract_id = Customer_Contracts.Contract_id "
         "And Contract_Classes.Class_id = Customer_Contracts.Contract_Class_id "
         "Left Join FileTypes On FileTypes.Item_id = Customers.File_type "
         "Left Join LNational On LNational.Item_id = Customers.National_id "
         "Where @1 Order By Customer_Contracts.Contract_id, Customer_Contracts.Contract_Class_id, "
         "Customers.File_id";
}

std::string Rep412SQL() {
  return VoucherColumns() + "From Vouchers Inner Join Customers On Customers.Cust_id = Vouchers.Cust_id " +
         ReceiptNameJoins() + "Where @1 " + kReceiptOrder;
}

// A patient may hold several contracts: the voucher's bill says which one is meant, so that a voucher is
// listed once.
std::string Rep430SQL() {
  // Bills_a has to be joined before Customer_Contracts, whose join reads the bill's Contract_id. A
  // voucher that matches no bill has a null there and so reaches no contract row.
  return VoucherColumns() + "From Vouchers Inner Join Customers On Customers.Cust_id = Vouchers.Cust_id " +
         "Left Join Bills_a On Bills_a.Bill_type = Vouchers.Bill_type And Bills_a.Bill_id = Vouchers.Bill_id "
         "Left Join Customer_Contracts On Customer_Contracts.Cust_id = Vouchers.Cust_id "
         "And Customer_Contracts.Contract_id = Bills_a.Contract_id " +
         ReceiptNameJoins() + "Where @1 " + kReceiptOrder;
}

// The patient with nationality names, bound to the patient number.
std::string VisitCardPatientSQL() {
  // Has no "@1": the patient number is its single bound value, and an unknown number gives no
  // rows.
  return "Select Customers.Cust_name, Customers.Cust_name_e, Customers.File_id, Customers.Birth_date, "
         "LNational.Name_a As NationalNameA, LNational.Name_e As NationalNameE, Customers.Phone "
         "From Customers Left Join LNational On LNational.Item_id = Customers.National_id "
         "Where Customers.Cust_id = ?";
}

// Reservations is the base table and the rest are left joins, so a reservation whose patient or
// doctor has no row is still listed, with those names null.
std::string Rep423bSQL() {
  return "Select Reservations.Trans_date, Reservations.Trans_time, Doctors.Name_a As DoctorNameA, "
         "Doctors.Name_e As DoctorNameE, Customers.Cust_name, Customers.Cust_name_e, FileTypes.Name_a As "
         "FileTypeA, "
         "FileTypes.Name_e As FileTypeE, Customers.File_id, Customers.Phone, StatusTypes.Name_a As StatusA, "
         "StatusTypes.Name_e As StatusE "
         "From Reservations Left Join Doctors On Doctors.Doctor_id = Reservations.Doctor_id "
         "Left Join Customers On Customers.Cust_id = Reservations.Cust_id "
         "Left Join FileTypes On FileTypes.Item_id = Customers.File_type "
         "Left Join StatusTypes On StatusTypes.Item_id = Reservations.Status_id "
         "Where @1 Order By Reservations.Trans_date, Reservations.Trans_time";
}

// The parentheses around "@1" keep the co_disc test applied to the whole condition: without them,
// "a Or b And c" would be read as "a Or (b And c)" and let bills with no company discount through.
// The patient is left joined here, so a bill without a patient row stays in the list, unlike in
// Rep409SQL.
std::string Rep443CompanySQL() {
  return "Select Bills_a.Bill_id, Bills_a.Bill_date, Bills_a.Amount, Bills_a.Cust_id, Customers.File_id, "
         "Customers.Cust_name As CustName, Customers.Cust_name_e As CustNameE, Bills_a.Contract_id, "
         "Bills_a.Contract_class_id, Contract_Classes.Name_a As ClassnameA, Contract_Classes.Name_e As "
         "ClassnameE, "
         "Bills_a.Claim_id, Bills_a.Total_Cost, Bills_a.Co_disc, Bills_a.Pat_disc, "
         "company_Contracts.Company_id, "
         "company_Contracts.Contract_Name_a, company_Contracts.Contract_Name_e "
         "From Bills_a Left Join Customers On Customers.Cust_id = Bills_a.Cust_id "
         "Left Join company_Contracts On company_Contracts.Contract_id = Bills_a.Contract_id "
         "Left Join Contract_Classes On Contract_Classes.Contract_id = Bills_a.Contract_id "
         "And Contract_Classes.Class_id = Bills_a.Contract_class_id "
         "Where (@1) And (Bills_A.co_disc>0) "
         "Order By Bills_a.Contract_id, Bills_a.Contract_class_id, Bills_a.Bill_date, Customers.Cust_name, "
         "Bills_a.Bill_id";
}

// Nothing here limits the rows to cash bills; the condition put at "@1" has to do that.
std::string Rep443CashSQL() {
  return "Select Bills_a.Bill_id, Bills_a.Bill_date, Bills_a.Amount, Bills_a.Cust_id, Customers.File_id, "
         "Customers.Cust_name As CustName, Customers.Cust_name_e As CustNameE, Bills_a.Claim_id, "
         "Bills_a.Total_Cost, "
         "Bills_a.Co_disc, Bills_a.Pat_disc "
         "From Bills_a Left Join Customers On Customers.Cust_id = Bills_a.Cust_id "
         "Where @1 Order By Bills_a.Bill_date, Customers.Cust_name, Bills_a.Bill_id";
}

// There is no Order By, so the database is free to return the patients in any order.
std::string Rep452SQL() {
  return "Select Customers.Cust_name, Customers.Cust_name_e, Customers.File_id, Customers.Birth_date, "
         "LNational.Name_a As NationalNameA, LNational.Name_e As NationalNameE, Customers.Phone, "
         "Customers.Female, "
         "Customers.Reg_date As RegDate, Classes.Name_a As Class_NameA, Classes.Name_e As Class_NameE "
         "From Customers Left Join LNational On LNational.Item_id = Customers.National_id "
         "Left Join Classes On Classes.Class_id = Customers.Class_id where @1";
}

// Values are matched to the "?" marks by position, so each push must stay with its piece of text;
// the comma operator puts both under the same if. The two branches bind in different orders: with
// patient 7, no bill and days 100 to 130, Detail appends 7, 100, 130 and the other branch 100,
// 130, 7. Params is only appended to, so entries already in it would shift the binding. A patient
// or bill number of 0 or less adds no test.
std::string PeriodicSessionsSQL(const TPeriodicSessionsFilter& Filter, std::vector<db::Variant>& Params) {
  const TPeriodicSessionsFilter& f = Filter;
  std::string sql;
  if (f.Detail) {
    // The always true test lets every later piece start with "and".
    sql = Rep456DetailSQL() + " Where (1=1) ";
    // Completed widens the list rather than picking the finished ones: it drops the tests on the
    // line's IsCompleted and the session's Status. Without it a session must pass both. Periodic
    // bills are required either way.
    sql += f.Completed ? "and (A.IsPeriodic<>0)"
                       : " and ((B.IsCompleted = 0) And (A.IsPeriodic<>0)AND (C.Status <> 2)) ";
    if (f.Cust_id > 0) sql += "and (A.Cust_id=?) ", Params.push_back(db::Variant(f.Cust_id));
    if (f.Bill_id > 0) sql += "and (B.Bill_id=?) ", Params.push_back(db::Variant(f.Bill_id));
    if (f.Period)
      sql += "and (A.Bill_date between ? and ? )", Params.push_back(db::Variant(f.From)),
          Params.push_back(db::Variant(f.To));
    // Keeps the sessions of one bill line next to each other, in Row_Id order.
    sql += " Order By B.Bill_id,B.Bill_Type, C.Proc_Row_Id,C.Row_Id";
  } else {
    sql = Rep456SummarySQL() + " Where ";
    // The bill lines have no session row to test, so only the line's own IsCompleted counts here.
    sql +=
        f.Completed ? "(Bills_a.IsPeriodic<>0)" : "((Bills_b.IsCompleted = 0) And (Bills_a.IsPeriodic<>0)) ";
    // Between includes both end days, so From equal to To lists a single day.
    if (f.Period)
      sql += "and (Bills_a.Bill_date between ? and ? )", Params.push_back(db::Variant(f.From)),
          Params.push_back(db::Variant(f.To));
    if (f.Cust_id > 0) sql += "and (Bills_a.Cust_id=?) ", Params.push_back(db::Variant(f.Cust_id));
    if (f.Bill_id > 0) sql += "and (Bills_a.Bill_id=?) ", Params.push_back(db::Variant(f.Bill_id));
    sql += " Order By Bills_a.Bill_id,Bills_a.Bill_Type, Bills_a.Bill_date,Bills_b.Row_Id ";
  }
  return sql;
}

}  // namespace report_screens
