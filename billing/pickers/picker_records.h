// What the service and technician pickers read from the database. Their lists are the clinic's rows,
// narrowed to the names that begin with what the user typed (core::NameStartPattern), in either language's
// name, and in the order picked from the Sort menu; letter case is ignored on both engines.
#pragma once

#include <string_view>

#include "core/kit/picker_query.h"

namespace billing {

// Active services (Proc_id > 0) of the service group Group_id (every group when it is 0 or less).
core::TSqlQuery ServicePickerQuery(int Group_id, std::string_view Typed, bool Arabic, core::TPickerSort Sort);
// Active technicians (Tech_id > 0) of the clinic.
core::TSqlQuery TechnicianPickerQuery(int Clinic_id, std::string_view Typed, bool Arabic,
                                      core::TPickerSort Sort);
// The service group of a clinic (its Proc_a row), through the session's guarded look-up; 0 when it has none.
int ClinicServiceGroup(int Clinic_id);

}  // namespace billing
