// Opening the radiology report screens: the analysis front desk, the analysis waiting list and the patient's
// history file open an examination by its number, or a new one for a patient.
//
//   care::EditUltraSound(0, custId);        // a new ultrasound examination of the patient
//   care::EdiTxRays(transId, custId);       // X-ray examination transId
//   care::EditUltraSound(0, 0);             // the patient picker first
//
// Each checks the "Open" right of its screen key ("UltraSound", "X_Rays"; refused with "You do not have
// permission to do this task" and nothing opens). Cust_id 0 shows the patient picker first and goes on only
// with a picked patient; a negative Cust_id opens nothing. A number no examination has is said and nothing
// is left open. A screen already shown is re-targeted, after its pending changes are saved.
#pragma once

#include <cstdint>

#include "care/radiology/radiology_report_form.h"

namespace care {

void EditUltraSound(int32_t Trans_Id, int64_t Cust_id);
void EdiTxRays(int32_t Trans_Id, int64_t Cust_id);
void OpenRadiologyReport(RadiologyKind Kind, int32_t Trans_Id, int64_t Cust_id);

}  // namespace care
