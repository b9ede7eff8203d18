/*
 * Answers which administration rights the current user has and stops an event when one is lacking.
 * A handler passes a flag from CurrentAdminRights to RequireAdminRight before it does its work.
 */
#include "administration/admin_rights.h"

#include "core/messages.h"
#include "core/shared_routines.h"
#include "core/uni_main_module.h"

namespace admin {

// The index is not checked, so i must be 0 to 5. The table is static, so the returned reference
// stays valid after the call.
const web::Text& AdminRightCaption(int i) {
  static const web::Text captions[6] = {{.en = "Add/edit group", .ar = "إضافة/تعديل مجموعة"},
                                        {.en = "Delete group", .ar = "حذف مجموعة"},
                                        {.en = "Add/edit user", .ar = "إضافة/تعديل مستخدم"},
                                        {.en = "Delete user", .ar = "حذف مستخدم"},
                                        {.en = "Edit permissions", .ar = "تعديل الصلاحيات"},
                                        {.en = "View user log", .ar = "عرض سجل المستخدم"}};
  return captions[i];
}

core::TzSecUsersPreviliges CurrentAdminRights() {
  core::TUniMainModule* m = core::UniMainModule();
  // Without a module or a user number the empty value is returned, so checks based on it refuse.
  if (!m || m->UserInfo.User_id == 0) return {};
  return m->UserInfo.secUser;
}

void RequireAdminRight(bool allowed, web::Form* form) {
  if (!allowed)
    core::ShowMsgAndAbort(
        core::LangText("ليس لديك الصلاحية لتنفيذ هذا الامر", "You have no premission to do this task"), form);
}

}  // namespace admin
