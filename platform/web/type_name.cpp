#include "platform/web/type_name.h"

#include <cxxabi.h>

#include <cstdlib>
#include <memory>

namespace web {

std::string readableTypeName(const char* mangled) {
  int status = 0;
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(mangled, nullptr, nullptr, &status),
                                              std::free);
  std::string out = status == 0 && name ? name.get() : mangled;
  // Screens are known by their class name, without the namespaces around it.
  auto colon = out.rfind("::");
  return colon == std::string::npos ? out : out.substr(colon + 2);
}

}  // namespace web
