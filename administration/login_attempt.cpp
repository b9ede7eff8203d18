#include "administration/login_attempt.h"

#include <ctime>
#include <exception>

namespace admin {

namespace {

std::string Now() {
  const std::time_t t = std::time(nullptr);
  std::tm local{};
  localtime_r(&t, &local);
  char text[32];
  std::strftime(text, sizeof text, "%Y-%m-%d %H:%M:%S", &local);
  return text;
}

const char* OutcomeText(AttemptOutcome outcome) {
  switch (outcome) {
    case AttemptOutcome::Accepted:
      return "Login accepted";
    case AttemptOutcome::Refused:
      return "Login refused";
    case AttemptOutcome::Expired:
      return "Login of an expired account";
    case AttemptOutcome::Held:
      return "Login held back (too many attempts)";
    case AttemptOutcome::Busy:
      return "Login turned away (server busy)";
  }
  return "Login";
}

}  // namespace

LoginAttempt AttemptLogin(db::Connection* throttleDb, std::string_view account, std::string_view address,
                          const std::function<LoginCheck()>& check, LoginThrottle& throttle,
                          PasswordCheckGate& gate) {
  LoginAttempt out;
  PasswordCheckGate::Place place(gate);
  if (!place) {
    out.outcome = AttemptOutcome::Busy;
    return out;
  }
  try {
    const LoginThrottle::Reservation r = throttle.Reserve(throttleDb, account, address);
    if (!r.counted) {
      out.outcome = AttemptOutcome::Held;
      out.wait = r.wait;
      return out;
    }
  } catch (const std::exception& e) {
    // An attempt that cannot be counted is not checked either.
    out.outcome = AttemptOutcome::Busy;
    out.error = e.what();
    return out;
  }
  const LoginCheck result = check();
  if (result == LoginCheck::Refused) return out;
  out.outcome = result == LoginCheck::Accepted ? AttemptOutcome::Accepted : AttemptOutcome::Expired;
  // The password was right: the account's count goes, the address gets its attempt back.
  try {
    throttle.Succeeded(throttleDb, account, address);
  } catch (const std::exception& e) {
    out.error = e.what();
  }
  return out;
}

std::string AttemptLogLine(const LoginAttempt& attempt, std::string_view account, std::string_view address) {
  std::string line = std::string(OutcomeText(attempt.outcome)) + ": user name \"" + std::string(account) +
                     "\" from " + std::string(address) + " at " + Now();
  if (attempt.outcome == AttemptOutcome::Held)
    line += ", " + std::to_string(attempt.wait.count()) + " s to wait";
  if (!attempt.error.empty()) line += " (" + attempt.error + ")";
  return line;
}

}  // namespace admin
