// Name matching without regard to ASCII letter case, as the form conventions compare component names.
#pragma once

#include <string>
#include <string_view>

namespace core {

bool SameText(std::string_view a, std::string_view b);
// True when needle occurs in text (an empty needle always does).
bool ContainsText(std::string_view text, std::string_view needle);
// Every occurrence of pattern replaced by replacement, letter case ignored.
std::string ReplaceText(std::string_view text, std::string_view pattern, std::string_view replacement);

}  // namespace core
