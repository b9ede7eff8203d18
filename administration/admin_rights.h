// The group-level rights of the logged-in user, checked by each handler of the users-and-groups screens
// itself (a hidden button is no protection).
#pragma once

#include "core/security_records.h"
#include "platform/web/text.h"

namespace web {
class Form;
}

namespace admin {

// The logged-in user's six flags (all false with nobody logged in).
core::TzSecUsersPreviliges CurrentAdminRights();
// The caption of right i (0 to 5: add/edit group, delete group, add/edit user, delete user, edit
// permissions, view user log), as the group and user screens show it.
const web::Text& AdminRightCaption(int i);
// Refuses the event with "You have no premission to do this task" unless allowed.
void RequireAdminRight(bool allowed, web::Form* form);

}  // namespace admin
