// The calculated column of the daily income of a clinic (415) and of a doctor (414), whose rows are
// clinic_doctor_records.h VoucherRowsSQL: the printed time, TransTimeStr.
#pragma once

#include <vector>

#include "report_screens/clinic_doctor/clinic_doctor_print.h"

namespace report_screens {

std::vector<TCalculatedField> VoucherRowsCalculated();

}  // namespace report_screens
