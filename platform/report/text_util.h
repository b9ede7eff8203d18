// Small text helpers shared by the engine's sources (ASCII case folding is enough: names in templates
// and data sets are ASCII).
#pragma once

#include <string>
#include <string_view>

namespace report {

bool EqualsNoCase(std::string_view a, std::string_view b);
std::string LowerAscii(std::string_view text);
std::string UpperAscii(std::string_view text);
std::string_view TrimView(std::string_view text);
bool StartsWithNoCase(std::string_view text, std::string_view prefix);

}  // namespace report
