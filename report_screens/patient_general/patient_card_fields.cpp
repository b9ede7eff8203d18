#include "report_screens/patient_general/patient_card_fields.h"

#include <cmath>

#include "core/date_texts.h"

namespace report_screens {

std::string FirstPhone(std::string_view phones) {
  size_t end = phones.find_first_of(" ,-/:;\\");
  return std::string(phones.substr(0, end));
}

std::string ArabicAgeText(int birthDate, int today) {
  if (birthDate <= 0) return "";
  double born = core::IntDateToDate(birthDate).days;
  double now = core::IntDateToDate(today).days;
  if (born == 0 || now == 0) return "";
  int months = static_cast<int>(std::floor((now - born) / 30.4375));
  if (months == 1) return "شهر واحد";
  if (months == 2) return "شهران";
  if (months >= 3 && months <= 10) return std::to_string(months) + " شهور";
  if (months == 11 || months == 12) return std::to_string(months) + " شهراً";
  return std::to_string(months / 12) + "," + std::to_string(months % 12) + " عام";
}

std::vector<TCalculatedField> PatientCardCalculated(bool phoneAlways) {
  auto hasBirth = [](const TRowValue& row) { return row("Birth_date").AsInt() > 0; };
  return {
      {"OnePhone",
       [hasBirth, phoneAlways](const TRowValue& row) {
         return db::Variant(phoneAlways || hasBirth(row) ? FirstPhone(row("Phone").AsText()) : std::string());
       }},
      {"AgeName",
       [hasBirth](const TRowValue& row) {
         return db::Variant(hasBirth(row) ? ArabicAgeText(static_cast<int>(row("Birth_date").AsInt()), core::TodayInt())
                                          : std::string());
       }},
  };
}

}  // namespace report_screens
