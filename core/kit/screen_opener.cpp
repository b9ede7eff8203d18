/*
 * A missing main module counts as nobody logged in, like User_id 0.
 */
#include "core/kit/screen_opener.h"

#include "core/uni_main_module.h"

namespace core {

bool ScreenSessionLoggedIn() {
  const TUniMainModule* module = UniMainModule();
  return module && module->UserInfo.User_id > 0;
}

}  // namespace core
