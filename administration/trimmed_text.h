// Text typed into a form field without the blanks and control characters around it.
#pragma once

#include <string>

namespace admin {

std::string TrimmedText(const std::string& text);

}  // namespace admin
