// The rules of the cash discount classes that belong to no screen: a class's per-service discount rows
// follow the services, go with the class, stay within 0 to 100 percent, and one discount can be given to a
// whole group or to every service of a class at once.
//
// Each routine writes through the connection it is given and opens no transaction of its own, so the save
// or delete that calls it keeps the class row and its discount rows together. A false result leaves the
// database's text in Conn.ErrorMessage.
#pragma once

#include <optional>
#include <string_view>

#include "platform/db/currency.h"

namespace lib {
class Tx11AdoConnection;
}

namespace masterdata {

// Gives the class a discount row of 0 for every service it lacks (each with its service's group).
bool AddMissingClassDiscounts(lib::Tx11AdoConnection& Conn, int ClassId);
// Removes, for every class, the discount rows of services that no longer exist.
bool RemoveDiscountsOfDeletedServices(lib::Tx11AdoConnection& Conn);
// What a saved class does: both of the above. Rows that exist keep their discounts.
bool FollowServices(lib::Tx11AdoConnection& Conn, int ClassId);

// Removes the class's discount rows, before the class itself goes.
bool DeleteClassDiscounts(lib::Tx11AdoConnection& Conn, int ClassId);
// A class given to any patient file stays.
bool IsClassInUse(lib::Tx11AdoConnection& Conn, int ClassId);

// A discount percent brought into 0 to 100.
db::Currency ClampPatientDiscount(db::Currency Discount);
// The percent typed in the discount dialog: a number, brought into 0 to 100; nothing for blank text or
// text that is not a number.
std::optional<db::Currency> ReadDiscountText(std::string_view Text);

// Sets the patient discount of the class's services: those of the group, or all of them.
bool ApplyClassDiscount(lib::Tx11AdoConnection& Conn, int ClassId, int GroupId, bool AllServices,
                        db::Currency Discount);

}  // namespace masterdata
