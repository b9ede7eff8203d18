// The Options table: values per user and option name (user 0 for the whole database), read by the
// connection set-up (the database's "Version" and "AppName"). A missing option is stored with its default.
#pragma once

#include <string_view>

#include "platform/db/variant.h"

namespace lib {
class Tx11AdoConnection;
}

namespace core {

// The stored Option_data (as text) of (UserId, OptionName), the name compared without letter case; when
// missing, Default is stored as text and returned. Connection closed: an empty value. The table cannot be
// read: the "OpenOptionsTable: " message and an empty value. An insert that fails because another session
// stored the option meanwhile gives that session's value; any other write error reaches the caller.
db::Variant ReadOption(lib::Tx11AdoConnection& Connection, std::string_view OptionName,
                       const db::Variant& Default, int UserId);

}  // namespace core
