// The services' statements: the groups and the services of a group as their lists read them, and as the
// discount and contract price lists show them. What a
// group's or service's use, deletion, contract rows and VAT ask of the tables is in service_usage.h,
// service_group_deletion.h, service_contract_rows.h and service_vat.h.
#pragma once

namespace masterdata {

// Every service group whole, by number.
inline constexpr const char* kServiceGroupsSql = "Select * From Proc_a Order By Item_id;";
// The groups a service may be put in: all but the reserved group -1, which holds only the invoices' line
// for the rest of a visit's share.
inline constexpr const char* kChoosableServiceGroupsSql =
    "Select * From Proc_a Where Item_id > 0 Order By Item_id;";
// The services of one group (Group_id bound), by number.
inline constexpr const char* kGroupServicesSql = "Select * From Proc_b Where Group_id = ? Order By Proc_id;";
// Every service group whole, as stored.
inline constexpr const char* kServiceGroupsAsStoredSql = "Select * From Proc_a;";
// Every service's number and names, as stored.
inline constexpr const char* kServiceNamesSql = "Select Proc_id, name_a, Name_e From Proc_b;";
// The clinics a group may belong to, as stored.
inline constexpr const char* kGroupClinicsSql = "Select * From LClinic";

// Whether any service group is recorded yet.
bool AnyServiceGroup();

}  // namespace masterdata
