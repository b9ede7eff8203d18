// The examinations' statements: the laboratory's and radiology's work read as one list, and the cancel of one
// examination in its own table.
#pragma once

#include <cstdint>
#include <string>
#include <string_view>

namespace care {

// The rows as columns of U: T_type, Trans_ID, Cust_ID, Ref_Doctor_ID, pathRadDoct (the pathologist or the
// radiologist), T_Date, T_Time, User_Id, Deleted; with RefDoctorNameA/E, Cust_name, Cust_name_e, File_id,
// FileTypeA/E and the kind's name Trans_TypeA/E. Where is program text over U with "?" markers (empty: every
// row); cancelled rows are listed. Ordered by kind from ultrasound down to normal analysis, then by date and
// time, unless OrderBy says otherwise.
std::string ExaminationsSql(std::string_view Where, std::string_view OrderBy = {});

enum class TExamCancel { Done, AlreadyCancelled, Missing, Failed };

// Marks the examination cancelled (Deleted = 1); it stays in every list. One that is already cancelled is
// left as it is. Failed leaves the connection's error.
TExamCancel CancelExamination(int T_type, int32_t Trans_ID);

}  // namespace care
