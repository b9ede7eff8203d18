/*
 * Checks and changes single reservations through the core data helpers, and builds the select
 * texts for the day list and the search, which the caller runs with its own bound values. A
 * booking should take LockReservations first, then check the slot, then write, all in one
 * transaction; otherwise two sessions can both find the same slot free.
 */
#include "care/reservations/reservation_records.h"

#include "core/data_access.h"
#include "core/uni_main_module.h"
#include "library/tx11_ado_connection.h"

namespace care {

namespace {

// Placeholders are positional, so their order must stay that of KeyParams. Status_id is left out:
// a row whose status changed since it was read still matches, while one moved to another time does
// not.
constexpr const char* kKeyWhere =
    "(Cust_id = ?) And (Doctor_id = ?) And (Clinic_id = ?) And (Trans_date = ?) And (Trans_time = ?)";

db::Row KeyParams(const TReservation& r) {
  return db::Row{db::Variant(r.Cust_id), db::Variant(r.Doctor_id), db::Variant(r.Clinic_id),
                 db::Variant(r.Trans_date), db::Variant(r.Trans_time)};
}

}  // namespace

void LockReservations() {
  core::UniMainModule()->Conn.Database().LockKeys("Reservations");
}

// The clinic is not compared, so a doctor booked in clinic 1 is also taken in clinic 2 at that
// time. Only equal times clash, and an edited reservation still in its stored slot counts itself.
bool DoctorIsBooked(int32_t Doctor_id, int32_t Date, int32_t Time) {
  return core::DCount("Reservations", "(Doctor_id = ?) And (Trans_date = ?) And (Trans_time = ?)",
                      db::Row{Doctor_id, Date, Time}) > 0;
}

bool DoctorExists(int32_t Doctor_id) {
  return core::DCount("Doctors", "Doctor_id = ?", db::Row{Doctor_id}) > 0;
}

bool PatientExists(int64_t Cust_id) {
  return core::DCount("Customers", "Cust_id = ?", db::Row{Cust_id}) > 0;
}

// The present status is not tested, so marking a row twice just writes 2 again.
bool MarkReservationInvoiced(const TReservation& Row) {
  return core::ExecSQL(std::string("Update Reservations Set Status_id = 2 Where ") + kKeyWhere,
                       KeyParams(Row));
}

bool DeleteReservation(const TReservation& Row) {
  return core::ExecSQL(std::string("Delete From Reservations Where ") + kKeyWhere, KeyParams(Row));
}

std::string ReservationsOfDaySql(bool ByDoctor) {
  // Ends with the bracket that each sub-select below opens. A reservation without a matching
  // customer stays listed, with these columns null.
  const std::string patient =
      " From Customers Left Join FileTypes On FileTypes.Item_id = Customers.File_type Where "
      "Customers.Cust_id = "
      "Reservations.Cust_id)";
  std::string sql = "Select Reservations.*, (Select Customers.Phone" + patient +
                    " As CustPhone, (Select FileTypes.Name_a" + patient +
                    " As FileInfoA, (Select FileTypes.Name_e" + patient +
                    " As FileInfoE From Reservations Where Trans_date = ?";
  if (ByDoctor) sql += " And (Doctor_id = ?)";
  return sql + " Order By Trans_time";
}

// Where is pasted in as text, so values belong in placeholders. Columns such as Doctor_id and
// Cust_id need their table name, being present in several joined tables.
std::string ReservationSearchSql(const std::string& Where) {
  return "Select Reservations.Status_id, Reservations.Booking_Id, Reservations.Doctor_id, "
         "Reservations.Clinic_id, "
         "Reservations.Cust_id, Reservations.Trans_date, Reservations.Trans_time, "
         "dbo.sp_IntToTimeStr(Reservations.Trans_time, 0, 0) As Transtime, Doctors.Name_a As DoctorNameA, "
         "Doctors.Name_e As DoctorNameE, Customers.Cust_name, Customers.Cust_name_e, FileTypes.Name_a As "
         "FileTypeA, "
         "FileTypes.Name_e As FileTypeE, Customers.File_id, Customers.Phone, Customers.Remarks, "
         "StatusTypes.Name_a As StatusA, StatusTypes.Name_e As StatusE, LClinic.Name_a As ClinicA, "
         "LClinic.Name_e As ClinicE "
         "From Reservations Left Join Doctors On Doctors.Doctor_id = Reservations.Doctor_id "
         "Left Join Customers On Customers.Cust_id = Reservations.Cust_id "
         "Left Join FileTypes On FileTypes.Item_id = Customers.File_type "
         "Left Join StatusTypes On StatusTypes.Item_id = Reservations.Status_id "
         "Left Join LClinic On LClinic.Item_id = Reservations.Clinic_id "
         "Where " +
         Where + " Order By Reservations.Trans_date, Reservations.Trans_time";
}

}  // namespace care
