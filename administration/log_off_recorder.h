// TLogOffRecorder: writes the log-off of the session's user to the user log when the session ends (the log
// off button restarts the session; an idle session ends by itself). The login creates it; as a session
// object created after the session module, it goes before the module and its connection.
#pragma once

#include <cstdint>
#include <string>

#include "platform/web/session_object.h"

namespace web {
class Session;
}

namespace admin {

class TLogOffRecorder : public web::SessionObject {
 public:
  explicit TLogOffRecorder(web::Session&) {}
  ~TLogOffRecorder() override;
  TLogOffRecorder(const TLogOffRecorder&) = delete;
  TLogOffRecorder& operator=(const TLogOffRecorder&) = delete;

  void LoggedIn(int32_t userId, std::string userName);

 private:
  int32_t userId_ = 0;
  std::string userName_;
};

}  // namespace admin
