// The rules of moving and deleting a patient file, apart from any screen, on an engine connection.
//
// A patient is known everywhere by Cust_id; the file type and file number live only in Customers. Moving a
// file therefore changes that one row, and every record keyed by the patient (bills, vouchers, ledger months,
// results, contracts) follows it unchanged. Deleting is refused while the patient has any record worth
// keeping; the waiting-list entries, which mean nothing without the patient, go with the file.
#pragma once

#include <string>
#include <vector>

#include "core/criteria.h"
#include "platform/db/currency.h"

namespace db {
class Connection;
}

namespace care {

// The file types the patients list is grouped by, by number.
inline constexpr const char* kFileTypesSql = "Select * From FileTypes Order By Item_id";
// Every patient file with its file type, for the printed list.
inline constexpr const char* kPatientsPrintSql =
    "Select c.cust_id, c.cust_name, c.Cust_name_e, c.file_id, c.phone, c.National_id, f.item_id, f.name_a, "
    "f.name_e From Customers c Inner Join FileTypes f On f.item_id = c.file_type "
    "Order By f.item_id, c.cust_id, c.file_type";
// The patients of one file type (bound first), narrowed by Search (its values bound after) when it holds a
// condition, by file number: the statement and its values.
core::TSqlCriteria PatientsOfFileTypeQuery(int File_type, const core::TSqlCriteria& Search);

// The search dialog's choice lists (Item_id or Company_id or Class_id, Name_e, Name_a), by number: file
// types, nationalities, companies, and the classes of one company (Company_id bound).
inline constexpr const char* kFilterFileTypesSql =
    "Select Item_id,Name_e,Name_a From FileTypes order by  [Item_id]";
inline constexpr const char* kFilterNationalitiesSql =
    "Select Item_id,Name_e,Name_a From LNational order by  [Item_id]";
inline constexpr const char* kFilterCompaniesSql =
    "Select Company_id,Name_e,Name_a From Company order by  [Company_id]";
inline constexpr const char* kFilterClassesSql =
    "Select Class_id,Name_e,Name_a From Classes where Company_id=? order by  [Class_id] ";

// True when at least one file type is defined (the session's connection).
bool AnyFileTypes();
// True when a patient already holds the file (File_type, File_id) (the session's connection).
bool PatientFileExists(int File_type, int File_id);

// A table that carries the patient's number, and what a delete of the file does about its rows.
struct TPatientRecordTable {
  const char* Table;
  const char* Column;
  bool RefusesDelete;  // true: a row stops the delete; false: its rows are deleted with the file
};

// Every table of the clinic database that carries Customers.Cust_id, the delete's refusals first in the
// order they are checked. (Cust and Agr carry the cash box's own customers, not patients.)
const std::vector<TPatientRecordTable>& PatientRecordTables();

enum class TMoveFileResult { Moved, BadNumber, TargetTaken, NoPatient };

// Gives the patient the file (File_type, File_id). The target is checked and taken in one transaction under
// the patients' key lock, the same lock new file numbers are taken under, so two sessions can never end up
// with one file number. Anything but Moved leaves the database as it was. db::Error reaches the caller
// (the transaction is then rolled back).
TMoveFileResult MovePatientFile(db::Connection& conn, int64_t Cust_id, int File_type, int File_id);

struct TDeleteFileResult {
  bool Deleted = false;
  std::string BlockingTable;  // the first table whose rows stopped the delete; empty when deleted or missing
};

// Deletes the patient's file in one transaction unless a table of PatientRecordTables that refuses has a row
// of the patient, cancelled (Deleted = 1) rows included. db::Error reaches the caller, rolled back.
TDeleteFileResult DeletePatientFile(db::Connection& conn, int64_t Cust_id);

}  // namespace care
