// The rules of a patient file (Customers) that need no screen: which file numbers are taken, which patient
// already bears a name, whether a patient has dealings, and the new file's numbers. Every value travels as
// a bound parameter.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "platform/db/currency.h"

namespace db {
class Connection;
}

namespace care {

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
bool PatientHasDealings(db::Connection& Conn, db::Currency CustId);

// True when FileType is one of the file types (FileTypes).
bool IsFileType(db::Connection& Conn, int64_t FileType);

}  // namespace care
