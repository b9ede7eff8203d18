// What the server program sets up once at start, before any session: its titles, the floating-point mode of
// the process and the HTTP port kept in Sorvaldinet.ini.
#pragma once

#include <stdexcept>
#include <string>

namespace core {

inline constexpr const char* kApplicationTitle = "Sorvaldi managment web";
inline constexpr const char* kServerTitle = "Sorvaldi web 5.0 Tovin";
inline constexpr int kDefaultHttpPort = 8092;

// A setting of the server in the ini file cannot be used; the server does not start.
class BadServerSetting : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// The ini value is not a port number.
class BadPortSetting : public BadServerSetting {
 public:
  using BadServerSetting::BadServerSetting;
};

// Section "Port", key "HTTP" of iniFile (8092 when the file or key is missing), written back so the key
// exists after the first start. Throws BadPortSetting for a value that is no number from 1 to 65535.
int ReadHttpPort(const std::string& iniFile);

// Floating-point faults give infinities and not-a-number values instead of a trap, for the calling thread
// and the threads it starts afterwards.
void MaskFloatingPointExceptions();

}  // namespace core
