// The statement shared by the bill-income reports of clinics (436) and of doctors (459): one row per bill
// with what the patient owes, and the money of its not cancelled vouchers split into adjustments, cash and
// network payments (cheque or card). "@1" is the condition.
#pragma once

#include <string>

namespace report_screens {

// withClinic adds the clinic's number and names and orders by clinic, else by doctor.
std::string BillIncomeSQL(bool withClinic);

}  // namespace report_screens
