// The group-level rights of the logged-in user, checked by each handler of the users-and-groups screens
// itself (a hidden button is no protection).
#pragma once

#include "core/security_records.h"

namespace web {
class Form;
}

namespace admin {

// The logged-in user's six flags (all false with nobody logged in).
core::TzSecUsersPreviliges CurrentAdminRights();
// Refuses the event with "You have no premission to do this task" unless allowed.
void RequireAdminRight(bool allowed, web::Form* form);

}  // namespace admin
