#include "administration/log_off_recorder.h"

#include <exception>
#include <utility>

#include "administration/user_security.h"
#include "core/uni_main_module.h"

namespace admin {

void TLogOffRecorder::LoggedIn(int32_t userId, std::string userName) {
  userId_ = userId;
  userName_ = std::move(userName);
}

TLogOffRecorder::~TLogOffRecorder() {
  core::TUniMainModule* module = core::UniMainModule();
  if (userId_ == 0 || !module || !module->Conn.Connected()) return;
  try {
    TUserSecurity(module->Conn).WriteUserLog(userId_, 0, "Log off of User Name :" + userName_);
  } catch (const std::exception&) {
    // A session that ends must end; the log line is lost with it.
  }
}

}  // namespace admin
