// The statement shared by the statistical income reports of clinics (437) and doctors (448): per month and
// clinic (or doctor), the receipts and refunds, the adjustments and the bills. "@1" and "@2" take the
// voucher condition (" And " included), "@3" the bill condition. Months come from the receipts: a month
// with bills but no receipt or refund is not listed.
#pragma once

#include <string>

namespace report_screens {

// byClinic: keyed by Clinic_id with ClinicNameA/ClinicNameE; otherwise by Doctor_id with DoctorNameA/E.
// Ends before the order part, which the caller appends (with its own Where for the doctor).
std::string MonthlyIncomeSQL(bool byClinic);

}  // namespace report_screens
