// The statement shared by the daily income of a clinic (415) and of a doctor (414): one row per voucher
// with its bill, patient and file, ordered by date and time; "@1" is the condition. The printed time comes
// as the calculated column TransTimeStr.
#pragma once

#include <string>
#include <vector>

#include "report_screens/clinic_doctor/clinic_doctor_print.h"

namespace report_screens {

std::string VoucherRowsSQL();
std::vector<TCalculatedField> VoucherRowsCalculated();

}  // namespace report_screens
