// The text message that tells a patient about a reservation, sent after every save of one when the SMS
// settings allow it. Which parts it carries and their language come from the settings record.
#pragma once

#include <string>
#include <string_view>

namespace core {
struct TAppSetupDataRec;
}

namespace care {

// What the message says about one reservation.
struct TReservationSmsParts {
  std::string PatientName;
  std::string DoctorNameA, DoctorNameE;
  std::string ClinicName;  // the clinic where the doctor is on duty then, in the message's language
  int Date = 0;            // yyyymmdd
  int Time = 0;            // hhmm
};

// The number to send to: the phone text trimmed and cut at its first blank, ",", "-", ";" or "_".
std::string ReservationSmsNumber(std::string_view Phone);

// The message: the header, then "-" + label + value for each part switched on, then "-" + the footer;
// English labels when SMSLang is 1, else Arabic. With smsUniFormat every character from code 128 up is
// written as "\u" and four lower-case hexadecimal digits.
std::string ReservationSmsText(const core::TAppSetupDataRec& Setup, const TReservationSmsParts& Parts);

// Sends the message of the stored reservation with this key through the session's gateway when SMS is
// allowed and the patient has a phone. A failed sending changes nothing.
void SendReservationSms(int Clinic_id, int Doctor_id, int Date, int Time);

}  // namespace care
