/*
 * Builds and sends the text message about one stored reservation. SendReservationSms reads the row
 * by its key, gets the number through ReservationSmsNumber, gathers the names and passes them to
 * ReservationSmsText, which only joins text according to the settings it is given. The clinic
 * named is the one found from the doctor's duty at that date and time, not looked up from
 * Clinic_id.
 */
#include "care/reservations/reservation_sms.h"

#include <cstdio>

#include "administration/sms_sending.h"
#include "care/reservations/reservation_records.h"
#include "core/app_setup_data_rec.h"
#include "core/data_access.h"
#include "core/date_texts.h"
#include "core/doctor_duty.h"
#include "core/uni_main_module.h"
#include "library/tx60_ado_dataset.h"
#include "library/utf16.h"
#include "library/words.h"
#include "platform/web/record_name.h"

namespace care {

// A phone of blanks only gives an empty number, which SendReservationSms takes as nothing to send.
// "  555-12 " gives "555".
std::string ReservationSmsNumber(std::string_view Phone) {
  const auto first = Phone.find_first_not_of(" \t\r\n");
  if (first == std::string_view::npos) return {};
  const auto last = Phone.find_last_not_of(" \t\r\n");
  std::string rest(Phone.substr(first, last - first + 1));
  return lib::NextWord(rest, " ,-;_");
}

std::string ReservationSmsText(const core::TAppSetupDataRec& Setup, const TReservationSmsParts& Parts) {
  const bool english = Setup.SMSLang == 1;
  std::string text = Setup.SMSSendHeader ? Setup.SMSHeaderStr : std::string();
  // Each part brings its own leading dash, so with the header off and only the patient on, the
  // message is "-Patient Sara".
  if (Setup.SMSSendPatient) text += std::string("-") + (english ? "Patient " : "المريض ") + Parts.PatientName;
  if (Setup.SMSSendDoctor) text += english ? "-Doctor " + Parts.DoctorNameE : "-الطبيب _" + Parts.DoctorNameA;
  if (Setup.SMSSendClinic) text += std::string("-") + (english ? "Clinic " : "العياده ") + Parts.ClinicName;
  if (Setup.SMSSendReservations)
    text += std::string("-") + (english ? "Reservation " : "الحجز ") + core::IntDateToDashText(Parts.Date) +
            " " + core::IntTimeToStr(Parts.Time);
  if (Setup.SMSSendFooter) text += "-" + Setup.SMSfooterStr;
  if (!Setup.smsUniFormat) return text;
  std::string escaped;
  // Escaping goes by UTF-16 unit, so a character beyond the 16-bit range becomes two escapes, its
  // surrogate pair.
  for (char16_t unit : lib::Utf8ToUtf16(text)) {
    if (unit < 128) {
      escaped += static_cast<char>(unit);
    } else {
      // Backslash, "u", four digits and the closing zero take 7 bytes; a 16-bit unit never needs
      // more than four digits.
      char hex[8];
      std::snprintf(hex, sizeof hex, "\\u%04x", static_cast<unsigned>(unit));
      escaped += hex;
    }
  }
  return escaped;
}

void SendReservationSms(int Clinic_id, int Doctor_id, int Date, int Time) {
  const core::TAppSetupDataRec& setup = core::UniMainModule()->SetupData;
  if (!setup.SMSAllow) return;
  lib::Tx60ADODataSet q;
  q.SetConnection(&core::UniMainModule()->Conn);
  const db::Row key{Clinic_id, Doctor_id, Date, Time};
  // The tests run left to right, so the phone is read only once the query has opened and has a
  // row. The values in key must keep the order of the statement's parameters.
  if (!core::OpenDataSet(q, kReservationSmsSql, true, key) || q.IsEmpty() || q.FieldByName("Phone").IsNull())
    return;
  const std::string number = ReservationSmsNumber(q.FieldByName("Phone").AsString());
  if (number.empty()) return;
  const bool english = setup.SMSLang == 1;
  TReservationSmsParts parts;
  // A name missing in the message's language is given in the other one, without the mark a screen shows.
  const auto name = [&](const char* englishField, const char* arabicField, bool inArabic) {
    return web::PickUnmarkedName(q.FieldByName(englishField).AsString(),
                                 q.FieldByName(arabicField).AsString(), inArabic);
  };
  parts.PatientName = name("Cust_name_e", "Cust_name", !english);
  // Both doctor names are filled whatever the language, since ReservationSmsText chooses between
  // them.
  parts.DoctorNameA = name("DoctorNameE", "DoctorNameA", true);
  parts.DoctorNameE = name("DoctorNameE", "DoctorNameA", false);
  const int adjust = static_cast<int>(q.FieldByName("iAdjust").AsInteger());
  // The duty lookup is made only when the message will show the clinic.
  if (setup.SMSSendClinic)
    parts.ClinicName = core::GetDutyClinicName(Doctor_id, Date, adjust, Time, english ? 1 : 0);
  parts.Date = Date;
  parts.Time = Time;
  admin::SendSMS(number, ReservationSmsText(setup, parts));
}

}  // namespace care
