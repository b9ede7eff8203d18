// The company, user, technician and VAT reports' reading of the database: each report's statement and the
// pick lists of their dialogs. Every value the user chose reaches a statement through "@1", the dialog's
// condition with its bound values; nothing typed is pasted into the text.
#pragma once

#include <string>

namespace report_screens {

// The contracts, for a contract filter.
inline constexpr const char* kContractsSql =
    "Select Contract_id,Contract_Name_a,Contract_Name_e From company_Contracts";
// The contracts of one insurance company (its number bound).
inline constexpr const char* kInsuranceContractsSql =
    "Select Contract_id,Contract_Name_a,Contract_Name_e From company_Contracts where (IC_id = ?)";
// The classes of one contract (its number bound).
inline constexpr const char* kContractClassesSql =
    "Select Class_id,Name_a,Name_e From Contract_Classes where Contract_id = ?";
// The insurance companies.
inline constexpr const char* kInsuranceCompaniesSql = "Select IC_id,Name_a,Name_e From InsuranceCompany";
// The technicians.
inline constexpr const char* kTechniciansSql = "Select technical_b.* From technical_b";
// The users the income reports offer: users only, never the groups they belong to (a group's Parent_id is
// 0), which write no vouchers of their own.
inline constexpr const char* kIncomeUsersSql =
    "Select User_id,User_name From secUsers Where User_id > 0 And Parent_id > 0";

// Statements ("@1": the condition; Rep_458 repeats it in every part of its statement).
std::string Rep450SQL();
std::string CompanyBillsSQL();       // Rep_442, Rep_441
std::string CompanyBillTotalsSQL();  // Rep_438 totals
std::string CompanyBillLinesSQL();   // Rep_438 detail, Rep_440 (with the insurance company)
std::string Rep458SQL();
std::string Rep506ClassesSQL();
std::string Rep506PricesSQL();
std::string Rep413SQL();
std::string Rep445SQL(bool company);
std::string Rep447SQL();
std::string Rep451SQL();
std::string Rep508SQL();
std::string Rep509SQL();
// The VAT statement; its net column follows the session's tax mode.
std::string VatSQL(bool beforeDeduction, bool afterDeduction, bool onBear);

}  // namespace report_screens
