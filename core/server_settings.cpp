#include "core/server_settings.h"

#include <arpa/inet.h>

#include "library/ini_file.h"
#include "library/text_routines.h"

namespace core {

namespace {

// "a, b" -> {"a", "b"}
std::vector<std::string> ListOf(const std::string& text) {
  std::vector<std::string> items;
  std::string item;
  for (char c : text + ",") {
    if (c == ',') {
      if (!item.empty()) items.push_back(item);
      item.clear();
    } else if (c != ' ' && c != '\t') {
      item += c;
    }
  }
  return items;
}

bool isAddress(const std::string& text) {
  unsigned char bytes[16];
  return inet_pton(AF_INET, text.c_str(), bytes) == 1 || inet_pton(AF_INET6, text.c_str(), bytes) == 1;
}

// A count of the [Server] section; 0 when missing (the caller's default).
std::size_t ReadCount(const std::string& iniFile, const char* key) {
  std::string text = lib::ReadIniValue(iniFile, "Server", key, "");
  if (text.empty()) return 0;
  int n = lib::TextToInt(text);
  if (n < 0 || std::to_string(n) != text)
    throw BadServerSetting(iniFile + ": [Server] " + key + "=" + text + " is not a whole number.");
  return static_cast<std::size_t>(n);
}

}  // namespace

web::HttpServer::Options ReadServerOptions(const std::string& iniFile) {
  web::HttpServer::Options options;
  options.port = static_cast<unsigned short>(ReadHttpPort(iniFile));
  options.host = lib::ReadIniValue(iniFile, "Server", "Listen", "0.0.0.0");
  if (!isAddress(options.host))
    throw BadServerSetting(iniFile + ": [Server] Listen=" + options.host +
                           " is not an IP address (such as 127.0.0.1 or 0.0.0.0).");
  // A reverse proxy in front (several servers on one database): its address, so that the limits per client
  // and the language kept per client machine see the browsers' addresses.
  options.trustedProxies = ListOf(lib::ReadIniValue(iniFile, "Server", "TrustedProxies", ""));
  // Several servers behind one proxy: this one's name in the proxy's map of the "route" cookie.
  options.route = lib::ReadIniValue(iniFile, "Server", "Route", "");
  if (std::size_t n = ReadCount(iniFile, "MaxConnections")) options.maxConnections = n;
  return options;
}

void ReadSessionLimits(const std::string& iniFile, web::WebConfig& config) {
  if (std::size_t n = ReadCount(iniFile, "MaxSessions")) config.maxSessions = n;
}

}  // namespace core
