// The clinics' statements: the clinics themselves, read by every screen that lists or picks a clinic, and
// the codes the clinics list offers beside them.
#pragma once

namespace masterdata {

// Every clinic, by number.
inline constexpr const char* kClinicsSql = "Select * From LClinic Order By Item_id";
// The department codes a clinic is known by on the insurance switches.
inline constexpr const char* kSwitchDepartmentsSql = "Select * From DHSDepartmentCodes ";
// The claim forms a clinic may use; form 2 is not one a clinic chooses.
inline constexpr const char* kClinicFormTypesSql = "Select * From FormTypes where Item_ID<>2";

// Whether any clinic is recorded yet.
bool AnyClinicRecorded();

}  // namespace masterdata
