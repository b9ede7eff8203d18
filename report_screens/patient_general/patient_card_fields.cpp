/*
 * Supplies two fields computed from each row's Phone and Birth_date while a patient card prints.
 */
#include "report_screens/patient_general/patient_card_fields.h"

#include "core/date_texts.h"
#include "report_screens/printouts/result_printouts.h"

namespace report_screens {

std::string CardPhone(std::string_view phones) {
  // Without a separator the whole text is kept; "0100 200/300" gives "0100", and a leading
  // separator gives an empty text.
  size_t end = phones.find_first_of(" ,-/:;\\");
  return std::string(phones.substr(0, end));
}

std::vector<TCalculatedField> PatientCardCalculated(bool phoneAlways) {
  // A birth date of 0 or below counts as missing.
  auto hasBirth = [](const TRowValue& row) { return row("Birth_date").AsInt() > 0; };
  return {
      {"OnePhone",
       [hasBirth, phoneAlways](const TRowValue& row) {
         return db::Variant(phoneAlways || hasBirth(row) ? CardPhone(row("Phone").AsText()) : std::string());
       }},
      {"AgeName",
       [hasBirth](const TRowValue& row) {
         return db::Variant(hasBirth(row)
                                ? AgeText(static_cast<int>(row("Birth_date").AsInt()), core::TodayInt(), true)
                                : std::string());
       }},
  };
}

}  // namespace report_screens
