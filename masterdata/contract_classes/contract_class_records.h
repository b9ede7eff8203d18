// The statements the contract classes' and contract prices' screens read; values bound to the markers.
#pragma once

#include "platform/db/variant.h"

namespace masterdata {

// The group terms of a class (Contract_id, Class_id bound), by group.
inline constexpr const char* kClassGroupTermsSql =
    "Select * From Classes_Group_Info Where Contract_id = ? And Class_id = ? Order By Group_id";
// The service terms of a class's group (Contract_id, Class_id, Group_id bound), by service.
inline constexpr const char* kClassServiceTermsSql =
    "Select * From Classes_Service_Info Where Contract_id = ? And Class_id = ? And Group_id = ? Order By "
    "Proc_id";
// The classes of a contract (Contract_id bound), by number.
inline constexpr const char* kContractClassesSql =
    "Select * From Contract_Classes Where Contract_id = ? Order By Class_id";
// A contract's prices of one service group (Contract_id, Group_id bound), by service.
inline constexpr const char* kContractGroupPricesSql =
    "Select * From Contract_Service_Cost Where Contract_id = ? And Group_id = ? Order By Proc_id";

// Whether the contract has a class of the number.
bool ContractClassExists(const db::Variant& Class_id, const db::Variant& Contract_id);

}  // namespace masterdata
