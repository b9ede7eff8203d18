// An account as the security tables store it (secUsers: the user and the group-level rights in Features
// bits 0..5; secUsersList: one row per screen, Features bits 1 open, 2 add, 4 edit, 8 delete), read into the
// session's logged-in user and screen rights. The login calls it once the password has been checked.
#pragma once

#include <cstdint>

namespace db {
class Connection;
}

namespace core {

class TUniMainModule;

// Reads user UserId (a user row: Parent_id > 0) and makes it the module's logged-in user with exactly its
// stored screen rights (all rights for the administrators' group). False, changing nothing, when there is no
// such user.
bool LogInStoredUser(db::Connection& Conn, int32_t UserId, TUniMainModule& Module);

}  // namespace core
