// The rules of moving and deleting a patient file, apart from any screen, on an engine connection.
//
// A patient is known everywhere by Cust_id; the file type and file number live only in Customers. Moving a
// file therefore changes that one row, and every record keyed by the patient (bills, vouchers, ledger months,
// results, contracts) follows it unchanged. Deleting is refused while the patient has any record worth
// keeping; the waiting-list entries, which mean nothing without the patient, go with the file.
#pragma once

#include <string>
#include <vector>

#include "platform/db/currency.h"

namespace db {
class Connection;
}

namespace care {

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
