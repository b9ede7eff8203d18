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

}  // namespace report_screens
