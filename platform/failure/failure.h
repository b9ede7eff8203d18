// Why an action failed, in a few kinds a user can be told about. The kind is decided where the failure
// arises (the data layer knows a lost connection, a full disk, a read-only file or a broken rule; a file
// write knows ENOSPC) and read where the failure is shown, so that the user hears a plain sentence in the
// session's language while the engine's own words (SQL, paths, library texts) go only to the log.
#pragma once

#include <cerrno>
#include <exception>
#include <stdexcept>
#include <string>
#include <system_error>

namespace failure {

enum class Kind : unsigned char {
  Unexpected,   // a fault of the program, or anything not told apart below
  DiskFull,     // no room left where the data is written
  ReadOnly,     // the database or a file cannot be written (read-only file or folder, no right to write)
  Unreachable,  // the database cannot be reached or opened (server stopped, connection lost, file missing)
  Busy,         // another user holds what is needed for too long (a lock, a deadlock): trying again may work
  Conflict,     // the data breaks a rule of the database (a key already taken, a row still referred to)
  BadValue,     // a value the database cannot keep (outside its column's range, not valid text)
  Refusal,      // not a failure: the action was refused, and what() is the reason as the user must read it,
                // already in the user's language ("Invalid date value."); it is shown as it stands
};

// A failure whose kind is known. what() keeps the detail for the log; it is never shown to a user.
class Error : public std::runtime_error {
 public:
  Error(Kind kind, const std::string& detail) : std::runtime_error(detail), kind_(kind) {}
  explicit Error(const std::string& detail) : Error(Kind::Unexpected, detail) {}
  explicit Error(const char* detail) : Error(Kind::Unexpected, std::string(detail)) {}
  Kind kind() const { return kind_; }

 private:
  Kind kind_;
};

// The kind of an operating system's error number (a file write, a socket).
inline Kind KindOfErrno(int code) {
  switch (code) {
    case ENOSPC:
    case EDQUOT:
    case EFBIG:  // the file may grow no further (a size limit): to the user, no room to save
      return Kind::DiskFull;
    case EROFS:
    case EACCES:
    case EPERM:
      return Kind::ReadOnly;
    case ECONNREFUSED:
    case ECONNRESET:
    case ECONNABORTED:
    case ENOTCONN:
    case EHOSTUNREACH:
    case ENETUNREACH:
    case ETIMEDOUT:
    case EPIPE:
      return Kind::Unreachable;
    case EBUSY:
    case EDEADLK:
      return Kind::Busy;
    default:
      return Kind::Unexpected;
  }
}

// The kind of any exception: an Error's own, a system error's by its number, else Unexpected.
inline Kind KindOf(const std::exception& e) {
  if (const auto* known = dynamic_cast<const Error*>(&e)) return known->kind();
  if (const auto* sys = dynamic_cast<const std::system_error*>(&e)) {
    const std::error_category& category = sys->code().category();
    if (category == std::generic_category() || category == std::system_category())
      return KindOfErrno(sys->code().value());
  }
  return Kind::Unexpected;
}

}  // namespace failure
