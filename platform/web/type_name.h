// A class name as a person reads it, for messages that name a class.
#pragma once

#include <string>

namespace web {

std::string readableTypeName(const char* mangled);

}  // namespace web
