/*
 * Connects three core services to their screens. The login one also passes on a callback taking an
 * int, moved through to ShowSecLogin; the others take nothing.
 */
#include "administration/register_user_screens.h"

#include <utility>

#include "administration/app_about.h"
#include "administration/groups_users_sec.h"
#include "administration/sec_login.h"
#include "core/service_openers.h"

namespace admin {

void RegisterUserScreens() {
  core::Provide(core::ShowLogin,
                [](std::function<void(int)> callback) { ShowSecLogin(std::move(callback)); });
  core::Provide(core::OpenGroupsUsersSec, [] { OpenGroupsUsersSec(); });
  core::Provide(core::ShowAboutBox, [] { ShowAppAbout(); });
}

}  // namespace admin
