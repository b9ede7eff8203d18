// One login attempt as the server takes it, whatever checks the account: a place among the password checks
// running at once, the attempts on one account from one address one after another (password_check_gate.h),
// the attempt counted for the account and the client address before the check (login_throttle.h), then
// the check itself. The login form and the tests go through here, so forty parallel guesses meet the same
// count and the same bound as one.
#pragma once

#include <chrono>
#include <functional>
#include <string>
#include <string_view>

#include "administration/login_throttle.h"
#include "administration/password_check_gate.h"
#include "administration/user_security.h"

namespace db {
class Connection;
}

namespace admin {

enum class AttemptOutcome {
  Accepted,
  Refused,  // the check refused
  Expired,  // right password, expired account
  Held,     // too many attempts: refused unchecked, for `wait` longer
  Busy,     // no place among the password checks freed in time, or the count could not be kept: not counted
  Unwritable,  // the database refused to keep the count (write-protected, or its file failing): not counted
};

struct LoginAttempt {
  AttemptOutcome outcome = AttemptOutcome::Refused;
  std::chrono::seconds wait{0};
  LoginThrottle::Hold heldBy = LoginThrottle::Hold::None;  // which count held it back
  std::string error;                                       // why the count could not be kept (for the log)
};

// check runs only for a counted attempt. throttleDb is the database holding the counts (null: none).
LoginAttempt AttemptLogin(db::Connection* throttleDb, std::string_view account, std::string_view address,
                          const std::function<LoginCheck()>& check,
                          LoginThrottle& throttle = LoginThrottle::Instance(),
                          PasswordCheckGate& gate = PasswordCheckGate::Instance());

// The log line of an attempt that did not log in: outcome, the typed name, the client address, the time.
std::string AttemptLogLine(const LoginAttempt& attempt, std::string_view account, std::string_view address);

}  // namespace admin
