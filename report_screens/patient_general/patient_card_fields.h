// The calculated fields of the patient cards (visit card and patient file): the first phone number of the
// patient's phone text and the patient's age in Arabic words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report_screens/clinic_doctor/clinic_doctor_print.h"

namespace report_screens {

// The phone text up to the first of blank, ",", "-", "/", ":", ";" or "\".
std::string FirstPhone(std::string_view phones);

// The age on today of a patient born on birthDate (yyyymmdd, Hijri or Gregorian), from the whole months
// between them (a month taken as 30.4375 days): "شهر واحد", "شهران", "5 شهور", "11 شهراً", otherwise years
// and months as "1,2 عام". Empty without a birth date.
std::string ArabicAgeText(int birthDate, int today);

// OnePhone and AgeName; AgeName is empty for a patient without a birth date, and so is OnePhone unless
// phoneAlways.
std::vector<TCalculatedField> PatientCardCalculated(bool phoneAlways);

}  // namespace report_screens
