// One value of an older database converted to the type of a column of the clinic schema, for migration.
// A value that does not fit (a number out of the column's range, a fraction in a whole-number column, text
// that is no number, a text longer than the column, bytes that are no UTF-8 text) is not carried: the
// converter says why, and the caller stores the column's empty value instead and reports it.
#pragma once

#include <string>

#include "platform/db/schema.h"
#include "platform/db/variant.h"

namespace admin {

// True with out set when value fits column; false with why set otherwise. Null stays null.
bool ConvertForColumn(const db::schema::ColumnDef& column, const db::Variant& value, db::Variant& out,
                      std::string& why);
// What a column holds when its value could not be carried: null, or its default or zero when it must
// not be null.
db::Variant EmptyValueFor(const db::schema::ColumnDef& column);

}  // namespace admin
