// The laboratory's and radiology's work as one list: normal analyses (kind 1), culture-sensitivity analyses
// (2), X-rays (3) and ultrasounds (4), each row named by its kind (T_type) and its number in its own table
// (Trans_ID). The analysis front desk lists a day, the analysis waiting list a patient's day and the patient
// history file all of a patient's work; each kind opens in its own screen under its own rights.
//
//   OpenDataSet(db, ExaminationsSql("U.T_Date = ? And U.Cust_ID = ?"), true, db::Row{day, cust});
//   if (core::CheckPermission(ExamScreenKey(kind), "Edit")) OpenExamination(kind, transId, custId);
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

#include "care/analysis_front_desk/analysis_front_desk_records.h"
#include "core/rights_keys.h"
#include "core/service_registry.h"

namespace care {

// "Lab_Analysis", "Lab_Analysis_Sen", "X_Rays", "UltraSound"; "" for another kind.
std::string_view ExamScreenKey(int T_type);
// The kind as the lists show it: "Analysis", "Senstivity", "X-Ray", "Ultrasound" or their Arabic twins.
std::string ExamKindName(int T_type, bool Arabic);

// The kind's own screen on the examination (0: a new one for the patient; patient 0: the picker first).
// The screen's launcher makes its own checks.
void OpenExamination(int T_type, int32_t Trans_ID, int64_t Cust_id);

// Prints the examinations of a day (report 424), of one patient only when Cust_id is not 0. The report
// subsystem provides it at start; until then the user is told the list is not available yet.
inline constexpr core::Service<void(int Date, int64_t Cust_id)> PrintExaminationsList{
    "PrintExaminationsList", "Examinations list", "قائمة التحاليل والأشعة", core::ServiceCheck::Silent,
    core::rights::Rep_424};

}  // namespace care
