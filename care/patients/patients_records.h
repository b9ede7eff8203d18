// The patient file's statements (Customers) and the rules that need no screen: the file the dialogs edit and
// the lists they choose from, which file numbers are taken, which patient already bears a name, whether a
// patient has dealings. Every value travels as a bound parameter.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/currency.h"
#include "platform/web/text.h"

namespace db {
class Connection;
}

namespace care {

// The file's own columns of one patient (Cust_id bound); the ledger balances are left to the ledgers.
inline constexpr const char* kPatientFileSql =
    "Select Cust_id, File_type, File_id, Cust_name, Cust_name_e, Reg_date, National_id, Birth_date, "
    "Cust_Age, "
    "Female, Phone, Class_id, Card_id, Address, Remarks, Is_active, User_id, iAdjust From Customers "
    "Where Cust_id = ?";

// The lists a file's fields choose from, by number, names as NameA and NameE: nationalities, the cash
// patients' classes (Company_id 0) and file types.
inline constexpr const char* kNationalityNamesSql =
    "Select Item_id, Name_a As NameA, Name_e As NameE From LNational Order By Item_id";
inline constexpr const char* kCashClassNamesSql =
    "Select Class_id, Name_a As NameA, Name_e As NameE From Classes Where Company_id = 0 Order By "
    "Class_id";
inline constexpr const char* kFileTypeNamesSql =
    "Select Item_id, Name_a As NameA, Name_e As NameE From FileTypes Order By Item_id";

// A patient's file type and number; nothing when there is no such patient. db::Error reaches the caller.
struct TPatientFileNumber {
  int64_t File_type = 0;
  int64_t File_id = 0;
};
std::optional<TPatientFileNumber> PatientFileNumber(db::Connection& Conn, int64_t CustId);

// A file number is taken when a patient file of any file type holds it; 0 and below never are (they stand
// for a number still to be given).
bool FileNumberTaken(db::Connection& Conn, int64_t FileId);

// The first patient file (lowest Cust_id) whose Arabic name is Name, letter case ignored, with the name of
// its file type as a session in Arabic (ArabicSession) or English shows it (web::PickName).
struct TSameNamePatient {
  int64_t File_id = 0;
  std::string FileTypeName;
};
std::optional<TSameNamePatient> FindSameNamePatient(db::Connection& Conn, std::string_view Name,
                                                    bool ArabicSession);

// True when the patient has invoices or vouchers.
bool PatientHasDealings(db::Connection& Conn, int64_t CustId);

// True when FileType is one of the file types (FileTypes).
bool IsFileType(db::Connection& Conn, int64_t FileType);

}  // namespace care
