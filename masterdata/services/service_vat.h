// Pushing a VAT ratio from a service group or a service into every table that keeps a copy of it: the
// services, the cash-class discounts, the contract terms and the contract prices. Each runs as one unit
// (all statements or none); false with the connection's ErrorMessage on failure.
#pragma once

#include <cstdint>

#include "platform/db/currency.h"

namespace lib {
class Tx11AdoConnection;
}

namespace masterdata {

// Every service of the group and every copy of their ratio, and the group's own terms rows, take Vat.
bool ApplyGroupVat(lib::Tx11AdoConnection& Conn, int32_t GroupId, db::Currency Vat);
// The copies of the service's ratio take Vat (the service row itself is saved with the form's row).
bool ApplyServiceVat(lib::Tx11AdoConnection& Conn, int32_t ProcId, db::Currency Vat);

}  // namespace masterdata
