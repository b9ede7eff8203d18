#include "core/kit/picker_query.h"

#include "library/text_routines.h"

namespace core {

std::string NameStartPattern(std::string_view Typed) {
  if (lib::IsBlank(Typed)) return {};
  std::string pattern;
  for (char c : Typed) {
    if (c == '*') {
      pattern += '%';
      continue;
    }
    if (c == '%' || c == '_' || c == '\\') pattern += '\\';
    pattern += c;
  }
  return pattern + "%";
}

}  // namespace core
