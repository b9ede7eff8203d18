/*
 * Reads the first administrator's password from the ini; a missing or empty entry gives the
 * default.
 */
#include "administration/initial_admin_password.h"

#include "library/ini_file.h"

namespace admin {

std::string InitialAdminPassword() {
  std::string value = lib::ReadIni("Setup", "InitialAdminPassword", kDefaultInitialAdminPassword);
  return value.empty() ? kDefaultInitialAdminPassword : value;
}

}  // namespace admin
