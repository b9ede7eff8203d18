/*
 * Reads and checks the HTTP port, writes it back to the ini file, and turns off floating-point
 * traps.
 */
#include "core/program_start.h"

#include <cfenv>

#include "library/ini_file.h"
#include "library/text_routines.h"

namespace core {

int ReadHttpPort(const std::string& iniFile) {
  std::string text = lib::ReadIniValue(iniFile, "Port", "HTTP", std::to_string(kDefaultHttpPort));
  int port = lib::TextToInt(text);
  // Comparing the number's text with the setting refuses spellings such as "08092" or "8092x",
  // whatever number they were read as.
  if (port <= 0 || port > 65535 || std::to_string(port) != text) {
    throw BadPortSetting(iniFile + ": [Port] HTTP=" + text + " is not a port number (1 to 65535).");
  }
  lib::WriteIniValue(iniFile, "Port", "HTTP", std::to_string(port));
  return port;
}

void MaskFloatingPointExceptions() {
  fedisableexcept(FE_ALL_EXCEPT);
}

}  // namespace core
