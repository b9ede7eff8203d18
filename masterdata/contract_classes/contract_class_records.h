// The statements the contract classes' screen reads its terms with; values bound to the markers.
#pragma once

namespace masterdata {

// The group terms of a class (Contract_id, Class_id bound), by group.
inline constexpr const char* kClassGroupTermsSql =
    "Select * From Classes_Group_Info Where Contract_id = ? And Class_id = ? Order By Group_id";
// The service terms of a class's group (Contract_id, Class_id, Group_id bound), by service.
inline constexpr const char* kClassServiceTermsSql =
    "Select * From Classes_Service_Info Where Contract_id = ? And Class_id = ? And Group_id = ? Order By "
    "Proc_id";

}  // namespace masterdata
