// The rules of a doctor's number and record: when a doctor is in use (invoices or vouchers carry the
// number, so the number, the names and the record itself must stay), which number a new doctor gets, and
// the range of the patients' return days.
#pragma once

namespace lib {
class Tx11AdoConnection;
}

namespace masterdata {

// A voucher or an invoice carries the doctor's number.
bool DoctorInUse(lib::Tx11AdoConnection& Conn, int Doctor_id);
// Another doctor has the number, or invoices of a doctor that is gone still carry it.
bool DoctorNumberTaken(lib::Tx11AdoConnection& Conn, int Doctor_id);
// The first number from the doctors' largest + 1 upwards that no invoice carries, so a new doctor never
// inherits the invoices of a removed one. Taken under the doctors' key lock when called in a transaction.
int NextFreeDoctorId(lib::Tx11AdoConnection& Conn);
// Return days are kept between 1 and 365.
int ClampReturnDays(int Days);

}  // namespace masterdata
