// The clinic and doctor reports' reading of the database: each report's statement, and the pick lists of
// their parameter dialogs. "@1" (and "@2", "@3" where a statement has them) is where a report's condition
// goes (clinic_doctor_print.h FillPlaceholders, reports::TReportCondition); every value in a condition is
// bound.
#pragma once

#include <string>

namespace report_screens {

// The clinics' numbers and names, for a clinic filter.
inline constexpr const char* kClinicNamesSql = "Select Item_id,Name_a,Name_e From LClinic";
// The clinics' numbers and names by number, one column of the doctors-clinics table each.
inline constexpr const char* kClinicColumnsSql =
    "Select Item_id, Name_e, Name_a From LClinic Order By Item_id";

// The bill-income reports of clinics (436) and of doctors (459): one row per bill with what the patient
// owes, and the money of its not cancelled vouchers split into adjustments, cash and network payments
// (cheque or card). withClinic adds the clinic's number and names and orders by clinic, else by doctor.
std::string BillIncomeSQL(bool withClinic);

// The statistical income reports of clinics (437) and doctors (448): per month and clinic (or doctor), the
// receipts and refunds, the adjustments and the bills. "@1" and "@2" take the voucher condition (" And "
// included), "@3" the bill condition. Months come from the receipts: a month with bills but no receipt or
// refund is not listed. byClinic: keyed by Clinic_id with ClinicNameA/ClinicNameE; otherwise by Doctor_id
// with DoctorNameA/E.
std::string MonthlyIncomeSQL(bool byClinic);
// The clinics' months, by clinic and month (437).
std::string ClinicMonthlyIncomeSQL();
// The doctors' months, by doctor and month (448); with oneDoctor, "@4" limits the joined rows to a doctor.
std::string DoctorMonthlyIncomeSQL(bool oneDoctor);

// The daily income of a clinic (415) and of a doctor (414): one row per voucher with its bill, patient and
// file, ordered by date and time.
std::string VoucherRowsSQL();

// The doctors compared by their income over the ticked doctors and the period (416), doctors with none
// left out, by number.
std::string DoctorsRevenueSQL();
// The clinics compared the same way (417).
std::string ClinicsRevenueSQL();

// Remaining receivables details (419): every not cancelled bill not fully paid, by doctor; and the same
// summed per doctor (420).
std::string Rep419SQL();
std::string Rep420SQL();

// Each doctor's income in each clinic over the period "@1", read once for the whole table (426).
inline constexpr const char* kDoctorClinicIncomesSql =
    "Select Doctor_id, Clinic_id, Sum(Credits - Debits) As Income From Vouchers"
    " Where (@1) And (Deleted = 0) And (Vouchers.Trans_type In (0,1))"
    " Group By Doctor_id, Clinic_id";

// The patients' visits to the clinics, by date and clinic (435).
inline constexpr const char* kClinicVisitsSql =
    "Select BillTypes.Name_a As BillTypeA, BillTypes.Name_e As BillTypeE, Bills_a.Bill_id, "
    "Customers.File_id, "
    "Customers.Cust_name, Customers.Cust_name_e, FileTypes.Name_a As FileTypeA, FileTypes.Name_e As "
    "FileTypeE, "
    "Bills_a.Bill_date, LClinic.Name_a As CLinicNameA, LClinic.Name_e As ClinicNameE, Bills_a.Clinic_id, "
    "Doctors.Name_a As DoctorNameA, Doctors.Name_e As DoctorNamee From Bills_a"
    " Left Join BillTypes On BillTypes.Item_id = Bills_a.Bill_type"
    " Left Join Customers On Customers.Cust_id = Bills_a.Cust_id"
    " Left Join FileTypes On FileTypes.Item_id = Customers.File_type"
    " Left Join LClinic On LClinic.Item_id = Bills_a.Clinic_id"
    " Left Join Doctors On Doctors.Doctor_id = Bills_a.Doctor_id"
    " Where @1 Order By Bills_a.Bill_date, Bills_a.Clinic_id, Bills_a.Bill_type, Bills_a.Bill_id";

// The sessions of periodic procedures planned in the period, with the patient, the service and the
// session's state, by doctor (457).
std::string Rep457SQL();

}  // namespace report_screens
