// The patient's data sheet (report "427"): file number and type, names, phone and nationality; printed from
// the patient file screens.
//
//   report_screens::PrintRep427(custId);
//
// Right: the "Open" right of "Rep_427"; without it nothing happens, silently.
#pragma once

#include <cstdint>
#include <string>

namespace report_screens {

// True when the PDF is shown; a patient that does not exist is told to the user.
bool PrintRep427(int64_t Cust_id);

// The patient ("dbr") with the file type (item_id, name_a, name_e) and the nationality's names
// (National_Name, National_Name_E), bound to the patient number.
std::string Rep427SQL();

}  // namespace report_screens
