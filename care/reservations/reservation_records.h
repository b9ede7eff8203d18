// The reservations' statements: the day's list and its look-ups, the search, the checks and writes made on
// one reservation, and the reservation an SMS tells its patient about. Every typed value is bound.
#pragma once

#include <cstdint>
#include <string>

namespace care {

struct TReservation {
  int64_t Booking_Id = 0;
  int32_t Clinic_id = 0;
  int32_t Doctor_id = 0;
  int32_t Trans_date = 0;
  int32_t Trans_time = 0;
  int64_t Cust_id = 0;
  int32_t Status_id = 0;
};

// Serialises bookings across sessions until the current transaction ends (must be inside one).
void LockReservations();

// True when Doctor_id already has a reservation at Date and Time.
bool DoctorIsBooked(int32_t Doctor_id, int32_t Date, int32_t Time);

// The search page's conversion and deletion act on the row the question was asked about, found by its key
// (clinic, doctor, date, time) and patient; false with the connection's error kept when the write fails.
bool MarkReservationInvoiced(const TReservation& Row);
bool DeleteReservation(const TReservation& Row);

// True when the doctor or the patient is on file.
bool DoctorExists(int32_t Doctor_id);
bool PatientExists(int64_t Cust_id);

// The reservations of one day (Trans_date bound first; with ByDoctor, Doctor_id bound next) with each
// patient's phone and file type beside them (read with the day, never written back), by time.
std::string ReservationsOfDaySql(bool ByDoctor);
// The day's grid look-ups (Item_id or Cust_id, Name_a, Name_e): clinics, statuses, patients.
inline constexpr const char* kClinicNamesSql = "Select Item_id, Name_a, Name_e From LClinic";
inline constexpr const char* kStatusNamesSql = "Select Item_id, Name_a, Name_e From StatusTypes";
inline constexpr const char* kPatientNamesSql =
    "Select Cust_id, Cust_name As Name_a, Cust_name_e As Name_e From Customers";
// The clinics of the day's clinic box.
inline constexpr const char* kClinicComboSql = "Select LClinic.Item_id, Name_a, Name_e From LClinic ";
// One patient's phone and file type names (Cust_id bound), shown beside a reservation as it is typed.
inline constexpr const char* kPatientPhoneAndFileSql =
    "Select Customers.Phone, FileTypes.Name_a, FileTypes.Name_e From Customers Left Join "
    "FileTypes On FileTypes.Item_id = Customers.File_type Where Customers.Cust_id = ?";

// The search statement over Reservations and its named lists, ordered by date and time. Where must not be
// empty. The time is turned into text by the database routine both engines carry.
std::string ReservationSearchSql(const std::string& Where);

// The patient and doctor of the reservation at (Clinic_id, Doctor_id, Trans_date, Trans_time), bound in that
// order, for its SMS.
inline constexpr const char* kReservationSmsSql =
    "Select r.Cust_id, r.iAdjust, c.Cust_name, c.Cust_name_e, c.Phone, d.Name_a As DoctorNameA, "
    "d.Name_e As DoctorNameE From Reservations r "
    "Inner Join Customers c On c.Cust_id = r.Cust_id "
    "Left Join Doctors d On d.Doctor_id = r.Doctor_id "
    "Where (r.Clinic_id = ?) And (r.Doctor_id = ?) And (r.Trans_date = ?) And (r.Trans_time = ?)";

}  // namespace care
