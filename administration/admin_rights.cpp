#include "administration/admin_rights.h"

#include "core/messages.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"

namespace admin {

core::TzSecUsersPreviliges CurrentAdminRights() {
  core::TUniMainModule* m = core::UniMainModule();
  if (!m || m->UserInfo.User_id == 0) return {};
  return m->UserInfo.secUser;
}

void RequireAdminRight(bool allowed, web::Form* form) {
  if (!allowed)
    core::ShowMsgAndAbort(core::LangText("ليس لديك الصلاحية لتنفيذ هذا الامر", "You have no premission to do this task"),
                          form);
}

}  // namespace admin
