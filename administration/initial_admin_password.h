// The password a newly created database gives its first administrator: a deployment setting, section
// "Setup", key "InitialAdminPassword" of the program ini, whose default is the documented initial password.
// It is stored hashed; the README asks every site to change it at the first login.
#pragma once

#include <string>

namespace admin {

inline constexpr const char* kDefaultInitialAdminPassword = "qorvx";

std::string InitialAdminPassword();

}  // namespace admin
