/*
 * Takes one login attempt through a fixed order: a place at the gate, the count in the throttle,
 * the password check, then the report of a success. An attempt stopped at either of the first two
 * steps returns its own outcome and the check does not run. AttemptLogLine turns the result into
 * one line of text.
 */
#include "administration/login_attempt.h"

#include <ctime>
#include <exception>
#include <string>

#include "platform/db/ascii_text.h"
#include "platform/db/connection.h"

namespace admin {

namespace {

// The format gives 19 characters and a terminator, which fit in the 32. localtime_r fills a local
// struct, so parallel logins share no buffer.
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
    case AttemptOutcome::Unwritable:
      return "Login turned away (the database cannot be written)";
  }
  return "Login";
}

const char* HoldText(LoginThrottle::Hold hold) {
  switch (hold) {
    case LoginThrottle::Hold::AccountFromAddress:
      return "too many failures of this account from this address";
    case LoginThrottle::Hold::Address:
      return "too many failures from this address";
    case LoginThrottle::Hold::Account:
      return "too many failures of this account, and this address failed on it";
    case LoginThrottle::Hold::None:
      break;
  }
  return "";
}

// Attempts on one account from one address take their turns.
std::string TurnOf(std::string_view account, std::string_view address) {
  // Lower-casing puts "Admin" and "ADMIN" from one address into the same turn; the line break
  // keeps name and address apart.
  return db::detail::Lower(account) + "\n" + std::string(address);
}

}  // namespace

LoginAttempt AttemptLogin(db::Connection* throttleDb, std::string_view account, std::string_view address,
                          const std::function<LoginCheck()>& check, LoginThrottle& throttle,
                          PasswordCheckGate& gate) {
  LoginAttempt out;
  // The place is held until the function returns, so it covers the count, the check and the report
  // of a success.
  PasswordCheckGate::Place place(gate, TurnOf(account, address));
  if (!place) {
    out.outcome = AttemptOutcome::Busy;
    return out;
  }
  try {
    // Counting comes before the check; otherwise parallel guesses could all pass on the same old
    // count.
    const LoginThrottle::Reservation r = throttle.Reserve(throttleDb, account, address);
    if (!r.counted) {
      out.outcome = AttemptOutcome::Held;
      out.wait = r.wait;
      out.heldBy = r.heldBy;
      return out;
    }
  } catch (const std::exception& e) {
    // An attempt that cannot be counted is not checked either. A connection the failure left unusable
    // (its database write-protected, or its file failing) says why; the pool replaces it afterwards.
    out.outcome =
        throttleDb != nullptr && throttleDb->Broken() ? AttemptOutcome::Unwritable : AttemptOutcome::Busy;
    out.error = e.what();
    return out;
  }
  const LoginCheck result = check();
  // out starts as Refused, so it is returned unchanged, and the attempt counted by Reserve stays
  // as a failure.
  if (result == LoginCheck::Refused) return out;
  out.outcome = result == LoginCheck::Accepted ? AttemptOutcome::Accepted : AttemptOutcome::Expired;
  // The password was right: the account's count goes, the address gets its attempt back.
  try {
    throttle.Succeeded(throttleDb, account, address);
  } catch (const std::exception& e) {
    // The outcome stands even if the counts could not be cleared; the error only travels along for
    // the log.
    out.error = e.what();
  }
  return out;
}

std::string AttemptLogLine(const LoginAttempt& attempt, std::string_view account, std::string_view address) {
  std::string line = std::string(OutcomeText(attempt.outcome)) + ": user name \"" + std::string(account) +
                     "\" from " + std::string(address) + " at " + Now();
  // With 30 seconds left on the address count this adds ", 30 s to wait: too many failures from
  // this address".
  if (attempt.outcome == AttemptOutcome::Held)
    line += ", " + std::to_string(attempt.wait.count()) + " s to wait: " + HoldText(attempt.heldBy);
  if (!attempt.error.empty()) line += " (" + attempt.error + ")";
  return line;
}

}  // namespace admin
