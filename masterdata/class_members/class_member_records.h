// The statements the new contracted patient's screen reads: the contract and class it enrols into, the
// lists its boxes choose from, the empty patient row it fills, and the questions its save asks of the
// patients already filed. The two patient lists' queries are in patient_lists.h, every write of a
// membership in contract_membership.h. Values are bound to the markers.
#pragma once

#include "platform/db/variant.h"
#include "platform/web/text.h"

namespace masterdata {

// The file types and nationalities a patient is given: number and names (NameA, NameE).
inline constexpr const char* kFileTypeChoicesSql =
    "Select Item_id, name_a As NameA, name_e As NameE From FileTypes";
inline constexpr const char* kNationalityChoicesSql =
    "Select Item_id, name_a As NameA, name_e As NameE From LNational";
// No patient: the columns of a new patient's row, to be inserted into.
inline constexpr const char* kNewPatientRowSql = "Select * From Customers Where Cust_id = 0";
// The patients filed under a name (Cust_name bound), oldest first: their file numbers and types.
inline constexpr const char* kPatientsOfNameSql =
    "Select File_id, File_type From Customers Where Cust_name = ? Order By Cust_id";

// The contract class's names in both languages; empty when there is none.
web::Text ContractClassNames(int ContractId, int ClassId);
// The file type's names in both languages.
web::Text FileTypeNames(const db::Variant& FileType);
// Whether a patient already has the file number.
bool FileNumberTaken(const db::Variant& File_id);

}  // namespace masterdata
