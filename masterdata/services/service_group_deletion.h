// Deleting a service group together with its services and everything that refers to them: cash-class
// discounts, contract terms and prices. The caller first makes sure no invoice line uses one of the
// services (GroupHasInvoicedServices).
#pragma once

#include <cstdint>

namespace lib {
class Tx11AdoConnection;
}

namespace masterdata {

// One unit: all rows go or none; false with the connection's ErrorMessage on failure. The group's own
// terms rows in the contract classes go too, so that no contract keeps terms for a group that is gone.
bool DeleteGroupWithServices(lib::Tx11AdoConnection& Conn, int32_t GroupId);

}  // namespace masterdata
