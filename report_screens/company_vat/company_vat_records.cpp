/*
 * Builds the SELECT texts of the company, user, technician and VAT reports from shared column
 * lists and joins. Except in Rep508SQL, the mark @1 stands where the caller's TReportCondition is
 * put in, so a condition may name only tables joined at that place. Nothing is run here: the
 * caller applies the condition, supplies its values and opens the data set. Column aliases are the
 * field names the rows carry, so renaming one changes what a report must ask for.
 */
#include "report_screens/company_vat/company_vat_records.h"

namespace report_screens {
namespace {

// The bill's patient, contract, class and insurance company, shared by the company statements.
const char* kBillContractJoins =
    " Left Join Customers On Customers.Cust_id = Bills_a.Cust_id"
    " Left Join company_Contracts On company_Contracts.Contract_id = Bills_a.Contract_id"
    " Left Join Contract_Classes On Contract_Classes.Class_id = Bills_a.Contract_class_id"
    " And Contract_Classes.Contract_id = Bills_a.Contract_id"
    " Left Join InsuranceCompany On InsuranceCompany.IC_id = company_Contracts.IC_id";

// Usable only with kBillContractJoins, which supplies the other tables. It has neither "Select"
// nor a trailing comma, so each query goes on with ", ...". The joins are left joins: a bill
// without a contract stays, with null contract, class and insurer fields.
const char* kBillColumns =
    "Bills_a.Bill_type, Bills_a.Bill_id, Bills_a.Bill_date, Bills_a.Cust_id, Customers.File_id,"
    " Customers.Cust_name As CustName, Customers.Cust_name_e As CustNameE, Bills_a.Contract_id,"
    " Bills_a.Contract_class_id, Contract_Classes.Name_a As ClassnameA, Contract_Classes.Name_e As "
    "ClassnameE,"
    " Bills_a.Claim_id, company_Contracts.Company_id, company_Contracts.Contract_Name_a,"
    " company_Contracts.Contract_Name_e, company_Contracts.Date_Start, company_Contracts.Date_End,"
    " company_Contracts.IC_id, InsuranceCompany.Name_a As InsuranceNameA, InsuranceCompany.Name_e As "
    "InsuranceNameE";

// The bill's not cancelled header figures, to which its vouchers are matched (user funds reports).
const char* kVoucherBills =
    " From Vouchers Inner Join LClinic On Vouchers.Clinic_id = LClinic.Item_id"
    " Inner Join (Select Bill_type, Bill_id, Clinic_id, Bill_date, Cust_id, Contract_id, Contract_class_id,"
    " Total_Cost, (Co_disc + Pat_disc) As Discount, (Total_Cost - Co_disc - Pat_disc) As NetCost,"
    " Amount As TotalAmount From Bills_a Where Deleted = 0) A"
    " On A.Clinic_id = Vouchers.Clinic_id And A.Bill_type = Vouchers.Bill_type And A.Bill_id = "
    "Vouchers.Bill_id";

// The sums of one service group's lines per patient for the claims statement.
std::string GroupSums(int n, const std::string& groups) {
  // The number is added to each alias and to the subquery's name, which keeps the three groups
  // apart in one query.
  std::string s = std::to_string(n);
  std::string gross = "Sum(Bills_b.Qty * Bills_b.Unit_price)";
  // Each group is summed to one row per patient before it is joined to P, so lines of one group
  // can't multiply those of another. With Qty 2, Unit_price 100, Co_disc 150 and Pat_disc 20,
  // Gross is 200, Pat_Cost 30 and after_Cost 50. A line counts once only while Customer_Contracts
  // holds one row per patient and contract. The brackets around @1 and the group test keep an Or
  // inside either from changing the other.
  return " Left Join (Select Bills_a.Cust_id, " + gross + " As Gross" + s +
         ", Sum(Bills_b.Co_disc) As Co_disc" + s + ", Sum(Bills_b.Pat_disc) As Pat_disc" + s + ", " + gross +
         " - Sum(Bills_b.Co_disc) - Sum(Bills_b.Pat_disc) As Pat_Cost" + s + ", " + gross +
         " - Sum(Bills_b.Co_disc) As after_Cost" + s +
         " From Bills_a Inner Join Customer_Contracts On Customer_Contracts.Cust_id = Bills_a.Cust_id"
         " And Customer_Contracts.Contract_id = Bills_a.Contract_id"
         " Inner Join Bills_b On Bills_b.Bill_type = Bills_a.Bill_type And Bills_b.Bill_id = Bills_a.Bill_id"
         " Inner Join Proc_b On Proc_b.Proc_id = Bills_b.Proc_id"
         " Where (@1) And (" +
         groups + ") Group By Bills_a.Cust_id) G" + s + " On G" + s + ".Cust_id = P.Cust_id";
}

}  // namespace

// Deleted is returned, not tested, so whether cancelled bills appear depends on the condition. The
// sort keeps the bills of one contract and class together, then follows the patient's File_id.
std::string Rep450SQL() {
  return "Select Bills_a.Bill_type, Bills_a.Bill_id, Bills_a.Bill_date, Bills_a.Cust_id, Bills_a.Deleted,"
         " Bills_a.Contract_id, Customers.Cust_name, Customers.Cust_name_e, Customers.File_id,"
         " company_Contracts.Contract_Name_a, company_Contracts.Contract_Name_e, Bills_a.Contract_class_id,"
         " Contract_Classes.Name_a As ClassA, Contract_Classes.Name_e As ClassE"
         " From Bills_a" +
         std::string(kBillContractJoins) +
         " Where @1 Order By Bills_a.Contract_id, Bills_a.Contract_class_id, Customers.File_id, "
         "Bills_a.Bill_id";
}

// One row per bill, with the figures of the bill header. Total_Cost 500, Co_disc 300 and Pat_disc
// 50 give Discount 350 and NetCost 150. Contract and class lead the sort, so each group comes in
// one run.
std::string CompanyBillsSQL() {
  return "Select " + std::string(kBillColumns) +
         ", Bills_a.Total_Cost, Bills_a.Co_disc, Bills_a.Pat_disc, (Bills_a.Co_disc + Bills_a.Pat_disc) As "
         "Discount,"
         " (Bills_a.Total_Cost - Bills_a.Co_disc - Bills_a.Pat_disc) As NetCost"
         " From Bills_a" +
         kBillContractJoins +
         " Where @1 Order By Bills_a.Contract_id, Bills_a.Contract_class_id, Bills_a.Bill_date, "
         "Bills_a.Cust_id,"
         " Bills_a.Bill_id";
}

// Same columns as CompanyBillsSQL, but sorted by date and bill number across contracts; a column
// changed in one must be changed in the other to keep them alike.
std::string CompanyBillTotalsSQL() {
  return "Select " + std::string(kBillColumns) +
         ", Bills_a.Total_Cost, Bills_a.Co_disc, Bills_a.Pat_disc, (Bills_a.Co_disc + Bills_a.Pat_disc) As "
         "Discount,"
         " (Bills_a.Total_Cost - Bills_a.Co_disc - Bills_a.Pat_disc) As NetCost"
         " From Bills_a" +
         kBillContractJoins + " Where @1 Order By Bills_a.Bill_date, Bills_a.Bill_id, Bills_a.Cust_id";
}

// One row per bill line: Total_Cost, Discount and NetCost keep the names used for whole bills but
// are computed from Bills_b, so they may be summed over a bill's lines. The inner join leaves out
// bills without lines, while the left join to Proc_b keeps a line whose procedure is not found.
// Row_id comes last in the sort to hold the lines of a bill in a fixed order.
std::string CompanyBillLinesSQL() {
  return "Select " + std::string(kBillColumns) +
         ", Bills_b.Proc_id, Bills_b.Co_disc, Bills_b.Pat_disc, Bills_b.Qty, Bills_b.Unit_price,"
         " (Bills_b.Qty * Bills_b.Unit_price) As Total_Cost, (Bills_b.Co_disc + Bills_b.Pat_disc) As "
         "Discount,"
         " (Bills_b.Qty * Bills_b.Unit_price - Bills_b.Co_disc - Bills_b.Pat_disc) As NetCost,"
         " Proc_b.Name_a As ProcNameA, Proc_b.Name_e As ProcNameE, Proc_b.Cost As ProcCost,"
         " InsuranceCompany.Name_a As InsuranceCompNameA, InsuranceCompany.Name_e As InsuranceCompNameE"
         " From Bills_a Inner Join Bills_b On Bills_b.Bill_type = Bills_a.Bill_type And Bills_b.Bill_id = "
         "Bills_a.Bill_id"
         " Left Join Proc_b On Proc_b.Proc_id = Bills_b.Proc_id" +
         kBillContractJoins +
         " Where @1 Order By Bills_a.Contract_id, Bills_a.Contract_class_id, Bills_a.Bill_date, "
         "Bills_a.Cust_id,"
         " Bills_a.Bill_id, Bills_b.Row_id";
}

// P fixes the list of patients and the three GroupSums subqueries hang on it by left joins. The
// condition stands in four places, once in P and once in each group, and its values are needed for
// each; TRep458 therefore gives this same text to both Apply and ParamsFor. The condition may name
// Bills_a and Customer_Contracts, which all four places join, but not Customers.
std::string Rep458SQL() {
  // One row per patient of the contract with bills in the period; a group without lines gives nulls, and
  // the totals count a missing group as 0, so the amount asked of the company is the gross less what the
  // patients bear.
  const char* g1 = "Coalesce(G1.Gross1, 0) + Coalesce(G2.Gross2, 0) + Coalesce(G3.Gross3, 0)";
  // after_Cost is the gross less Co_disc only, so gross minus this sum equals the Co_disc total.
  // With gross 200 and Co_disc 150 in group 1, nothing in group 2, and 100 and 80 in group 3,
  // TotalGross is 300, PBear 50 + 0 + 20 = 70 and ReqFrComp 230. Without Coalesce the empty group
  // would make the whole sum null.
  const char* a1 = "Coalesce(G1.after_Cost1, 0) + Coalesce(G2.after_Cost2, 0) + Coalesce(G3.after_Cost3, 0)";
  // The brackets around both sums matter: without the second pair only the first group's amount
  // would be subtracted and the others added. The columns take Group_id 1, 2 to 14, and 15; lines
  // of other groups enter no column or total, though their patient still has a row through P.
  return "Select P.Cust_id, Customers.Cust_name As Cust_Name, Customers.Cust_name_e As Cust_Name_e, "
         "Customers.File_id,"
         " G1.Gross1, G1.Co_disc1, G1.Pat_disc1, G1.Pat_Cost1, G1.after_Cost1,"
         " G2.Gross2, G2.Co_disc2, G2.Pat_disc2, G2.Pat_Cost2, G2.after_Cost2,"
         " G3.Gross3, G3.Co_disc3, G3.Pat_disc3, G3.Pat_Cost3, G3.after_Cost3, " +
         std::string(g1) + " As TotalGross, " + a1 + " As PBear, (" + g1 + ") - (" + a1 +
         ") As ReqFrComp"
         " From (Select Distinct Bills_a.Cust_id From Bills_a Inner Join Customer_Contracts"
         " On Customer_Contracts.Cust_id = Bills_a.Cust_id And Customer_Contracts.Contract_id = "
         "Bills_a.Contract_id"
         " Where @1) P Left Join Customers On Customers.Cust_id = P.Cust_id" +
         GroupSums(1, "Proc_b.Group_id = 1") + GroupSums(2, "Proc_b.Group_id > 1 And Proc_b.Group_id < 15") +
         GroupSums(3, "Proc_b.Group_id = 15") + " Order By P.Cust_id";
}

namespace {
// Shared by both Rep506 queries and completed by kCompanyContractJoins. It starts from Company
// with left joins, so a company without contracts can still give a row, with null contract fields.
const char* kCompanyContracts =
    "Select Company.Company_id, Company.Name_a As companyNameA, Company.Name_e As CompanyNameE,"
    " company_Contracts.Contract_id, company_Contracts.Contract_Name_a, company_Contracts.Contract_Name_e,"
    " company_Contracts.Date_Start, company_Contracts.Date_Stop, company_Contracts.HasSpecialCost,"
    " company_Contracts.IC_id, company_Contracts.Is_active, InsuranceCompany.Name_a As InsNameA,"
    " InsuranceCompany.Name_e As InsNameE";
const char* kCompanyContractJoins =
    " From Company Left Join company_Contracts On company_Contracts.Company_id = Company.Company_id"
    " Left Join InsuranceCompany On InsuranceCompany.IC_id = company_Contracts.IC_id";
}  // namespace

// One row per class of a contract. A contract without classes keeps one row with null class
// fields, unless the condition tests a class column.
std::string Rep506ClassesSQL() {
  return std::string(kCompanyContracts) +
         ", Contract_Classes.Class_id, Contract_Classes.Name_a As ClassNameA, Contract_Classes.Name_e As "
         "ClassNameE,"
         " Contract_Classes.Day_Coverage, Contract_Classes.Max_Day_Bear, Contract_Classes.IsMaxdayBear As "
         "IsMaxDayBear,"
         " Contract_Classes.Must_pay, Contract_Classes.Year_Coverage, "
         "Contract_Classes.Chronic_Year_Coverage" +
         kCompanyContractJoins +
         " Left Join Contract_Classes On Contract_Classes.Contract_id = company_Contracts.Contract_id"
         " Where @1 Order By company_Contracts.IC_id, company_Contracts.Contract_id, "
         "Contract_Classes.Class_id";
}

// One row per price in Contract_Service_Cost. The inner join drops companies and contracts without
// such prices, unlike Rep506ClassesSQL. Cost is the contract's figure, and ProcCost the
// procedure's own, for comparison.
std::string Rep506PricesSQL() {
  return std::string(kCompanyContracts) +
         ", Contract_Service_Cost.Group_id, Contract_Service_Cost.Proc_id, Contract_Service_Cost.Cost,"
         " Proc_a.Name_a As GroupNameA, Proc_a.Name_e As GroupNameE, Proc_b.Name_a As ProcNameA,"
         " Proc_b.Name_e As ProcNAmeE, Proc_b.Cost As ProcCost" +
         kCompanyContractJoins +
         " Inner Join Contract_Service_Cost On Contract_Service_Cost.Contract_id = "
         "company_Contracts.Contract_id"
         " Left Join Proc_a On Proc_a.Item_id = Contract_Service_Cost.Group_id"
         " Left Join Proc_b On Proc_b.Proc_id = Contract_Service_Cost.Proc_id"
         " Where @1 Order By company_Contracts.IC_id, company_Contracts.Contract_id, "
         "Contract_Service_Cost.Group_id,"
         " Contract_Service_Cost.Proc_id";
}

// One row per voucher, with payment methods kept together and time order within each. Deleted is
// returned, not tested, so the condition decides about cancelled vouchers.
std::string Rep413SQL() {
  return "Select VoucherTypes.Name_a As VoucherTypeA, VoucherTypes.Name_e As VoucherTypeE, "
         "Vouchers.Trans_type,"
         " Vouchers.Trans_id, Customers.Cust_name, Customers.Cust_name_e, FileTypes.Name_a As FileTypeA,"
         " FileTypes.Name_e As FileTypeE, Customers.File_id, Vouchers.Credits, Vouchers.Debits, "
         "Vouchers.Trans_date,"
         " Vouchers.Trans_time, Vouchers.Pay_method, Vouchers.Deleted, PayMethods.Name_a As PaynameA,"
         " PayMethods.Name_e As PayNameE"
         " From Vouchers Left Join VoucherTypes On VoucherTypes.Item_id = Vouchers.Trans_type"
         " Left Join Customers On Customers.Cust_id = Vouchers.Cust_id"
         " Left Join FileTypes On FileTypes.Item_id = Customers.File_type"
         " Left Join PayMethods On PayMethods.Item_id = Vouchers.Pay_method"
         " Where @1 Order By Vouchers.Pay_method, Vouchers.Trans_date, Vouchers.Trans_time, "
         "Vouchers.Trans_id";
}

// One row per bill, its vouchers summed and its own figures taken as they are, so they don't grow
// with the number of vouchers. NetCost 300, TotalAmount 150 and vouchers crediting 100 and 50 give
// Credit 150 and Rest 150. Rest comes from the bill's figures, not from the voucher sums.
// Cancelled bills are already left out by kVoucherBills.
std::string Rep445SQL(bool company) {
  // These lists serve both Select and Group By: a plain column that is selected must also be
  // grouped, or the query fails.
  std::string bill =
      "Vouchers.Bill_type, Vouchers.Bill_id, A.Bill_date, A.Cust_id, Customers.File_id, Customers.Cust_name";
  std::string figures = "A.Total_Cost, A.Discount, A.NetCost, A.TotalAmount";
  if (company) {
    // Repeats the contract columns of the Select without their aliases, which Group By can't take;
    // a column added to one must be added to the other.
    std::string contract =
        "A.Contract_id, A.Contract_class_id, company_Contracts.Company_id, company_Contracts.Contract_Name_a,"
        " company_Contracts.Contract_Name_e, Contract_Classes.Name_a, Contract_Classes.Name_e";
    return "Select " + bill + ", Customers.Cust_name As CustName, Customers.Cust_name_e As CustNameE, " +
           "A.Contract_id, A.Contract_class_id, company_Contracts.Company_id, "
           "company_Contracts.Contract_Name_a,"
           " company_Contracts.Contract_Name_e, Contract_Classes.Name_a As ClassNameA, "
           "Contract_Classes.Name_e As ClassNameE,"
           " Sum(Vouchers.Credits) As Credit, Sum(Vouchers.Debits) As Debit, A.Total_Cost As TotalCost, "
           "A.Discount,"
           " A.NetCost, A.TotalAmount, A.NetCost - A.TotalAmount As Rest" +
           kVoucherBills +
           " Left Join Customers On Customers.Cust_id = A.Cust_id"
           " Left Join company_Contracts On company_Contracts.Contract_id = A.Contract_id"
           " Left Join Contract_Classes On Contract_Classes.Contract_id = A.Contract_id"
           " And Contract_Classes.Class_id = A.Contract_class_id"
           " Where @1 Group By " +
           bill + ", Customers.Cust_name_e, " + contract + ", " + figures +
           " Order By A.Contract_id, A.Contract_class_id, A.Bill_date, A.Cust_id, Vouchers.Bill_id";
  }
  // Without the contract part, two aliases differ as well: Total_Cost here is TotalCost above, and
  // Amount here is TotalAmount above.
  return "Select " + bill +
         ", Customers.Cust_name_e, Sum(Vouchers.Credits) As Credit, Sum(Vouchers.Debits) As Debit,"
         " A.Total_Cost, A.Discount, A.NetCost, A.TotalAmount As Amount, A.NetCost - A.TotalAmount As Rest" +
         kVoucherBills + " Left Join Customers On Customers.Cust_id = A.Cust_id Where @1 Group By " + bill +
         ", Customers.Cust_name_e, " + figures + " Order By A.Bill_date, A.Cust_id, Vouchers.Bill_id";
}

// Totals per month of the voucher's date, not the bill's. Whole-number division splits the date:
// 20240315 / 10000 gives 2024, and 20240315 / 100 gives 202403, whose remainder by 100 is 3. Two
// levels are needed because a bill's figures repeat on each of its vouchers: a bill of 300 with
// two vouchers in a month would add 600 if summed directly, but the inner level makes it one row
// of 300.
std::string Rep447SQL() {
  // The inner grouping keeps each bill apart, so two bills of a month with the same figures both count.
  return "Select B.Year_, B.Month_, Sum(B.Credit) As Credit, Sum(B.Debit) As Debit, Sum(B.TotalCost) As "
         "TotalCost,"
         " Sum(B.Discount) As Discount, Sum(B.NetCost) As NetCost, Sum(B.TotalAmount) As TotalAmount,"
         " Sum(B.NetCost) - Sum(B.TotalAmount) As Rest"
         " From (Select Vouchers.Trans_date / 10000 As Year_, (Vouchers.Trans_date / 100) % 100 As Month_,"
         " Vouchers.Bill_type, Vouchers.Bill_id, Sum(Vouchers.Credits) As Credit, Sum(Vouchers.Debits) As "
         "Debit,"
         " A.Total_Cost As TotalCost, A.Discount, A.NetCost, A.TotalAmount" +
         std::string(kVoucherBills) +
         " Where @1 Group By Vouchers.Trans_date / 10000, (Vouchers.Trans_date / 100) % 100, "
         "Vouchers.Bill_type,"
         " Vouchers.Bill_id, A.Total_Cost, A.Discount, A.NetCost, A.TotalAmount) B"
         " Group By B.Year_, B.Month_ Order By B.Year_, B.Month_";
}

// One row per bill with its doctor's names. The sort starts with contract and class, which are not
// selected, so rows of one doctor need not be adjacent.
std::string Rep451SQL() {
  return "Select Bills_a.Doctor_id, Doctors.Name_a As DoctorNameA, Doctors.Name_e As DoctorNameE, "
         "Customers.Cust_name,"
         " Customers.Cust_name_e, FileTypes.Name_a As FileTypeA, FileTypes.Name_e As FileTypeE, "
         "Customers.File_id,"
         " BillTypes.Name_a As BillTypeA, BillTypes.Name_e As BillTypeE, Bills_a.Bill_type, "
         "Bills_a.Bill_date,"
         " Bills_a.Bill_id, Bills_a.Total_Cost, Bills_a.Co_disc, Bills_a.Pat_disc, Bills_a.Amount,"
         " Bills_a.Bill_date As Bill_date_1, Bills_a.Bill_time"
         " From Bills_a Left Join BillTypes On BillTypes.Item_id = Bills_a.Bill_type"
         " Left Join Doctors On Doctors.Doctor_id = Bills_a.Doctor_id"
         " Left Join Customers On Customers.Cust_id = Bills_a.Cust_id"
         " Left Join FileTypes On FileTypes.Item_id = Customers.File_type"
         " Where @1 Order By Bills_a.Contract_id, Bills_a.Contract_class_id, Bills_a.Bill_date, "
         "Bills_a.Bill_time,"
         " Bills_a.Bill_type, Bills_a.Bill_id";
}

// Has no @1 and so takes no condition: it lists the whole of technical_b, including rows whose
// clinic is not found. The star passes on each column of that table, new ones too.
std::string Rep508SQL() {
  return "Select technical_b.*, LClinic.Name_a, LClinic.Name_e From technical_b"
         " Left Join LClinic On LClinic.Item_id = technical_b.Clinic_id Order By technical_b.Clinic_id, "
         "technical_b.Tech_id";
}

// One row per bill line, sorted first by Tech_id so that a technician's lines stand together
// across bills. Lines without a matching technician stay, with null names.
std::string Rep509SQL() {
  return "Select Bills_a.Bill_type, Bills_a.Bill_id, Bills_a.Bill_date, Bills_a.Bill_time, Bills_a.Deleted, "
         "Bills_a.Cust_id,"
         " Customers.Cust_name, Customers.Cust_name_e, Customers.File_id, FileTypes.Name_a As FileTypeA,"
         " FileTypes.Name_e As FileTypeE, Bills_a.Doctor_id, Doctors.Name_a As DoctorNameA, Doctors.Name_e "
         "As DoctorNameE,"
         " BillTypes.Name_a As BillTypeA, BillTypes.Name_e As BillTypeE, Bills_b.Proc_id, Proc_b.Name_a As "
         "ProcNameA,"
         " Proc_b.Name_e As ProcNameE, Bills_b.Qty, Bills_b.Unit_price, (Bills_b.Qty * Bills_b.Unit_price) "
         "As LineTotal,"
         " Bills_b.Tech_id, technical_b.TechName_a, technical_b.TechName_e"
         " From Bills_a Inner Join Bills_b On Bills_b.Bill_type = Bills_a.Bill_type And Bills_b.Bill_id = "
         "Bills_a.Bill_id"
         " Left Join Proc_b On Proc_b.Proc_id = Bills_b.Proc_id"
         " Left Join technical_b On technical_b.Tech_id = Bills_b.Tech_id"
         " Left Join Customers On Customers.Cust_id = Bills_a.Cust_id"
         " Left Join FileTypes On FileTypes.Item_id = Customers.File_type"
         " Left Join Doctors On Doctors.Doctor_id = Bills_a.Doctor_id"
         " Left Join BillTypes On BillTypes.Item_id = Bills_a.Bill_type"
         " Where @1 Order By Bills_b.Tech_id, Bills_a.Bill_type, Bills_a.Bill_date, Bills_a.Bill_id, "
         "Bills_b.Row_id";
}

// The flags are tried in order, so the first true one decides. With Total_Cost 575, VAT_B 75,
// Pat_disc 50 and Co_disc 400, the net is 500 before deduction, 450 after it and 100 on the bear.
std::string VatSQL(bool beforeDeduction, bool afterDeduction, bool onBear) {
  // Without a tax mode the net is the price before deduction, so the report still has its net column.
  std::string net = "(Bills_a.Total_Cost - Bills_a.VAT_B)";
  if (beforeDeduction)
    net = "(Bills_a.Total_Cost - Bills_a.VAT_B)";
  else if (afterDeduction)
    net = "(Bills_a.Total_Cost - Bills_a.VAT_B - Bills_a.Pat_disc)";
  else if (onBear)
    net = "(Bills_a.Total_Cost - Bills_a.VAT_B - Bills_a.Co_disc)";
  // NetTotal_Cost follows the chosen mode, while NetCost does not and still contains VAT_B: 575 -
  // 400 - 50 = 125 for the same bill.
  return "Select Bills_a.Bill_type, Bills_a.Bill_id, Bills_a.Cust_id, Bills_a.Bill_date, Bills_a.Bill_time,"
         " BillTypes.Name_a As BillTypeA, BillTypes.Name_e As BillTypeE, Customers.Cust_name, "
         "Customers.Cust_name_e,"
         " Customers.File_id, FileTypes.Name_a As FileTypeA, FileTypes.Name_e As FileTypeE, " +
         net +
         " As NetTotal_Cost, Bills_a.VAT_B, Bills_a.Total_Cost, Bills_a.Bear_Amount, Bills_a.Pat_disc,"
         " Bills_a.Co_disc, Bills_a.Total_Cost - Bills_a.Co_disc - Bills_a.Pat_disc As NetCost, "
         "Bills_a.Deleted"
         " From Bills_a Left Join BillTypes On BillTypes.Item_id = Bills_a.Bill_type"
         " Left Join DutyTypes On DutyTypes.Item_id = Bills_a.Duty_type"
         " Left Join Customers On Customers.Cust_id = Bills_a.Cust_id"
         " Left Join FileTypes On FileTypes.Item_id = Customers.File_type"
         " Where @1 Order By Bills_a.Bill_date, Bills_a.Bill_type, Bills_a.Bill_id";
}

}  // namespace report_screens
