// When service groups and services count as used, which keeps them from being deleted or renumbered.
#pragma once

#include <cstdint>

namespace lib {
class Tx11AdoConnection;
}

namespace masterdata {

// The services of a group as a condition on Proc_id; its one value is the group's key.
inline constexpr const char* kServicesOfGroup =
    "(Proc_id In (Select Proc_b.Proc_id From Proc_b Where Proc_b.Group_id = ?))";

// A group is in use while it has a service.
bool GroupInUse(lib::Tx11AdoConnection& Conn, int32_t GroupId);
// A service (number above 0) is in use once an invoice line carries it.
bool ServiceInUse(lib::Tx11AdoConnection& Conn, int32_t ProcId);
// Some invoice line carries a service of the group.
bool GroupHasInvoicedServices(lib::Tx11AdoConnection& Conn, int32_t GroupId);

}  // namespace masterdata
