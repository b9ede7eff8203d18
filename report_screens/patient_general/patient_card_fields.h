// The calculated fields of the patient cards (visit card and patient file): the first phone number of the
// patient's phone text and the patient's age in Arabic words.
#pragma once

#include <string>
#include <string_view>
#include <vector>

#include "report_screens/clinic_doctor/clinic_doctor_print.h"

namespace report_screens {

// The phone text up to the first of blank, ",", "-", "/", ":", ";" or "\".
std::string CardPhone(std::string_view phones);

// OnePhone and AgeName (the age text of the printed results, in Arabic whatever the session's language);
// AgeName is empty for a patient without a birth date, and so is OnePhone unless
// phoneAlways.
std::vector<TCalculatedField> PatientCardCalculated(bool phoneAlways);

}  // namespace report_screens
