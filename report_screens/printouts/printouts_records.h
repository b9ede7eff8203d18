// The document printouts' reading of the database: each printout's statement (the data set it fills is
// named beside it) and the few values looked up for a printout's header. Every number is bound.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "platform/db/variant.h"
#include "platform/web/text.h"

namespace report_screens {

// How a receipt row is found.
enum class TReceiptSource { CashBill, InsuredBill, ReceiptVoucher };

// One row per patient with lines in any of the three columns ("db"): Cust_id, Cust_Name, Gross1..3,
// Co_disc1..3, Pat_disc1..3, bound to DateFrom, DateTo, Claim_id and Contract_id.
std::string Rep505SQL();
// The receipt row ("db1"): one row; its only bound value is the bill's or the voucher's number.
std::string Rep503HeaderSQL(TReceiptSource source);
// The bill's lines ("db2"), bound to the bill type and number, in line order.
std::string Rep503LinesSQL();
// The analysis ("DbA"), its distinct tests ("DBB", with TestName), its culture items ("db_b_Cult") and its
// sensitivity items ("db_b_Sen") of every test; each bound to the analysis number.
std::string Rep431bHeaderSQL();
std::string Rep431bTestsSQL();
std::string Rep431bCultureSQL();
std::string Rep431bSensitivitySQL();
// The analysis ("dba"), one row per test item, bound to its number; an analysis without items still gives its
// header row. Items are ordered by item type, item order and item.
std::string Rep431SQL();
// The X-ray and ultrasound reports ("db") with the patient and the referring and radiology doctors.
std::string Rep433SQL();
std::string Rep439SQL();
// The day's vouchers ("db"), bound to the date, newest time first, with the voucher type, patient and file
// type names.
std::string Rep404SQL();
// Patients whose debits exceed their credits, with Due = Debits - Credits, sorted by the given column when it
// is one of the list's columns (Cust_name, Cust_id, File_id, FileTypeNameA, FileTypeNameE, Due), else by
// name.
std::string Rep401SQL(std::string_view Order);
std::string Rep400SQL();
std::string Rep432SQL();
// The bills of one day (bound), with doctor, bill type, patient and file type names, newest time first.
std::string Rep402SQL();
// The day's analyses (kind 1), sensitivity analyses (2), X-rays (3) and ultrasounds (4) as one list, newest
// time first; the date is bound, then with OnePatient the patient.
std::string Rep424SQL(bool OnePatient = false);
// The reservations with doctor, patient, file type, status and clinic names, by date and time; the
// condition's text follows " where " when it is not empty.
std::string Rep423SQL(const std::string& Condition);
// The patient's bills ("db1") and vouchers ("db2"), both bound to the patient number, oldest first.
std::string Rep411BillsSQL();
std::string Rep411VouchersSQL();
// The patient ("db") with the nationality's names, bound to the patient number.
std::string Rep418SQL();
// The patient ("dbr") with the file type (item_id, name_a, name_e) and the nationality's names
// (National_Name, National_Name_E), bound to the patient number.
std::string Rep427SQL();
// The voucher's row ("db"), bound to its number: every column of Vouchers, with the patient, file type,
// user and bill type names for payments and adjustments (Trans_type 1 and 2), with the user's name for
// deposits and draws (3 and 4).
std::string VoucherPrintSQL(int Trans_type);

// A bill's receipt vouchers that are not cancelled (Trans_id, Credits), bound to the bill type and number,
// in number order.
inline constexpr const char* kBillReceiptsSql =
    "Select Trans_id, Credits From Vouchers Where Trans_type = 0 And Bill_type = ? And Bill_id = ? "
    "And Deleted = 0 Order By Trans_id";

// The company and the insurance company of a contract, as stored (0 when the contract is missing).
struct TContractParties {
  db::Variant Company_id;
  db::Variant IC_id;
};
TContractParties ContractParties(const db::Variant& Contract_id);
// The stored Arabic and English names of a company or an insurance company (0 when it is missing).
struct TStoredNames {
  db::Variant Arabic;
  db::Variant English;
};
TStoredNames CompanyNames(const db::Variant& Company_id);
TStoredNames InsuranceCompanyNames(const db::Variant& IC_id);

// A clinic's name in each language as a screen shows a name (core::DLookupName); empty when there is none.
// A doctor's is masterdata::DoctorNames.
web::Text ClinicNames(int64_t Clinic_id);

}  // namespace report_screens
